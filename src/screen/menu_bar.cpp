/*
 * Loads a menu's title, labels and descriptions from the text overlay, draws them as a bar with
 * function-key labels and runs the choice. The loaded form is kept in the global menuBar, which
 * drawing and hit testing read, so loadMenu must come before drawMenu or menuItemAt. Keys that
 * choose nothing go to dispatchKey, which calls the functions set in menuBarHooks; a hook that is
 * not set is skipped. Because such a function may load another menu, runMenu loads and draws its
 * own again after a handled key.
 */
#include "screen/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/console.h"
#include "screen/list_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

MenuBarState menuBar;
MenuBarHooks menuBarHooks;

void resetMenuBar() { menuBar = MenuBarState{}; }

// For these menus runMenu sends work-area clicks and movement keys to the document hooks instead
// of the screenInput hook.
bool isDocumentMenu(int m) { return (m >= 1 && m <= 12) || m == 20; }

namespace {

constexpr int kBarFirstCol = 3;
constexpr int kBarLastCol = 79;
constexpr int kWorkAreaScrollCol = 80;

// The key each entry of the Alt-K list (texts 774..789) carries out; 0 for
// the entries that name keys with nothing to carry out from the list.
int shortcutKey(int entry) {
  // Indexed by entry - 1, so entry 2 gives Alt-P. Alt-K is not in the table, so the list cannot
  // open itself again.
  static const char kAlt[] = {0, 'P', 'L', 'C', 'U', 'D', 'Q', 0, 'E', 'M', 'T', 'V'};
  switch (entry) {
    case 1: return key::kF9;
    case 8: return key::kShiftF1;
    default:
      if (entry < 1 || entry > static_cast<int>(sizeof kAlt) || kAlt[entry - 1] == 0) return 0;
      return key::altLetter(kAlt[entry - 1]);
  }
}

bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

int altOf(char c) { return key::altLetter(c); }



// Writes text on the bar row from col, never past column 79.
int barText(int col, const std::string& text, int attr) {
  // The returned column counts the whole text even when it was cut or not drawn, so callers can go
  // on laying out past the edge.
  if (col > kBarLastCol) return col + static_cast<int>(text.size());
  std::string t = text.substr(0, static_cast<size_t>(std::max(0, kBarLastCol - col + 1)));
  printAt(kMenuBarRow, col, t, attr);
  return col + static_cast<int>(text.size());
}

void drawItem(int i, bool highlighted) {
  const MenuForm& f = menuBar.form;
  if (i < 1 || i > f.count) return;
  const int col = f.columns[i] + 1;
  // Both forms cover the same cells, the label with a blank on each side, so switching the
  // highlight leaves no remains.
  if (highlighted) {
    barText(col, " " + f.labels[i] + " ", colourOf(kColSelectedItem));
    return;
  }
  const int bar = colourOf(kColMenuBar);
  // Keeps the background part of the attribute and sets the foreground to 15: 112 becomes 127.
  const int hot = (bar / 16) * 16 + 15;
  barText(col, " ", bar);
  if (!f.labels[i].empty()) {
    barText(col + 1, f.labels[i].substr(0, 1), hot);
    barText(col + 2, f.labels[i].substr(1) + " ", bar);
  } else {
    barText(col + 1, " ", bar);
  }
}

void drawDescription(int i) {
  const MenuForm& f = menuBar.form;
  // A number outside the menu gives a blank line, which wipes the previous description.
  std::string line = " " + (i >= 1 && i <= f.count ? f.descriptions[i] : std::string());
  line.resize(kMenuDescriptionWidth, ' ');
  printAt(kMenuDescriptionRow, kBarFirstCol, line, colourOf(kColDescription));
}

int wrapSelection(int selection, int count) {
  if (count < 1) return 0;
  // Adding count makes the negative remainder positive: with 5 items, 0 becomes 5 and 6 becomes 1.
  return ((selection - 1) % count + count) % count + 1;
}

bool isDocumentModeKey(int k) {
  switch (k) {
    case key::kPgUp: case key::kPgDn: case key::kUp: case key::kDown:
    case key::kHome: case key::kEnd: case key::kCtrlPgUp: case key::kCtrlPgDn:
    case key::kTab: case key::kShiftTab: case key::kSpace:
      return true;
    default:
      return k == altOf('E') || k == altOf('M') || k == altOf('T') || k == altOf('V');
  }
}

// Global shortcuts and, in document mode, the document's keys. Returns true
// when the key was one of them (the menu is then reloaded and redrawn).
bool dispatchKey(int m, int k, bool documentMode) {
  MenuBarHooks& h = menuBarHooks;
  // Outside document mode the screen sees the key first and can take over even the global
  // shortcuts.
  if (!documentMode && h.screenInput && h.screenInput(m, k, 0, 0)) return true;
  if (k == key::kF9 || k == altOf('S')) {
    if (h.saveDocument) h.saveDocument(m);
    return true;
  }
  if (k == altOf('P') || k == altOf('F') || k == altOf('L') || k == altOf('C')) {
    // The key counts as handled either way; the status line flashes only when the hook reports
    // true.
    if (h.printerControl && h.printerControl(k)) flashStatusLine();
    return true;
  }
  if (k == altOf('U')) {
    if (h.commandFiles) h.commandFiles();
    return true;
  }
  if (k == altOf('D')) {
    if (h.dosShell) h.dosShell();
    return true;
  }
  if (k == altOf('K')) {
    showShortcutList(m);
    return true;
  }
  if (documentMode && isDocumentModeKey(k)) {
    if (h.documentKey) h.documentKey(k);
    return true;
  }
  return false;
}

// A click on the work area while a document is open.
bool workAreaClick(const MouseHit& hit) {
  MenuBarHooks& h = menuBarHooks;
  const bool single = h.singleLabelView && h.singleLabelView();
  if (hit.col == kWorkAreaScrollCol && hit.row >= 2 && hit.row <= 18) {
    int k = 0;
    // The four cells at the ends of the scroll column act as keys; in the single-label view the
    // inner two move by a page instead of a line.
    if (hit.row == 2) k = key::kCtrlPgUp;
    else if (hit.row == 3) k = single ? key::kPgUp : key::kUp;
    else if (hit.row == 17) k = single ? key::kPgDn : key::kDown;
    else if (hit.row == 18) k = key::kCtrlPgDn;
    if (k != 0) {
      if (h.documentKey) h.documentKey(k);
      return true;
    }
    const int count = h.labelCount ? h.labelCount() : 0;
    if (count > 0) {
      // Rows 4 to 16 are spread over the labels: with 24 labels row 4 gives 1, row 10 gives 13,
      // and row 16 gives 25, which is cut to 24.
      int label = static_cast<int>(static_cast<long>(hit.row - 4) * count / 12 + 1);
      label = std::min(label, count);
      if (h.workAreaJump) h.workAreaJump(label);
    }
    return true;
  }
  if (hit.zone == 2) {
    // A click in the text area has the same effect as Alt-E.
    if (h.documentKey) h.documentKey(altOf('E'));
    return true;
  }
  return false;
}

}  // namespace

