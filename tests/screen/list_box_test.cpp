/*
 * Runs the list selector in a window with scripted keys and clicks and checks the chosen entry,
 * the ending key and the cells drawn. Entries run down one column before the next begins, and the
 * page scrolls by whole columns. Both the current entry and the key go in and come back: a key of
 * -1 on entry changes how the call starts, and on return the key tells what ended it. The first
 * visible entry stays in listBox between calls, so the table tests that scroll reset it for each
 * case.
 */
#include "screen/list_box.h"

#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

// Padding to two digits keeps up to 99 entries at eight characters. With a gap of 2 the second
// column then starts 10 further right, at 17 when the first is at 7.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> e;
  for (int i = 1; i <= n; ++i) e.push_back("Entry " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return e;
}

constexpr int kAttr = 0x17;

class ListBox : public WidgetTest {
 protected:
  // A window at row 3, col 5 (frame 3..15 x 5..43) with the given bars; the
  // list starts at row 4, col 7.
  int openList(int decoration) {
    WindowRecord r;
    r.row = 3;
    r.col = 5;
    r.width = 40;
    r.height = 13;
    r.frame = -1;
    r.bodyAttr = kAttr;
    r.decoration = decoration;
    return openWindow(r);
  }
  int run(const std::vector<std::string>& entries, const std::string& script, int& current, int mode = kListNormal,
          int rows = 9, int columns = 2, int keyIn = 0, int decoration = 2) {
    start(script);
    // The window of an earlier run is still open, as run does not close its own, so it is cleared
    // away before a new one is opened.
    resetWindows();
    int h = openList(decoration);
    // Goes in as keyIn and comes back as the key that ended the selection.
    int key = keyIn;
    selectFromList(entries, h, 4, 7, static_cast<int>(entries.size()), current, mode, key, rows, columns, 2, kAttr);
    return key;
  }
  // Columns count from 1, the row string from 0.
  static std::string cell(int row, int col, int width = 8) { return test::rowText(row).substr(col - 1, width); }
};

TEST_F(ListBox, TwentyFiveEntriesInTwoColumnsScrollByOneColumn) {
  int current = 18;
  EXPECT_EQ(run(numbered(25), "<Enter>", current), key::kEnter);
  // First page: 1..9 in col 7, 10..18 in col 17.
  EXPECT_EQ(cell(4, 7), "Entry 01");
  EXPECT_EQ(cell(12, 7), "Entry 09");
  EXPECT_EQ(cell(12, 17), "Entry 18");
  EXPECT_EQ(current, 18);

  // The page holds 9 x 2 = 18 entries, so Down to 19 leaves it. It moves on by one column of nine:
  // it now starts at 10, and 19 heads the second column.
  current = 18;
  EXPECT_EQ(run(numbered(25), "<Down><Enter>", current), key::kEnter);
  EXPECT_EQ(current, 19);
  EXPECT_EQ(listBox.firstVisible, 10);
  EXPECT_EQ(cell(4, 7), "Entry 10");
  EXPECT_EQ(cell(12, 7), "Entry 18");
  EXPECT_EQ(cell(4, 17), "Entry 19");
  // Entry 25 is six rows below 19, on row 10, and the rest of the column is blanked.
  EXPECT_EQ(cell(10, 17), "Entry 25");
  EXPECT_EQ(cell(11, 17), "        ");
  // Mode 0 draws the chosen entry normally again at the end.
  EXPECT_EQ(attrAt(4, 17), kAttr);

  // Back above the page: one column back.
  current = 19;
  // Puts the list on its second page by hand, so that Home has to scroll back.
  listBox.firstVisible = 10;
  EXPECT_EQ(run(numbered(25), "<Home><Enter>", current), key::kEnter);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(listBox.firstVisible, 1);
  EXPECT_EQ(cell(4, 7), "Entry 01");
}

TEST_F(ListBox, MovementKeys) {
  struct Case {
    const char* script;
    int count, rows, columns, start, expected;
  };
  // A page is rows times columns, so with 9 x 2 PgDn goes from 3 to 21 and PgUp from 20 to 2.
  // PgDn, Up and Down stop at the ends of the list. Left and Right move by one column of 9 and
  // stay put when the target is outside the list.
  const Case cases[] = {
      {"<End><Enter>", 5, 5, 1, 1, 5},
      {"<PgDn><PgDn><Enter>", 5, 5, 1, 2, 5},   // limited to the last entry
      {"<PgUp><Enter>", 25, 9, 2, 20, 2},
      {"<PgDn><Enter>", 25, 9, 2, 3, 21},
      {"<Home><Up><Enter>", 5, 5, 1, 4, 1},
      {"<Down><Down><Enter>", 5, 5, 1, 4, 5},
      {"<Right><Enter>", 25, 9, 2, 3, 12},
      {"<Right><Enter>", 25, 9, 2, 20, 20},   // 29 is past the end
      {"<Left><Enter>", 25, 9, 2, 12, 3},
      {"<Left><Enter>", 25, 9, 2, 3, 3},
      {"<Enter>", 5, 5, 1, 9, 5},              // a start beyond the end is limited
  };
  for (const Case& c : cases) {
    resetListBoxState();
    int current = c.start;
    EXPECT_EQ(run(numbered(c.count), c.script, current, kListNormal, c.rows, c.columns), key::kEnter) << c.script;
    EXPECT_EQ(current, c.expected) << c.script << " from " << c.start;
  }
}

