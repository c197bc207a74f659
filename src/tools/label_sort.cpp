/*
 * Sorts labels by building a permutation of storage indexes and copying it into labelSlot once it
 * is complete. sortLabels leads from the dialog through the progress window to sortLabelSlots,
 * which takes the keys up front, runs a Shell sort over them and reports through callbacks. The
 * step total is computed beforehand with the same loops as the sort, so the counter ends exactly
 * at the total. The settings in tools.sort and the window state in tools.progress are shared
 * between the calls.
 */
#include "tools/label_sort.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "labels/label_document.h"
#include "labels/label_list.h"
#include "screen/dialog.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "tools/label_keys.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_state.h"
#include "tools/tools_texts.h"
#include "platform/console.h"

namespace vlr {

namespace {

// Fields of dialog 422.
constexpr int kSortFields = 19;
// Each key has four mode buttons between its line and column fields, in the order of KeyMode:
// fields 2 to 5 stand for modes 0 to 3, so a mode is the button's number minus that of the first.
enum : int {
  kFieldLine1 = 1, kFieldMode1 = 2, kFieldColumn1 = 6,
  kFieldLine2 = 7, kFieldMode2 = 8, kFieldColumn2 = 12,
  kFieldAscending = 13, kFieldDescending = 14,
  kFieldSecondKey = 15, kFieldIgnoreCase = 16,
  kFieldOk = 17, kFieldHelp = 18, kFieldCancel = 19,
};

// The increments' thresholds: n above the k-th value gives 2^k - 1.
constexpr int kIncrementSteps[] = {1, 4, 12, 33, 90, 244, 665, 1808, 4914};

// Comparisons between two looks at the keyboard: a few thousand take well
// under a millisecond, so a key press is still answered at once.
constexpr uint32_t kComparesPerKeyCheck = 2048;

// The progress window: 7 rows of 40 columns at row 6, column 21; the text
// two rows below its top, the 25-cell track two rows further down.
constexpr int kProgressRow = 6, kProgressCol = 21, kProgressWidth = 40, kProgressHeight = 7;
constexpr int kProgressTextRow = 2, kProgressTextCol = 3;
// Each of the 25 cells stands for 4 percent.
constexpr int kTrackRow = 4, kTrackCol = 7, kTrackCells = 25;
constexpr char kTrackChar = '\xB1';

void readSortDialog(const Dialog& d, SortSettings& s) {
  s.keyLine1 = static_cast<int16_t>(fieldNumber(d, kFieldLine1));
  s.keyMode1 = static_cast<int16_t>(std::max(selectedRadio(d, kFieldMode1) - kFieldMode1, 0));
  s.keyColumn1 = static_cast<int16_t>(fieldNumber(d, kFieldColumn1));
  s.keyLine2 = static_cast<int16_t>(fieldNumber(d, kFieldLine2));
  s.keyMode2 = static_cast<int16_t>(std::max(selectedRadio(d, kFieldMode2) - kFieldMode2, 0));
  s.keyColumn2 = static_cast<int16_t>(fieldNumber(d, kFieldColumn2));
  s.descending = selectedRadio(d, kFieldAscending) == kFieldDescending;
  s.useSecondKey = d.field(kFieldSecondKey).state != 0;
  s.ignoreCase = d.field(kFieldIgnoreCase).state != 0;
}

// The keys of every stored label (index entry k at k * width), taken once:
// the texts do not change while the sort runs.
void takeAllKeys(int n, int line, int mode, int column, bool upperCase, std::vector<char>& keys,
                 std::vector<char>& lineBuffer) {
  const int w = lineWidth();
  // Row 0 stays blank and unused, so that the 1-based storage index addresses its key directly.
  // The memory needed is (n + 1) * w bytes for each key.
  keys.assign(static_cast<size_t>(n + 1) * static_cast<size_t>(w), ' ');
  for (int k = 1; k <= n; ++k) {
    packedLine(packedTextOfEntry(k), line, w, lineBuffer.data());
    takeKey(lineBuffer.data(), w, mode, column, upperCase, keys.data() + static_cast<size_t>(k) * w);
  }
}

// The flags and the count describe the same marks and must be reset together.
void clearSelection() {
  std::fill(doc.store.selection.begin(), doc.store.selection.end(), uint8_t{0});
  doc.markedCount = 0;
}

}  // namespace

void resetSortSettings() { tools.sort = SortSettings{}; }

// For n = 13 the thresholds 1, 4 and 12 are exceeded, so k is 3 and the increment 7. Halving in
// integers then gives 7, 3, 1, so the last pass is a plain insertion sort.
int firstSortIncrement(int n) {
  int k = 0;
  for (int step : kIncrementSteps)
    if (n > step) ++k;
  return (1 << k) - 1;
}

// For n = 5 the increments are 3 and 1: the first pass counts 1 + 1, the second 1 + 2 + 3 + 4,
// together 12. The loops must match those of sortLabelSlots, or the percentage would not end at
// 100.
uint32_t sortStepTotal(int n) {
  uint32_t total = 0;
  for (int g = firstSortIncrement(n); g > 0; g /= 2)
    for (int i = 1; i <= n - g; ++i) total += static_cast<uint32_t>((i + g - 1) / g);
  return total;
}

bool sortDialog() {
  SortSettings& s = tools.sort;
  Dialog d;
  buildDialog(d, txt::kSortDialog, kSortFields);
  setRangeField(d, kFieldLine1, s.keyLine1, lineCount());
  setRangeField(d, kFieldColumn1, s.keyColumn1, lineWidth());
  setRangeField(d, kFieldLine2, s.keyLine2, lineCount());
  setRangeField(d, kFieldColumn2, s.keyColumn2, lineWidth());
  selectRadio(d, kFieldMode1 + std::clamp<int>(s.keyMode1, 0, 3));
  selectRadio(d, kFieldMode2 + std::clamp<int>(s.keyMode2, 0, 3));
  selectRadio(d, s.descending ? kFieldDescending : kFieldAscending);
  d.field(kFieldSecondKey).state = s.useSecondKey ? -1 : 0;
  d.field(kFieldIgnoreCase).state = s.ignoreCase ? -1 : 0;
  addDialogHeadings(d, txt::kSortHeadings);
  d.defaultButton = kFieldOk;
  d.focus = kFieldLine1;
  const int answer = runToolDialog(d, kFieldHelp, txt::kHelpSortDialog);
  // The dialog could not be opened, so there are no edited values to read.
  if (d.handle == 0) return false;
  // The values edited stay for the next sort, also when it is cancelled.
  readSortDialog(d, s);
  closeDialog(d);
  return answer == kFieldOk || answer == 0;
}

bool sortLabelSlots(const SortCallbacks& callbacks) {
  const int n = labelCount();
  // The sort always starts from the storage order.
  for (int i = 1; i <= n; ++i) labelSlot(i) = i;
  const int first = firstSortIncrement(n);
  // With 0 or 1 labels there is nothing to order, and the step total would be 0, by which the
  // report below divides.
  if (first == 0) return true;

  const SortSettings& s = tools.sort;
  const int w = lineWidth();
  const size_t width = static_cast<size_t>(w);
  std::vector<char> lineBuffer(width);
  std::vector<char> keys1, keys2;
  // The line is clamped here because the settings may come from a document with more lines;
  // takeKey limits the column itself.
  takeAllKeys(n, std::clamp<int>(s.keyLine1, 1, lineCount()), s.keyMode1, s.keyColumn1, s.ignoreCase, keys1,
              lineBuffer);
  if (s.useSecondKey)
    takeAllKeys(n, std::clamp<int>(s.keyLine2, 1, lineCount()), s.keyMode2, s.keyColumn2, s.ignoreCase, keys2,
                lineBuffer);
  // Position i holds the storage index of the label that belongs there. Working on this copy is
  // what allows a stop at any point without undoing swaps.
  std::vector<int> slot(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) slot[static_cast<size_t>(i)] = i;

  // Descending order is ascending with the comparison's sign turned round.
  const int sign = s.descending ? -1 : 1;
  const char* k1 = keys1.data();
  const char* k2 = keys2.data();
  auto compare = [&](const char* keys, int a, int b) {
    return sign * std::memcmp(keys + static_cast<size_t>(a) * width, keys + static_cast<size_t>(b) * width, width);
  };

  const uint32_t total = sortStepTotal(n);
  uint32_t counter = 0;
  uint64_t nextReport = 0;  // the counter at which the percentage changes next
  auto report = [&] {
    if (counter < nextReport || !callbacks.progress) return;
    // Integer percent, rounded down. The next report is due at the smallest counter that reaches
    // percent + 1: with a total of 250 and 0 percent shown that is (250 + 99) / 100 = 3, and 3 *
    // 100 / 250 is 1.
    const uint64_t percent = static_cast<uint64_t>(counter) * 100 / total;
    callbacks.progress(counter, total);
    nextReport = ((percent + 1) * total + 99) / 100;
  };
  uint64_t compares = 0, lastCheck = 0;
  bool checked = false;

  for (int g = first; g > 0; g /= 2) {
    for (int i = 1; i <= n - g; ++i) {
      // The chain from i has ceil(i / g) steps. If it ends early, the counter is set as if all of
      // them had run: with i = 5, g = 1 and 10 remembered, it becomes 15 even after a single
      // comparison.
      const uint32_t remembered = counter;
      for (int j = i; j >= 1; j -= g) {
        ++counter;
        ++compares;
        int& a = slot[static_cast<size_t>(j)];
        int& b = slot[static_cast<size_t>(j + g)];
        const int c = compare(k1, a, b);
        if (c < 0) {  // already in order: the rest of the chain is too
          counter = remembered + static_cast<uint32_t>((i + g - 1) / g);
          break;
        }
        if (c > 0) {
          // Swaps the indexes and leaves the keys where they are. Equal first keys are decided by
          // the second key if it is in use; otherwise the pair stays and the walk goes on. As
          // labels move over distances of g, equal ones need not keep their storage order.
          std::swap(a, b);
        } else if (s.useSecondKey && compare(k2, a, b) > 0) {
          std::swap(a, b);
        }
        report();
      }
      report();
      // Asked between two chains, never inside one. The first chain asks at once, later ones after
      // at least 2048 further comparisons.
      if (callbacks.keepGoing && (!checked || compares - lastCheck >= kComparesPerKeyCheck)) {
        checked = true;
        lastCheck = compares;
        if (!callbacks.keepGoing()) return false;  // the storage order is still in labelSlot
      }
    }
  }
  for (int i = 1; i <= n; ++i) labelSlot(i) = slot[static_cast<size_t>(i)];
  return true;
}

void sortProgress(uint32_t counter, uint32_t total) {
  SortProgressWindow& p = tools.progress;
  // The same call opens or closes, depending on whether a handle is held. A running sort never
  // sends (0, 0), because it raises the counter before it reports.
  if (counter == 0 && total == 0) {
    if (p.handle != 0) {
      closeWindow(p.handle);
      p = SortProgressWindow{};
      return;
    }
    WindowRecord w;
    w.row = kProgressRow;
    w.col = kProgressCol;
    w.width = kProgressWidth;
    w.height = kProgressHeight;
    w.frame = -1;
    w.bodyAttr = colourOf(kColDialog);
    p.handle = openWindow(w);
    p.shownPercent = -1;
    p.shownCells = -1;
    if (p.handle == 0) return;
    // Falls through to the drawing below with 0 of 1, so the new window shows 0 percent at once;
    // the -1 values just set force both parts to be drawn.
    counter = 0;
    total = 1;
  }
  if (p.handle == 0) return;
  const int attr = colourOf(kColDialog);
  const int percent = total == 0 ? 100 : static_cast<int>(std::min<uint64_t>(uint64_t{counter} * 100 / total, 100));
  const int cells = percent / 4;
  bool changed = false;
  if (percent != p.shownPercent) {
    std::string text = getText(txt::kSortProgressText) + " " + std::to_string(percent) + "%";
    // Padded to 34 columns, so each new text covers the old one completely.
    text.resize(static_cast<size_t>(kProgressWidth - 2 * kProgressTextCol), ' ');
    windowPrint(p.handle, kProgressTextRow, kProgressTextCol, text, attr);
    p.shownPercent = percent;
    changed = true;
  }
  if (cells != p.shownCells) {
    // Blanks for the part done, track characters for the rest: 50 percent gives 12 blanks and 13
    // track characters.
    std::string track(static_cast<size_t>(cells), ' ');
    track.resize(kTrackCells, kTrackChar);
    windowPrint(p.handle, kTrackRow, kTrackCol, track, attr);
    p.shownCells = cells;
    changed = true;
  }
  if (changed) presentScreen();
}

void sortLabels() {
  if (isLinked()) {
    notForLinked();
    return;
  }
  if (!sortDialog()) return;
  sortProgress(0, 0);
  SortCallbacks callbacks;
  callbacks.progress = sortProgress;
  callbacks.keepGoing = [] { return askToGoOn(); };
  const bool finished = sortLabelSlots(callbacks);
  sortProgress(0, 0);
  // Marks belong to positions, which now hold other labels.
  clearSelection();
  if (!finished) return;
  doc.modified = true;
  locate(8, 1);
  askText(txt::kSortFinished, 0, false, colourOf(kColDialog));
}

}  // namespace vlr
