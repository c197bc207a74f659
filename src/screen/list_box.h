// The list selection box: fixed-width entries in one or more columns inside
// a window the caller has opened; keys, type-ahead and the mouse move the
// highlight; the entry and the key that ended the choice are returned.
#pragma once
#include <string>
#include <vector>

namespace vlr {

// Modes of selectFromList.
constexpr int kListNormal = 0;
constexpr int kListAlreadyDrawn = 2;  // the entries are on the screen already
constexpr int kListSpaceEnds = 4;     // the space bar ends the choice too

// Double clicks: the second press within this many ticks of the release.
constexpr int kDoubleClickTicks = 12;

struct ListBoxState {
  int firstVisible = 1;  // entry at the top of the first visible column
};
extern ListBoxState listBox;
void resetListBoxState();

// entries[0] is entry 1; every entry is shown with the width of entry 1.
// key in: -1 only draws the list and returns (mode 4: highlights current and
// goes on as if Down had been pressed). key out: 13, 27, 9, -15, 32 (mode 4),
// or 0 after a click outside the window in modes 2 and 4. Returns key.
int selectFromList(const std::vector<std::string>& entries, int scrollWindow, int top, int left, int count,
                   int& current, int mode, int& key, int rows, int columns, int gap, int attr);

// The keyboard macro menu ("Zuru Vizo", Alt-Q): choosing an entry puts that
// macro into the key-ahead buffer. Opened through openMacroMenu.
void runMacroMenu();

}  // namespace vlr
