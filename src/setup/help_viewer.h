// The help viewer: one topic of a help file in its own window, with its
// highlighted cross-references, emphasised words, the more and back markers
// and a back history. vlr and vlrprint both use it; it keeps no state of
// its own between calls.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "setup/help_file.h"

namespace vlr {

constexpr int kViewerHistoryLimit = 64;

// A reference as the viewer shows it: line 1..H, column 1..W - 1 of the
// line, its length on screen and its hot letter (first non-blank character,
// upper-cased).
struct HelpPageReference {
  int target = 0;
  int line = 0;
  int column = 0;
  int length = 0;
  int hot = 0;
};

// One topic ready to be shown. The window is moved and cut so that it fits
// on the screen; the lines are exactly width characters, the references'
// texts written in, the emphasis markers kept.
struct HelpPage {
  int topic = 0;
  int left = 1, top = 1, width = 2, height = 0;
  int frame = -1;
  bool continued = false;
  uint8_t marker = kHelpEmphasisMarker;
  std::vector<std::string> lines;
  std::vector<HelpPageReference> references;
};
// Topic t of the image, t first made 1 when it is 0 or beyond the last.
// A topic whose record is unreadable shows as one empty line. References
// whose place lies outside the shown lines are left out.
HelpPage loadHelpPage(std::string_view image, const HelpFileHeader& header, int t);

struct HelpHistoryEntry {
  int topic = 0;
  int selected = 0;
};

// The viewer's state between keys.
struct HelpView {
  int topic = 1;     // the topic to show (taken as 1 when outside 1..T)
  int selected = 1;  // reference 1..R, 0 none
  int topicCount = 0;
  std::vector<HelpHistoryEntry> history;  // oldest first, at most 64
};

enum class HelpAction {
  none,    // nothing changed
  select,  // another reference is selected
  show,    // view.topic is to be shown with view.selected
  close,   // Esc
};

// The page of view.topic; the view's topic becomes the one shown and its
// selected reference one of the page's (0 when it has none).
HelpPage openHelpTopic(HelpView& view, std::string_view image, const HelpFileHeader& header);
// Applies one key (read upper-cased) to the view of page.
HelpAction applyHelpKey(HelpView& view, const HelpPage& page, int key);
// Pushes an entry; at 64 entries the oldest is dropped first.
void pushHelpHistory(HelpView& view, HelpHistoryEntry entry);
// The reference under a screen cell of the page (1..R), 0 none.
int helpReferenceAt(const HelpPage& page, int row, int col);

// Draws the page in a new window, closing the window handle first (0 none),
// with the back marker when history is set and reference selected in the
// selected colour. Returns the new window's handle.
int drawHelpPage(const HelpPage& page, bool history, int selected, int handle);

// Runs the viewer on the help file at path, starting at topic, until Esc;
// the screen, the cursor and its position are put back. A missing file or
// one without the help file's tag is reported in an "Error" box.
void showHelp(const std::string& path, int topic);

}  // namespace vlr
