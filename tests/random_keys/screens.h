// The screens the random-key run starts from, one row each: how to get
// there (the program, its arguments and the keys from its start), a text
// that a screen dump of it shows, and the keys that screen uses, weighted.
// A run starts a program on one row's screen and then types keys drawn
// from that row's weights; where the keys lead from there is up to them.
// A new screen adds its row here.
//
// Keys are key-script notation (docs/headless.md), or one of the classes:
//   #text    a few printable characters (accented and box characters too)
//   #long    20 to 90 of them, or a run of one digit (for the ends of fields)
//   #letter  one letter, either case      #digit   one digit
//   #click   a mouse action: a click (mostly on the menu bar rows and the
//            work area), a right click, or a press and release apart
//   #any     any key the programs know
// The argument "#first" starts vlr as on its first start (no VLR.CNF yet).
#pragma once
#include <string>
#include <vector>

namespace vlr::randomkeys {

struct WeightedKey {
  const char* key;
  int weight;
};

struct ScreenKeys {
  const char* program;            // vlr, vlrprint or vlrdoc
  const char* screen;             // the name reports use
  std::vector<std::string> args;  // the program's arguments
  const char* entry;              // the keys from the start to the screen
  const char* signature;          // a text its dump shows
  std::vector<WeightedKey> keys;
};

// Keys every vlr screen answers: the function-key menus and the shortcuts.
#define VLR_MENU_KEYS                                                                                     \
  {"<F1>", 6}, {"<F2>", 6}, {"<F3>", 5}, {"<F4>", 4}, {"<F5>", 4}, {"<F6>", 3}, {"<F10>", 2}, {"<Esc>", 5}, \
      {"<Enter>", 6}, {"<Left>", 2}, {"<Right>", 2}, {"#letter", 4}, {"<S-F1>", 1}, {"<A-F1>", 1},          \
      {"<A-K>", 1}, {"<A-S>", 1}, {"<F9>", 1}, {"<A-D>", 1}, {"<A-Q>", 1}, {"#click", 4}, {"#any", 3}

// Keys of dialogs, pick lists and message boxes.
#define VLR_DIALOG_KEYS                                                                                     \
  {"<Tab>", 5}, {"<S-Tab>", 2}, {"<Space>", 3}, {"<Enter>", 5}, {"<Esc>", 3}, {"<Up>", 3}, {"<Down>", 3},   \
      {"<Left>", 2}, {"<Right>", 2}, {"<Home>", 1}, {"<End>", 1}, {"<BS>", 2}, {"<Del>", 1}, {"#digit", 4}, \
      {"#text", 3}, {"#long", 1}, {"#letter", 3}, {"#click", 3}, {"#any", 2}

inline const std::vector<ScreenKeys>& screenTable() {
  static const std::vector<ScreenKeys> table = {
      // ---- vlr
      {"vlr", "main menu", {}, "x", "F1 New  F2 Open", {VLR_MENU_KEYS, {"Y", 1}, {"N", 2}}},
      {"vlr", "introduction (first start)", {"#first"}, "x", "Welcome to", {VLR_MENU_KEYS, {"<PgDn>", 3}, {"<PgUp>", 2}}},
      {"vlr",
       "document",
       {"DEMO"},
       "",
       "Label# ",
       {VLR_MENU_KEYS, {"<PgDn>", 8}, {"<PgUp>", 6}, {"<Home>", 3}, {"<End>", 3}, {"<Space>", 5}, {"<A-E>", 3},
        {"<A-V>", 3}, {"<A-M>", 2}, {"<A-T>", 2}, {"<Up>", 2}, {"<Down>", 2}}},
      {"vlr",
       "label editor",
       {"DEMO"},
       "<A-E>",
       "Line: 1 Pos: 1",
       {{"#text", 12}, {"<Up>", 4}, {"<Down>", 4}, {"<Left>", 4}, {"<Right>", 4}, {"<Home>", 2}, {"<End>", 2},
        {"<BS>", 4}, {"<Del>", 3}, {"<Ins>", 2}, {"<Enter>", 3}, {"<Tab>", 2}, {"<F1>", 1}, {"<C-P>", 1},
        {"<C-E>", 1}, {"<C-K>", 1}, {"<C-R>", 1}, {"<C-Left>", 1}, {"<C-Right>", 1}, {"<Esc>", 1}, {"#click", 1},
        {"#any", 1}}},
      {"vlr",
       "list view",
       {"DEMO"},
       "<A-V>",
       "   12 Benjamin Asher",
       {VLR_MENU_KEYS, {"<Up>", 6}, {"<Down>", 6}, {"<PgDn>", 4}, {"<PgUp>", 4}, {"<Home>", 2}, {"<End>", 2},
        {"<Space>", 4}, {"<A-E>", 2}, {"<A-V>", 2}}},
      {"vlr", "labels menu", {"DEMO"}, "<F1>", "F2 Toggle  F3 Find", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "print menu", {"DEMO"}, "<F2>", "F4 Align", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "add labels", {"DEMO"}, "<F3>", "F1 New  F2 Copy", {VLR_MENU_KEYS, {"#text", 6}, {"<Enter>", 3}}},
      {"vlr", "tools menu", {"DEMO"}, "<F5>", "F2 Sort", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "layout", {"DEMO"}, "<F5><F3>", "fitted to the new layout", {VLR_DIALOG_KEYS, VLR_MENU_KEYS}},
      {"vlr", "sort", {"DEMO"}, "<F5><F2>", "Sort Labels", {VLR_DIALOG_KEYS, VLR_MENU_KEYS}},
      {"vlr", "find", {"DEMO"}, "<F1><F3>", "F1 Text  F2 Key", {VLR_DIALOG_KEYS, VLR_MENU_KEYS}},
      {"vlr",
       "linked document",
       {"DEMODBF.LNK"},
       "",
       "Linked to ",
       {VLR_MENU_KEYS, {"<PgDn>", 6}, {"<PgUp>", 4}, {"<Home>", 2}, {"<End>", 2}, {"<Space>", 3}, {"<A-E>", 3},
        {"<A-V>", 3}, {"<A-M>", 2}}},
      // Damaged files (BADn.LAB ... of the fuzz seeds) opened from the command line.
      {"vlr", "damaged document", {"BAD3"}, "", "BAD3.LAB",
       {VLR_MENU_KEYS, {"<PgDn>", 4}, {"<A-E>", 3}, {"<A-V>", 2}, {"<Space>", 2}}},
      {"vlr", "damaged linked document", {"BAD1.LAB"}, "", "CUSTOMER.DBF",
       {VLR_MENU_KEYS, {"<PgDn>", 4}, {"<A-E>", 3}, {"<A-V>", 2}}},
      {"vlr", "field layout", {"DEMOHDR.LNK"}, "<A-E>", "Fields on the Label", {VLR_DIALOG_KEYS, VLR_MENU_KEYS}},
      {"vlr", "open picker", {}, "x<F2>", "Directory: ", {VLR_DIALOG_KEYS, {"<PgDn>", 2}, {"<PgUp>", 2}}},
      {"vlr", "new document", {}, "x<F1>", "F1 Labels  F2 dBASE", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "setup", {}, "x<F4>", "F1 Screen  F2 Printer", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "formats", {}, "x<F5>", "F1 New  F2 Edit  F3 Delete", {VLR_MENU_KEYS, VLR_DIALOG_KEYS}},
      {"vlr", "help", {}, "x<S-F1>", "Tallowbrindle IV Help",
       {{"<PgDn>", 4}, {"<PgUp>", 3}, {"<Up>", 3}, {"<Down>", 3}, {"<Tab>", 4}, {"<S-Tab>", 2}, {"<Enter>", 4},
        {"<Esc>", 2}, {"<A-F1>", 2}, {"<Home>", 1}, {"<End>", 1}, {"#click", 2}, {"#any", 2}}},
      {"vlr", "keyboard macros", {"DEMO"}, "<A-Q>", "Zuru Vizo", {VLR_DIALOG_KEYS}},
      {"vlr", "print to the screen", {"DEMO"}, "<F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F2>", "Copies of each label",
       {VLR_DIALOG_KEYS, {"<Enter>", 6}, {"<Wait 20>", 2}, {"<Space>", 3}}},
      {"vlr", "colours", {}, "x<F4><F1><F1>", "Main work area", {VLR_DIALOG_KEYS, {"<PgDn>", 2}, {"<PgUp>", 2}}},
      {"vlr", "options", {}, "x<F4><F4>", "Display speed", {VLR_DIALOG_KEYS}},
      {"vlr", "printer setup", {}, "x<F4><F2>", "Choose a Printer", {VLR_DIALOG_KEYS}},
      {"vlr", "delete a file", {}, "x<F3>", "Name  [*.*", {VLR_DIALOG_KEYS, {"<PgDn>", 2}}},
      {"vlr", "format editor", {}, "x<F5><F1>", "Number of lines per label", {VLR_DIALOG_KEYS, VLR_MENU_KEYS}},
      // ---- vlrprint
      {"vlrprint", "main menu", {}, "", "Printer definitions tell",
       {{"<F1>", 5}, {"<F2>", 8}, {"<F3>", 4}, {"<Enter>", 5}, {"#letter", 2}, {"<A-P>", 1}, {"<A-F>", 1},
        {"<A-L>", 1}, {"<S-F1>", 1}, {"#click", 3}, {"<Tab>", 2}, {"<Down>", 3}, {"<Up>", 2}, {"#text", 2}}},
      {"vlrprint", "editor", {}, "<F2><Enter>", "Insert",
       {{"<Up>", 6}, {"<Down>", 6}, {"<PgUp>", 3}, {"<PgDn>", 3}, {"<Home>", 2}, {"<End>", 2}, {"<F1>", 4},
        {"<F2>", 4}, {"<F3>", 3}, {"<F4>", 3}, {"<F5>", 2}, {"<F10>", 1}, {"<F9>", 1}, {"<A-S>", 1},
        {"<Enter>", 4}, {"<Esc>", 2}, {"#text", 4}, {"#click", 3}, VLR_DIALOG_KEYS}},
      {"vlrprint", "new definition", {}, "<F1>", "escription", {VLR_DIALOG_KEYS}},
      {"vlrprint", "insert command", {}, "<F2><Enter><F1>", "Printer Command", {VLR_DIALOG_KEYS}},
      {"vlrprint", "list", {}, "<F3>", "Print a listing of a printer definition", {VLR_DIALOG_KEYS}},
      // ---- vlrdoc
      // Item 4 and Esc leave vlrdoc's menu: they come rarely, so that runs go on.
      {"vlrdoc", "menu", {}, "x", "Install as TSR", {{"1", 6}, {"2", 4}, {"3", 2}, {"<Esc>", 1}, {"<Enter>", 3},
                                            {"<Up>", 2}, {"<Down>", 2}, {"<PgDn>", 3}, {"#click", 2}}},
      {"vlrdoc", "viewer", {}, "x1", "F1-Page#",
       // Esc, then 4 or Esc at the menu, leave vlrdoc: few keys here lead there.
       {{"<PgDn>", 8}, {"<PgUp>", 6}, {"<Up>", 4}, {"<Down>", 4}, {"<Home>", 2}, {"<End>", 2}, {"<F1>", 3},
        {"<F3>", 3}, {"<Space>", 3}, {"<Esc>", 1}, {"1", 3}, {"2", 1}, {"<Enter>", 3}, {"#click", 2}}},
      {"vlrdoc", "print", {}, "x2", "Device or File Name:", {VLR_DIALOG_KEYS, {"1", 2}, {"2", 2}}},
      {"vlrdoc", "search", {}, "x1<F3>", "Text to Search For:", {VLR_DIALOG_KEYS, {"#text", 6}, {"<Space>", 3}}},
      {"vlrdoc", "go to page", {}, "x1<F1>", "Enter Page Number:", {VLR_DIALOG_KEYS, {"#digit", 8}}},
      {"vlrdoc", "pop-up", {"--resident"}, "", "Remove TSR",
       {{"1", 6}, {"2", 3}, {"3", 1}, {"<PgDn>", 4}, {"<PgUp>", 3}, {"<Esc>", 1}, {"<Enter>", 3}, {"#click", 2},
        {"#any", 1}}},
  };
  return table;
}

#undef VLR_MENU_KEYS
#undef VLR_DIALOG_KEYS

}  // namespace vlr::randomkeys
