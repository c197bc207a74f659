// The function-key menu bar: every menu of the program is one bar on row 22
// (items F1, F2, ..., the last always F10), its title in a box on row 20 and
// the highlighted item's description on row 23. While a document is open the
// same loop is the document's command loop: it passes navigation keys, work
// area clicks and the global shortcuts to the subsystems that own them.
#pragma once
#include <functional>
#include <string>

namespace vlr {

constexpr int kMenuMaxItems = 7;
constexpr int kMenuTitleRow = 20;
constexpr int kMenuTitleCol = 70;
constexpr int kMenuTitleWidth = 9;
constexpr int kMenuBarRow = 22;
constexpr int kMenuDescriptionRow = 23;
constexpr int kMenuDescriptionWidth = 75;

// Help topics the menu bar sets or opens.
constexpr int kHelpMenus = 1;
constexpr int kHelpMenu22 = 115;
constexpr int kHelpIntroduction = 133;  // shown once, on the first start

// The loaded form of the current menu; items are 1..count.
struct MenuForm {
  int number = -1;
  std::string title;
  int count = 0;
  std::string labels[kMenuMaxItems + 1];
  std::string descriptions[kMenuMaxItems + 1];
  char hotLetters[kMenuMaxItems + 1] = {};
  int columns[kMenuMaxItems + 1] = {};  // column of the item's F-key label's last character
};

// Where the layers above plug into the menu loop (wired by the program at
// start-up). A hook that is not set makes its key do nothing.
struct MenuBarHooks {
  std::function<void(int menu)> saveDocument;    // F9, Alt-S (menu 13 also saves its format)
  std::function<bool(int key)> printerControl;   // Alt-P, Alt-F, Alt-L, Alt-C; true: flash the status line
  std::function<void()> commandFiles;            // Alt-U
  std::function<void()> dosShell;                // Alt-D
  std::function<void(int key)> documentKey;      // document-mode keys (Alt-E also for a work-area click)
  std::function<void(int label)> workAreaJump;   // scroll-bar rows 4..16: go to that label
  std::function<int()> labelCount;               // labels of the open document
  std::function<bool()> singleLabelView;         // scroll-bar arrows page in the single-label view
  std::function<char()> layoutKindLetter;        // menu 6's title: 'L', 'E' or 'R'
  // The screen behind a menu that is not a document menu (vlrprint's command
  // list): it is offered every key the bar does not use itself, before the
  // global shortcuts, and key 0 with the cell of a left click off the bar
  // row. True: it took the key or click (the bar is then drawn again).
  std::function<bool(int menu, int key, int row, int col)> screenInput;
};

extern MenuBarHooks menuBarHooks;

struct MenuBarState {
  MenuForm form;
};
extern MenuBarState menuBar;
void resetMenuBar();  // forgets the loaded menu

// Menus 1..12 and 20 are shown while a document is open.
bool isDocumentMenu(int m);

// Loads menu m (texts 8m + 1 .. 8m + 8) and returns its item count.
int loadMenu(int m);
// Draws the loaded menu with item `selection` highlighted.
void drawMenu(int selection);
// The item whose span on the bar row contains col (0 none).
int menuItemAt(int col);
// Shows menu m and runs it until an item is chosen (selection = 1..count)
// or the menu is left (selection = 0). A selection outside 1..count wraps.
// The help keys open topic while it waits; 0 means the bar's own
// topic (1, or 115 for menu 22).
void runMenu(int m, int& selection, int topic = 0);

// The Alt-K list of shortcut keys; the chosen shortcut is carried out.
void showShortcutList(int menu);

}  // namespace vlr