int loadMenu(int m) {
  MenuForm f;
  f.number = m;
  f.title = getText(txt::menuTitleText(m));
  if (m == 6 && menuBarHooks.layoutKindLetter) {
    const char letter = menuBarHooks.layoutKindLetter();
    if (letter != 0) f.title += std::string(" ") + letter;
  }
  for (int i = 1; i <= kMenuMaxItems; ++i) {
    const std::string text = getText(txt::menuTitleText(m) + i);
    // The first blank text ends the menu, so texts after a hole are not reached.
    if (isBlank(text)) break;
    const size_t comma = text.find(',');
    f.labels[i] = text.substr(0, comma);
    // Only the first comma separates, so a description may contain commas itself; without a comma
    // it is empty.
    f.descriptions[i] = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    f.hotLetters[i] = f.labels[i].empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(f.labels[i][0])));
    f.count = i;
  }
  for (int i = 1; i <= f.count; ++i)
    f.columns[i] = i == 1 ? 5 : f.columns[i - 1] + static_cast<int>(f.labels[i - 1].size()) + 5;
  // The last item is always labelled F10, even when it is the only one. Of the 5 columns added per
  // item, two are blanks after the label, two the next key label and one the blank before the next
  // label: a 4-letter first item at 5 puts a middle second one at 14.
  if (f.count > 0) f.columns[f.count] += 1;  // "F10" is one character longer
  menuBar.form = f;
  return f.count;
}

void drawMenu(int selection) {
  const MenuForm& f = menuBar.form;
  mouseHide();
  // Cut before centring, because the subtraction below is unsigned and would wrap for a longer
  // title.
  std::string title = f.title.substr(0, kMenuTitleWidth);
  std::string box((kMenuTitleWidth - title.size()) / 2, ' ');
  box += title;
  box.resize(kMenuTitleWidth, ' ');
  printAt(kMenuTitleRow, kMenuTitleCol, box, colourOf(kColMenuTitle));

  const int bar = colourOf(kColMenuBar);
  const int keys = colourOf(kColFunctionKeys);
  int col = barText(kBarFirstCol, " ", bar);  // the F-key label of item i ends at its column
  for (int i = 1; i <= f.count; ++i) {
    const std::string fkey = i < f.count ? "F" + std::to_string(i) : std::string("F10");
    barText(col, fkey, keys);
    drawItem(i, false);  // the blank, the hot letter, the rest and one blank
    const int after = f.columns[i] + static_cast<int>(f.labels[i].size()) + 3;
    barText(after, " ", bar);
    col = after + 1;
  }
  // Clears what a longer menu may have left on the rest of the bar.
  if (col <= kBarLastCol) barText(col, std::string(kBarLastCol - col + 1, ' '), bar);
  // Comes after the loop, which draws each item plain.
  drawItem(selection, true);
  drawDescription(selection);
  mouseShow();
}

