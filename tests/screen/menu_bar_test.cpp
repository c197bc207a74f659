#include "screen/menu_bar.h"

#include "screen/screen_texts.h"
#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

// Menu 14 (texts 113..120) has five items; menu 1 is a document menu; menu 2
// has two items with the same first letter; menu 4 has no items.
class MenuBar : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    test::installTexts({
        {1, "Main"},
        {2, "New,Start a new document"},
        {14, "Quit,Leave"},
        {9, "Document"},
        {10, "Edit,Edit labels"},
        {11, "Print,Print labels"},
        {17, "Same"},
        {18, "Save,Save it"},
        {19, "Send,Send it"},
        {20, "Other,The other one"},
        {33, "Empty"},
        {34, "   "},
        {35, "Ghost,never shown"},
        {49, "Print"},
        {50, "Go,Print now"},
        {113, "Test"},
        {114, "Alpha,First item"},
        {115, "Beta,Second"},
        {116, "Gamma,Third"},
        {117, "Delta,Fourth"},
        {118, "Echo,Fifth"},
        {177, "Setup"},
        {178, "One,First"},
        {774, "F9, Alt-S  Save"},
        {775, "Alt-P      Form feed"},
        {776, "Alt-L      Line feed"},
        {777, "Alt-C      Command"},
        {txt::kShortcutListTitle, "Shortcuts"},
    });
    WindowRecord work;
    work.row = 2;
    work.col = 1;
    work.width = 79;
    work.height = 16;
    work.decoration = 1;
    work.bodyAttr = 0x1F;
    registerWindow(0, work);
    config.firstRun = 1;
  }

  int run(int m, const std::string& script, int selection = 1) {
    start(script);
    runMenu(m, selection);
    return selection;
  }
};

TEST_F(MenuBar, LoadsItemsAndColumns) {
  ASSERT_EQ(loadMenu(14), 5);
  const MenuForm& f = menuBar.form;
  EXPECT_EQ(f.title, "Test");
  EXPECT_EQ(f.labels[2], "Beta");
  EXPECT_EQ(f.descriptions[2], "Second");
  EXPECT_EQ(f.hotLetters[5], 'E');
  const int columns[] = {0, 5, 15, 24, 34, 45};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.columns[i], columns[i]) << i;
  EXPECT_EQ(loadMenu(4), 0);  // a blank first item ends the list at once
  EXPECT_EQ(loadMenu(2), 3);
  EXPECT_EQ(menuBar.form.hotLetters[2], 'S');
}

TEST_F(MenuBar, DrawsTitleBarAndDescription) {
  start("");
  loadMenu(14);
  drawMenu(2);
  EXPECT_EQ(test::rowText(20).substr(69, 9), "  Test   ");
  EXPECT_EQ(attrAt(20, 70), colourOf(kColMenuTitle));
  const std::string bar = test::rowText(22);
  EXPECT_EQ(bar.substr(2, 77), " F1 Alpha  F2 Beta  F3 Gamma  F4 Delta  F10 Echo" + std::string(29, ' '));
  EXPECT_EQ(attrAt(22, 4), colourOf(kColFunctionKeys));
  EXPECT_EQ(attrAt(22, 45), colourOf(kColFunctionKeys));  // the 0 of F10
  const int bar_attr = colourOf(kColMenuBar);
  EXPECT_EQ(attrAt(22, 7), (bar_attr / 16) * 16 + 15);   // hot letter A
  EXPECT_EQ(attrAt(22, 8), bar_attr);
  EXPECT_EQ(attrAt(22, 47), (bar_attr / 16) * 16 + 15);  // hot letter E
  EXPECT_EQ(attrAt(22, 79), bar_attr);
  // The highlighted item: " Beta " from one column after its column 15.
  for (int col = 16; col <= 21; ++col) EXPECT_EQ(attrAt(22, col), colourOf(kColSelectedItem)) << col;
  EXPECT_EQ(attrAt(22, 22), bar_attr);
  std::string desc = test::rowText(23).substr(2, 75);
  EXPECT_EQ(desc, " Second" + std::string(68, ' '));
  EXPECT_EQ(attrAt(23, 3), colourOf(kColDescription));
  EXPECT_EQ(attrAt(23, 77), colourOf(kColDescription));
}

TEST_F(MenuBar, ClickSpans) {
  loadMenu(14);
  struct Case {
    int col, item;
  };
  // Item i answers from its column + 1 over length + 5 columns, item 1 from
  // column 3. Bar: " F1 Alpha  F2 Beta  F3 Gamma  F4 Delta  F10 Echo", item
  // columns 5, 15, 24, 34 and 45 (the last moved one further right). A click
  // on "F2" (columns 14 and 15) is still item 1's.
  const Case cases[] = {{2, 0},  {3, 1},  {7, 1},  {15, 1}, {16, 2}, {24, 2}, {25, 3}, {34, 3},
                        {35, 4}, {44, 4}, {45, 0}, {46, 5}, {54, 5}, {55, 0}};
  for (const Case& c : cases) EXPECT_EQ(menuItemAt(c.col), c.item) << c.col;
}

