// The keyboard macro menu that Alt-Q opens from the key reader.
#include <string>
#include <vector>

#include "platform/video.h"
#include "screen/list_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"

namespace vlr {

namespace {
constexpr int kMacroMenuRow = 4;
constexpr int kMacroMenuCol = 3;
constexpr int kMacroEntryWidth = 4 + kMacroLength;  // "0 - " + the macro
}  // namespace

void runMacroMenu() {
  std::vector<std::string> entries;
  for (int k = 1; k <= kMacroCount; ++k) {
    std::string e = std::to_string(k - 1) + " - " + config.macros[k - 1];
    e.resize(kMacroEntryWidth, ' ');
    entries.push_back(e);
  }
  const int savedRow = cursorRow(), savedCol = cursorCol();
  const bool savedVisible = video.cursorVisible;
  const bool savedForbidden = screen.macroMenuForbidden;
  screen.macroMenuForbidden = true;  // no second macro menu from inside this one
  showCursor(false);

  WindowRecord r;
  r.row = kMacroMenuRow;
  r.col = kMacroMenuCol;
  r.width = kMacroEntryWidth + 6;  // borders, a margin each side, the shadow
  r.height = kMacroCount + 2;      // borders and the shadow row
  r.frame = -1;
  r.bodyAttr = colourOf(kColDialog);
  r.title = "Zuru Vizo";
  const int handle = openWindow(r);
  if (handle != 0) {
    int current = 1, key = 0;
    selectFromList(entries, handle, r.row + 1, r.col + 2, kMacroCount, current, kListNormal, key, kMacroCount, 1,
                   0, r.bodyAttr);
    closeWindow(handle);
    if (key == 13 && current >= 1) screen.keyAhead += config.macros[current - 1];
  }
  screen.macroMenuForbidden = savedForbidden;
  locate(savedRow, savedCol);
  showCursor(savedVisible);
}

}  // namespace vlr
