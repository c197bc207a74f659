// The label sort: puts the labels of a plain document into a new order by
// one or two keys taken from their lines. Only the labelSlot permutation of
// the label index changes; the packed texts stay where they are, and the new
// order is written with the next save.
#pragma once
#include <cstdint>
#include <functional>

namespace vlr {

struct SortSettings {
  int16_t keyLine1 = 1;     // 1..lineCount
  int16_t keyMode1 = 0;     // KeyMode
  int16_t keyColumn1 = 1;   // 1..lineWidth, for the mode from column
  bool useSecondKey = false;
  int16_t keyLine2 = 1;
  int16_t keyMode2 = 0;
  int16_t keyColumn2 = 1;
  bool descending = false;
  bool ignoreCase = false;
};

// The progress window of a running sort: open while a sort runs.
struct SortProgressWindow {
  int handle = 0;
  int shownPercent = -1;  // what the window shows, redrawn only on change
  int shownCells = -1;
};

// Defaults; called when a document is created or loaded.
void resetSortSettings();

// The menu command (document tools menu): message 9 for a linked document;
// otherwise dialog 422 and, on OK, the sort with its progress window. The
// caller redraws the main screen.
void sortLabels();

// Dialog 422 with the current settings; the edited values are kept also on
// Cancel. True on OK.
bool sortDialog();

// The sort itself, on the document's labels by the current settings: the
// Shell sort on the labelSlot array, starting from the storage order. After
// each insertion step it calls keepGoing when a key may have been pressed
// (at the first step and then at most every few thousand comparisons);
// keepGoing false stops the sort and puts the storage order back. progress
// receives the step counter and the step total whenever the percentage
// changes. Returns false when it was stopped.
struct SortCallbacks {
  std::function<void(uint32_t counter, uint32_t total)> progress;
  std::function<bool()> keepGoing;
};
bool sortLabelSlots(const SortCallbacks& callbacks);

// The steps a sort of n labels counts for its progress: over the passes,
// ceil(i / g) for i = 1 .. n - g.
uint32_t sortStepTotal(int n);
// The first increment for n labels (0 for n <= 1).
int firstSortIncrement(int n);

// The progress window: (0, 0) opens it, the next (0, 0) closes it; any other
// call shows counter * 100 / total percent and its bar.
void sortProgress(uint32_t counter, uint32_t total);

}  // namespace vlr