int menuItemAt(int col) {
  const MenuForm& f = menuBar.form;
  // Item i answers from its column + 1 over its label's length + 5
  // columns; item 1 from column 3, so the spans run on from the bar's left.
  for (int i = 1; i <= f.count; ++i) {
    const int from = i == 1 ? kBarFirstCol : f.columns[i] + 1;
    const int to = f.columns[i] + static_cast<int>(f.labels[i].size()) + 5;
    if (col >= from && col <= to) return i;
  }
  return 0;
}

// Selection gives the starting item and returns the chosen one, or 0 after Esc, F10 or for an
// empty menu.
void runMenu(int m, int& selection, int topic) {
  const int count = loadMenu(m);
  if (count == 0) {
    selection = 0;
    return;
  }
  selection = wrapSelection(selection, count);
  drawMenu(selection);
  if (m == 0 && config.firstRun == 0) {
    // Set before the help opens, so a menu 0 run from inside it would not open it again.
    config.firstRun = 1;
    openHelpOn(kHelpIntroduction);
    loadMenu(m);
    drawMenu(selection);
  }
  const bool documentMode = isDocumentMenu(m);
  int shown = selection;
  while (true) {
    // Set on each pass, since a handler may have left another help context behind.
    screen.helpContext = topic != 0 ? topic : m == 22 ? kHelpMenu22 : kHelpMenus;
    const int k = getKeyUpper();
    bool chosen = false;
    bool repaint = false;
    if (k == 0) {
      MouseHit hit;
      mouseToScrollKey(0, hit);
      if (hit.clicked > 0) {
        if (hit.row == kMenuBarRow) {
          if (int i = menuItemAt(hit.col)) {
            selection = i;
            chosen = true;
          }
        } else if (documentMode) {
          repaint = workAreaClick(hit);
        } else if (menuBarHooks.screenInput) {
          repaint = menuBarHooks.screenInput(m, 0, hit.row, hit.col);
        }
      }
    } else if (k == key::kLeft) {
      // May reach 0 here; the wrap below turns that into the last item.
      --selection;
    } else if (k == key::kRight) {
      ++selection;
    } else if (k == key::kEnter) {
      chosen = true;
    } else if (k == key::kEsc || k == key::kF10) {
      selection = 0;
      return;
    } else if (k <= key::kF1 && k >= key::kF1 - 7) {
      // Function-key codes go down from F1, so F3 is kF1 - 2 and gives 3. The range ends at F8
      // because F9 saves the document.
      const int n = key::kF1 - k + 1;
      if (n <= count) {
        selection = n;
        chosen = n < count;  // the last item (F10) is only highlighted by its number key
      }
    } else if (k > ' ' && k < 256) {
      for (int i = 1; i <= count; ++i)
        if (menuBar.form.hotLetters[i] == k) {
          selection = i;
          chosen = true;
          break;
        }
    } else {
      repaint = dispatchKey(m, k, documentMode);
    }

    // Runs before the drawing and the return, so the item shown and the item returned are both
    // within the menu.
    selection = wrapSelection(selection, count);
    if (repaint) {
      loadMenu(m);  // a handler may have run a menu of its own
      drawMenu(selection);
      shown = selection;
    } else if (selection != shown) {
      // Without a handled key only the two items that changed are redrawn, not the whole bar.
      drawItem(shown, false);
      drawItem(selection, true);
      drawDescription(selection);
      shown = selection;
    }
    if (chosen) return;
  }
}

void showShortcutList(int menu) {
  std::vector<std::string> entries;
  size_t width = 0;
  for (int t = txt::kShortcutListFirst; t <= txt::kShortcutListLast; ++t) {
    std::string text = getText(t);
    if (isBlank(text)) break;
    width = std::max(width, text.size());
    entries.push_back(text);
  }
  if (entries.empty()) return;
  width = std::min<size_t>(width, 70);
  // The list box takes its width from the first entry, so all are brought to one width.
  for (std::string& e : entries) e.resize(width, ' ');
  const int count = static_cast<int>(entries.size());

  WindowRecord r;
  r.width = static_cast<int>(width) + 6;
  r.height = count + 2;
  r.row = 3;
  // Centres the window on column 40: the widest text of 70 gives a window of 76 starting at column
  // 2.
  r.col = 40 - r.width / 2;
  r.frame = -1;
  r.bodyAttr = colourOf(kColDialog);
  r.title = getText(txt::kShortcutListTitle);
  const int handle = openWindow(r);
  if (handle == 0) return;
  int current = 1, key = 0;
  selectFromList(entries, handle, r.row + 1, r.col + 2, count, current, kListNormal, key, count, 1, 0, r.bodyAttr);
  // Closed before the chosen key is carried out, so that whatever it opens does not appear on top
  // of the list.
  closeWindow(handle);
  if (key != key::kEnter) return;

  const int chosen = shortcutKey(current);
  if (chosen == 0) return;
  // The macro menu and help keys are handled here because dispatchKey has no branch for them; the
  // others take the same route as a typed key.
  if (chosen == altOf('Q')) {
    openMacroMenu();
  } else if (chosen == key::kShiftF1) {
    openHelpOn(screen.helpContext);
  } else if (chosen == key::kAltF1) {
    openHelpOn(1);
  } else {
    dispatchKey(menu, chosen, isDocumentMenu(menu));
  }
}

}  // namespace vlr