TEST_F(MenuBar, Keys) {
  struct Case {
    int menu;
    std::string script;
    int start, selection;
  };
  const Case cases[] = {
      {14, "<Enter>", 1, 1},
      {14, "<Right><Enter>", 1, 2},
      {14, "<Left><Enter>", 1, 5},           // wraps at both ends
      {14, "<Right><Enter>", 5, 1},
      {14, "g", 1, 3},                        // hot letters, typed in either case
      {14, "D", 1, 4},
      {14, "z<Right><Enter>", 1, 2},          // a letter no item starts with does nothing
      {2, "s", 3, 1},                        // the first of two items with the same letter
      {14, "<F3>", 1, 3},
      {14, "<F5><Left><Enter>", 1, 4},        // the last item's number key only highlights it
      {14, "<F6><Enter>", 2, 2},              // beyond the count: nothing
      {14, "<F10>", 2, 0},
      {14, "<Esc>", 2, 0},
      {14, "<RClick 10 10>", 2, 0},           // a right click leaves the menu
      {14, "<Click 22 20>", 1, 2},
      {14, "<Click 22 50>", 1, 5},
      {14, "<Click 22 60><Click 5 5><Enter>", 3, 3},
      {14, "<Enter>", 9, 4},                  // a start outside 1..count wraps
      {14, "<Enter>", 0, 5},
      {4, "", 3, 0},                         // a menu without items returns at once
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.menu, c.script, c.start), c.selection) << c.menu << " " << c.script << " from " << c.start;
  }
}

TEST_F(MenuBar, GlobalShortcutsReachTheirHandlers) {
  std::vector<std::string> calls;
  MenuBarHooks& h = menuBarHooks;
  h.saveDocument = [&](int m) { calls.push_back("save " + std::to_string(m)); };
  h.printerControl = [&](int k) {
    calls.push_back("printer " + std::string(1, key::letterOfAlt(k)));
    return true;
  };
  h.commandFiles = [&] { calls.push_back("command files"); };
  h.dosShell = [&] { calls.push_back("dos"); };
  h.documentKey = [&](int k) { calls.push_back("doc " + std::to_string(k)); };
  EXPECT_EQ(run(14, "<F9><A-s><A-p><A-f><A-l><A-c><A-u><A-d><PgDn><Esc>"), 0);
  const std::vector<std::string> expected = {"save 14",    "save 14",    "printer P",     "printer F", "printer L",
                                             "printer C", "command files", "dos"};
  EXPECT_EQ(calls, expected);  // PgDn is no key outside a document menu

  calls.clear();
  EXPECT_EQ(run(1, "<PgDn><Up><C-PgUp><Tab> <A-e><A-v><Home><Esc>"), 0);
  const std::vector<std::string> doc = {"doc -81", "doc -72", "doc -132", "doc 9", "doc 32", "doc -18", "doc -47",
                                        "doc -71"};
  EXPECT_EQ(calls, doc);
}