TEST_F(ListBox, TypeAheadByFirstNonBlankCharacter) {
  const std::vector<std::string> fruit = {"Apple  ", "Banana ", " cherry", "Avocado", "berry  ", "7 Up   "};
  struct Case {
    const char* script;
    int start, expected;
  };
  // The search starts behind the current entry, wraps round and ignores case: from 1, a finds
  // Avocado at 4 and a second a comes back to Apple. Leading blanks are skipped, so " cherry"
  // answers to c. Without a match, as with m, the selection stays.
  const Case cases[] = {
      {"a<Enter>", 1, 4}, {"aa<Enter>", 1, 1}, {"b<Enter>", 1, 2}, {"B<Enter>", 2, 5},
      {"c<Enter>", 1, 3}, {"m<Enter>", 2, 2},  {"7<Enter>", 1, 6}, {"b<Enter>", 5, 2},
  };
  for (const Case& c : cases) {
    int current = c.start;
    EXPECT_EQ(run(fruit, c.script, current, kListNormal, 6, 1), key::kEnter) << c.script;
    EXPECT_EQ(current, c.expected) << c.script << " from " << c.start;
  }
}

TEST_F(ListBox, EndingKeys) {
  struct Case {
    const char* script;
    int mode, key, current;
  };
  // Esc does not take a move back: after Down and Esc current is 2. A caller has to tell a cancel
  // by the key, not by the entry.
  const Case cases[] = {
      {"<Down><Esc>", kListNormal, key::kEsc, 2},
      {"<Tab>", kListNormal, key::kTab, 1},
      {"<S-Tab>", kListNormal, key::kShiftTab, 1},
      {" <Down><Enter>", kListNormal, key::kEnter, 2},  // Space ends only in mode 4
      {"<Down> ", kListSpaceEnds, key::kSpace, 2},
      {"<RClick 8 20>", kListNormal, key::kEsc, 1},     // a right click is Esc
  };
  for (const Case& c : cases) {
    int current = 1;
    EXPECT_EQ(run(numbered(5), c.script, current, c.mode, 5, 1), c.key) << c.script;
    EXPECT_EQ(current, c.current) << c.script;
  }
}

TEST_F(ListBox, DrawOnlyAndModeFourStart) {
  int current = 3;
  // Key -1 in mode 0 draws the page and returns without waiting for input, so an empty script is
  // enough, and the key stays -1.
  EXPECT_EQ(run(numbered(5), "", current, kListNormal, 5, 1, -1), -1);
  EXPECT_EQ(cell(4, 7), "Entry 01");
  EXPECT_EQ(cell(8, 7), "Entry 05");
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(attrAt(row, 7), kAttr) << "no highlight when only drawing";

  // Mode 4 with key -1 highlights and goes on as if Down had been pressed.
  current = 3;
  EXPECT_EQ(run(numbered(5), "<Enter>", current, kListSpaceEnds, 5, 1, -1), key::kEnter);
  EXPECT_EQ(current, 4);

  // Mode 2 leaves the screen alone at the start.
  start("<Enter>");
  int h = openList(0);
  // Plays the part of a list drawn by the caller. The text differs from entry 1, so a redraw would
  // show.
  printAt(4, 7, "Custom!!", kAttr);
  int key = 0;
  current = 2;
  selectFromList(numbered(5), h, 4, 7, 5, current, kListAlreadyDrawn, key, 5, 1, 2, kAttr);
  EXPECT_EQ(cell(4, 7), "Custom!!");
  // The window was blank here, so the current entry is written from the list even in mode 2, while
  // the other rows are left to the caller.
  EXPECT_EQ(cell(5, 7), "Entry 02");
}

TEST_F(ListBox, HighlightAndThumb) {
  start("<Down><Down><Screen><End><Screen><Enter>", true);
  int h = openList(1);  // vertical bar: frame 3..15 x 5..43, track rows 5..13
  int key = 0, current = 1;
  selectFromList(numbered(5), h, 4, 7, 5, current, kListNormal, key, 5, 1, 2, kAttr);
  auto dumps = screenDumps();
  ASSERT_GE(dumps.size(), 2u);
  const int high = highlightAttribute(kAttr);
  for (int col = 7; col <= 15; ++col) EXPECT_EQ(test::dumpAttr(dumps[0], 6, col), high) << "entry and one blank";
  // The highlight covers eight characters and one blank, columns 7 to 15. The second blank of the
  // gap keeps the normal colour.
  EXPECT_EQ(test::dumpAttr(dumps[0], 6, 16), kAttr);
  EXPECT_EQ(test::dumpAttr(dumps[0], 4, 7), kAttr);
  // Entry 3 of 5: thumb 2 of 4 over a 9-row track from row 5.
  EXPECT_EQ(static_cast<uint8_t>(test::dumpRowCp437(dumps[0], 9)[42]), 0xDB);
  EXPECT_EQ(static_cast<uint8_t>(test::dumpRowCp437(dumps[1], 13)[42]), 0xDB);
  EXPECT_EQ(static_cast<uint8_t>(test::dumpRowCp437(dumps[1], 9)[42]), 0xB0);
}

TEST_F(ListBox, MouseClicks) {
  struct Case {
    const char* name;
    std::string script;
    int mode, key, current;
  };
  // Row 6 in the first column is entry 3, and row 5 in the second is 9 + 2 = 11. A second click
  // after a wait of 9 ticks still counts as Enter; after 16 it just selects, which the Down that
  // follows shows by reaching 4. The bar is on the bottom frame, row 15: its arrow moves one
  // column, 1 + 9 = 10, and its track one page, 1 + 18 = 19. A click outside that ends the list
  // returns key 0.
  const Case cases[] = {
      {"a click selects", "<Click 6 9><Enter>", kListNormal, key::kEnter, 3},
      {"double click is Enter", "<Click 6 9><Click 6 9>", kListNormal, key::kEnter, 3},
      {"double click within 12 ticks", "<Click 6 9><Wait 9><Click 6 9>", kListNormal, key::kEnter, 3},
      {"second click after 16 ticks", "<Click 6 9><Wait 16><Click 6 9><Down><Enter>", kListNormal, key::kEnter, 4},
      {"two slow clicks are not", "<Click 6 9><Wait 20><Click 6 9><Down><Enter>", kListNormal, key::kEnter, 4},
      {"click in the second column", "<Click 5 18><Enter>", kListNormal, key::kEnter, 11},
      {"click in the gap selects nothing", "<Click 5 16><Enter>", kListNormal, key::kEnter, 1},
      {"click outside ends mode 2", "<Click 20 60>", kListAlreadyDrawn, 0, 1},
      {"click outside ends mode 4", "<Down><Click 1 1>", kListSpaceEnds, 0, 2},
      {"click outside does nothing in mode 0", "<Click 20 60><Esc>", kListNormal, key::kEsc, 1},
      {"right arrow of the bar", "<Click 15 42><Enter>", kListNormal, key::kEnter, 10},
      {"track right of the thumb pages", "<Click 15 30><Enter>", kListNormal, key::kEnter, 19},
  };
  for (const Case& c : cases) {
    // A scrolled page left by one case would put other entries under the next case's clicks.
    resetListBoxState();
    int current = 1;
    EXPECT_EQ(run(numbered(25), c.script, current, c.mode), c.key) << c.name;
    EXPECT_EQ(current, c.current) << c.name;
  }
}

TEST_F(ListBox, MacroMenu) {
  config.macros[2] = "hello";
  start("<A-q><Screen><Down><Down><Enter>", true);
  screen.helpContext = 42;
  int topic = 0;
  static int* seen;
  // The lambda captures nothing; it reaches topic through this static pointer.
  seen = &topic;
  screenHooks.openHelp = [](int t) { *seen = t; };
  locate(20, 33);
  const auto before = snapshot();
  // The menu runs inside getKey, and two Downs from macro 0 choose macro 2. Afterwards the screen,
  // the cursor and the help context must be as they were, so the interrupted program notices
  // nothing.
  EXPECT_EQ(getKey(), 0);  // Alt-Q itself gives no key
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(cursorRow(), 20);
  EXPECT_EQ(cursorCol(), 33);
  EXPECT_EQ(screen.helpContext, 42);
  // The chosen macro arrives as typed keys on the reads that follow.
  auto keys = test::readKeys(5);
  EXPECT_EQ(std::string(keys.begin(), keys.end()), "hello");

  auto dumps = screenDumps();
  ASSERT_GE(dumps.size(), 1u);
  const std::string top = test::dumpRowCp437(dumps[0], 4);
  EXPECT_EQ(static_cast<uint8_t>(top[2]), 0xDA);  // window at row 4, column 3
  EXPECT_NE(top.find(" Zuru Vizo "), std::string::npos);
  // Macro n is on row 5 + n, so 2 is on row 7 and 9 on row 14.
  EXPECT_EQ(test::dumpRowCp437(dumps[0], 5).substr(4, 4), "0 - ");
  EXPECT_EQ(test::dumpRowCp437(dumps[0], 7).substr(4, 9), "2 - hello");
  EXPECT_EQ(test::dumpRowCp437(dumps[0], 14).substr(4, 4), "9 - ");

  // Help from inside the menu opens topic 6.
  start("<A-q><S-F1><Esc>");
  screenHooks.openHelp = [](int t) { *seen = t; };
  // Esc leaves the menu without choosing a macro, and the call gives 0 as before.
  EXPECT_EQ(getKey(), 0);
  EXPECT_EQ(topic, 6);
}

}  // namespace
}  // namespace vlr