TEST_F(MenuBar, UnregisteredHandlersDoNothingVisible) {
  start("<F9><A-p><A-u><A-d><PgDn><Click 10 80><Click 10 40><Esc>");
  loadMenu(1);
  drawMenu(1);
  const auto before = snapshot();
  int selection = 1;
  runMenu(1, selection);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(MenuBar, WorkAreaClicksInDocumentMode) {
  std::vector<int> keys, jumps;
  bool single = false;
  MenuBarHooks& h = menuBarHooks;
  h.documentKey = [&](int k) { keys.push_back(k); };
  h.workAreaJump = [&](int label) { jumps.push_back(label); };
  h.labelCount = [] { return 24; };
  h.singleLabelView = [&] { return single; };
  const std::string clicks = "<Click 2 80><Click 3 80><Click 17 80><Click 18 80><Click 4 80><Click 10 80>"
                             "<Click 16 80><Click 10 40><Click 2 40><Esc>";
  EXPECT_EQ(run(1, clicks), 0);
  const std::vector<int> listKeys = {key::kCtrlPgUp, key::kUp, key::kDown, key::kCtrlPgDn, key::altLetter('E')};
  EXPECT_EQ(keys, listKeys);
  const std::vector<int> expectedJumps = {1, 13, 24};  // (row - 4) * 24 / 12 + 1, at most 24
  EXPECT_EQ(jumps, expectedJumps);

  keys.clear();
  single = true;
  EXPECT_EQ(run(1, "<Click 3 80><Click 17 80><Esc>"), 0);
  const std::vector<int> singleKeys = {key::kPgUp, key::kPgDn};
  EXPECT_EQ(keys, singleKeys);

  // Outside document mode the work area is not the menu's business.
  keys.clear();
  jumps.clear();
  EXPECT_EQ(run(14, "<Click 10 40><Click 10 80><Esc>"), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(jumps.empty());
}

TEST_F(MenuBar, TheScreenBehindAMenuGetsItsKeysAndClicks) {
  // Outside document mode the bar offers what it does not use itself to the
  // screen it runs over, before the global shortcuts; a key it takes is not
  // a shortcut any more.
  std::vector<std::string> calls;
  MenuBarHooks& h = menuBarHooks;
  h.screenInput = [&](int m, int k, int row, int col) {
    calls.push_back(std::to_string(m) + ":" + std::to_string(k) + "@" + std::to_string(row) + "," +
                    std::to_string(col));
    return k != key::kF9;
  };
  h.saveDocument = [&](int m) { calls.push_back("save " + std::to_string(m)); };
  h.documentKey = [&](int k) { calls.push_back("doc " + std::to_string(k)); };
  EXPECT_EQ(run(14, "<Down><PgUp><Click 9 20><F9><Right>g"), 3);
  const std::vector<std::string> expected = {"14:-80@0,0", "14:-73@0,0", "14:0@9,20", "14:-67@0,0", "save 14"};
  EXPECT_EQ(calls, expected);  // Right and the hot letter stay the bar's

  // A document menu keeps its own keys.
  calls.clear();
  EXPECT_EQ(run(1, "<Down><Esc>"), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"doc -80"});
}

TEST_F(MenuBar, TheCallerCanGiveTheHelpContext) {
  std::vector<int> contexts;
  menuBarHooks.saveDocument = [&](int) { contexts.push_back(screen.helpContext); };
  start("<F9><Esc>");
  int selection = 1;
  runMenu(14, selection, 165);
  start("<F9><Esc>");
  runMenu(22, selection, 166);
  EXPECT_EQ(contexts, (std::vector<int>{165, 166}));
}

TEST_F(MenuBar, HelpContextTitleLetterAndFirstRun) {
  std::vector<int> contexts;
  menuBarHooks.saveDocument = [&](int) { contexts.push_back(screen.helpContext); };
  run(22, "<F9><Esc>");
  run(14, "<F9><Esc>");
  EXPECT_EQ(contexts, (std::vector<int>{115, 1}));

  menuBarHooks.layoutKindLetter = [] { return 'E'; };
  start("<Esc>");
  int selection = 1;
  runMenu(6, selection);
  EXPECT_EQ(menuBar.form.title, "Print E");
  EXPECT_EQ(test::rowText(20).substr(69, 9), " Print E ");

  static std::vector<int> topics;
  topics.clear();
  config.firstRun = 0;
  start("<Esc>");
  screenHooks.openHelp = [](int topic) { topics.push_back(topic); };
  runMenu(0, selection);
  EXPECT_EQ(config.firstRun, 1);
  start("<Esc><Esc>");
  screenHooks.openHelp = [](int topic) { topics.push_back(topic); };
  runMenu(0, selection);  // only once
  runMenu(14, selection);
  EXPECT_EQ(topics, std::vector<int>{133});

  // Other menus never show it.
  config.firstRun = 0;
  start("<Esc>");
  screenHooks.openHelp = [](int topic) { topics.push_back(topic); };
  runMenu(45, selection);
  EXPECT_EQ(config.firstRun, 0);
}

TEST_F(MenuBar, ShortcutList) {
  std::vector<int> sent;
  menuBarHooks.printerControl = [&](int k) {
    sent.push_back(k);
    return false;
  };
  start("<A-k><Screen><Down><Down><Enter><Esc>", true);
  loadMenu(14);
  drawMenu(1);
  const auto before = snapshot();
  int selection = 1;
  runMenu(14, selection);
  EXPECT_EQ(sent, std::vector<int>{key::altLetter('L')});  // the third entry carries out Alt-L
  EXPECT_EQ(snapshot(), before);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 3).find(" Shortcuts "), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 4).find("F9, Alt-S  Save"), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 6).find("Alt-L      Line feed"), std::string::npos);

  // Alt-Q inside the list opens the macro menu (help there shows its topic).
  static std::vector<int> topics;
  topics.clear();
  start("<A-k><A-q><S-F1><Esc><Esc><Esc>");
  screenHooks.openHelp = [](int topic) { topics.push_back(topic); };
  runMenu(14, selection);
  EXPECT_EQ(topics, std::vector<int>{6});
  screenHooks.openHelp = nullptr;
}

}  // namespace
}  // namespace vlr
