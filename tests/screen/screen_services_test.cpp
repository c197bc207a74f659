/*
 * Checks the text screen's services by calling them and then reading back the cells, counters and
 * globals they change. Settings, screen state, macros and hooks are plain globals, so a test
 * writes them directly, and the fixture resets the shared state between tests. Keys and clicks
 * come from a script passed to startHeadless, which must return an empty string before input is
 * read. Typed keys pass through a key-ahead buffer that also receives macro text, which is why key
 * tests depend on read order. Time is a tick counter that only the code under test advances, so
 * durations are compared exactly.
 */
#include "screen/screen_services.h"
#include "screen/windows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/headless.h"
#include "platform/console.h"
#include "platform/video.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

class ScreenServices : public ::testing::Test {
 protected:
  // The old headless session is stopped first, so no leftover script can feed the next test.
  // resetVideo leaves blanks with attribute 7, which tests here use as the mark of an untouched
  // cell.
  void SetUp() override {
    test::stopHeadless();
    resetVideo();
    resetScreenState();
    resetConfiguration();
  }
  // Video is not reset here; the next SetUp does that before a test looks at a cell.
  void TearDown() override {
    test::stopHeadless();
    resetScreenState();
    resetConfiguration();
  }
};

// ---- video writes ----------------------------------------------------------

TEST_F(ScreenServices, FillAndPaint) {
  // Arguments are top, left, bottom, right and attribute, with both ends included: rows 2..3 and
  // columns 3..5. Cells (3,6) and (1,3) lie just outside and must keep attribute 7.
  fillRect(2, 3, 3, 5, 0x1E);
  EXPECT_EQ(cellAt(2, 3), makeCell(' ', 0x1E));
  EXPECT_EQ(cellAt(3, 5), makeCell(' ', 0x1E));
  EXPECT_EQ(cellAt(3, 6), makeCell(' ', 7));
  EXPECT_EQ(cellAt(1, 3), makeCell(' ', 7));
  printAt(2, 3, "xyz", 0x1E);
  // Only the colour changes: 'y' at column 4 survives with 0x70, while 'x' at column 3, left of
  // the rectangle, keeps 0x1E.
  paintAttr(2, 4, 2, 80, 0x70);
  EXPECT_EQ(cellAt(2, 3), makeCell('x', 0x1E));
  EXPECT_EQ(cellAt(2, 4), makeCell('y', 0x70));
  EXPECT_EQ(cellAt(2, 80), makeCell(' ', 0x70));
  // Rectangles reaching past the screen are clipped, never written beyond it.
  fillRect(24, 79, 30, 90, 0x4F);
  EXPECT_EQ(cellAt(25, 80), makeCell(' ', 0x4F));
}

TEST_F(ScreenServices, PrintAttrWritesAtTheCursorWithoutMovingIt) {
  // Column 78 leaves room for three characters, so a, b and c fill columns 78..80 and the rest is
  // dropped.
  locate(5, 78);
  printAttr("abcdef", 0x17);
  EXPECT_EQ(cursorRow(), 5);
  EXPECT_EQ(cursorCol(), 78);
  EXPECT_EQ(cellAt(5, 78), makeCell('a', 0x17));
  EXPECT_EQ(cellAt(5, 80), makeCell('c', 0x17));
  EXPECT_EQ(cellAt(6, 1), makeCell(' ', 7)) << "no wrap to the next row";
}

TEST_F(ScreenServices, AttributeKeptWith255) {
  paintAttr(1, 1, 1, 80, 0x4E);
  // Byte 0x01 must land in its cell as a character instead of acting as a control code, and both
  // cells keep the 0x4E painted before.
  printAt(1, 1, "\xDB\x01", kKeepAttr);
  EXPECT_EQ(cellAt(1, 1), makeCell(0xDB, 0x4E));
  EXPECT_EQ(cellAt(1, 2), makeCell(0x01, 0x4E));
  fillRect(1, 1, 1, 1, kKeepAttr);
  EXPECT_EQ(cellAt(1, 1), makeCell(' ', 0x4E));
  // Painting with the keep value changes nothing, since paintAttr has no character to write.
  paintAttr(1, 1, 1, 2, kKeepAttr);
  EXPECT_EQ(attrAt(1, 2), 0x4E);
}

// One frame style with the bytes expected for its horizontal and vertical sides and its four
// corners.
struct FrameCase {
  int style;
  uint8_t h, v, tl, tr, bl, br;
};

// ScreenServices already derives from testing::Test, so only the parameter interface is added; a
// second Test base would make the class ambiguous.
class Frames : public ScreenServices, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, DrawEachStyle) {
  const FrameCase& f = GetParam();
  // Corners sit at rows 3 and 6, columns 10 and 15. That leaves columns 11..14 for the horizontal
  // sides, rows 4..5 for the vertical ones, and an interior that must stay as it was.
  drawFrame(3, 10, 6, 15, f.style, 0x1F);
  EXPECT_EQ(cellAt(3, 10), makeCell(f.tl, 0x1F));
  EXPECT_EQ(cellAt(3, 15), makeCell(f.tr, 0x1F));
  EXPECT_EQ(cellAt(6, 10), makeCell(f.bl, 0x1F));
  EXPECT_EQ(cellAt(6, 15), makeCell(f.br, 0x1F));
  for (int c = 11; c <= 14; ++c) {
    EXPECT_EQ(cellAt(3, c), makeCell(f.h, 0x1F));
    EXPECT_EQ(cellAt(6, c), makeCell(f.h, 0x1F));
  }
  for (int r = 4; r <= 5; ++r) {
    EXPECT_EQ(cellAt(r, 10), makeCell(f.v, 0x1F));
    EXPECT_EQ(cellAt(r, 15), makeCell(f.v, 0x1F));
    for (int c = 11; c <= 14; ++c) EXPECT_EQ(cellAt(r, c), makeCell(' ', 7)) << "inside untouched";
  }
}

// Styles 1 to 4 select a set of line characters. The last two cases show that a larger style
// number is itself the character used for the whole border.
INSTANTIATE_TEST_SUITE_P(Styles, Frames,
                         ::testing::Values(FrameCase{1, 0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9},
                                           FrameCase{2, 0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},
                                           FrameCase{3, 0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE},
                                           FrameCase{4, 0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD},
                                           FrameCase{0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},
                                           FrameCase{'*', '*', '*', '*', '*', '*', '*'}));

TEST_F(ScreenServices, StyleZeroDrawsNothing) {
  // The frame covers the screen's full edge, so a stray write shows up wherever it lands. ASSERT
  // ends the test at the first wrong cell instead of reporting up to 2000.
  drawFrame(1, 1, 25, 80, 0, 0x1F);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(cellAt(r, c), makeCell(' ', 7));
}

TEST_F(ScreenServices, SaveAndRestoreRoundTrip) {
  // Every cell gets a different character and attribute pair, so a cell restored to the wrong
  // place is noticed. The largest character value, 25 * 7 + 80 = 255, still fits a byte.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cellAt(r, c) = makeCell(static_cast<uint8_t>(r * 7 + c), static_cast<uint8_t>(r + c));
  std::vector<uint16_t> before(video.cells, video.cells + 25 * 80);
  std::vector<uint16_t> saved;
  // Rows 4..9 and columns 20..60 make 6 rows of 41 cells, so index 41 is the first cell of the
  // second row.
  saveRect(saved, 4, 20, 9, 60);
  ASSERT_EQ(saved.size(), 6u * 41u);
  EXPECT_EQ(saved[0], cellAt(4, 20));
  EXPECT_EQ(saved[41], cellAt(5, 20)) << "row by row";
  fillRect(4, 20, 9, 60, 0x70);
  drawFrame(4, 20, 9, 60, 2, 0x70);
  restoreRect(saved, 4, 20, 9, 60);
  // The whole screen is compared, not just the rectangle, so a write outside its edges fails too.
  EXPECT_EQ(std::vector<uint16_t>(video.cells, video.cells + 25 * 80), before);
}

TEST_F(ScreenServices, InsertCursorShapes) {
  EXPECT_FALSE(screen.insertState);
  // True flips the insert state before the cursor is shaped, so two identical calls end in
  // opposite states.
  setInsertCursor(true);  // insert on: the thin underline
  EXPECT_TRUE(screen.insertState);
  EXPECT_FALSE(video.cursorBlock);
  setInsertCursor(true);  // off: the half block
  EXPECT_FALSE(screen.insertState);
  EXPECT_TRUE(video.cursorBlock);
  setInsertCursor(false);  // only sets the shape of the state there is
  EXPECT_FALSE(screen.insertState);
  EXPECT_TRUE(video.cursorBlock);
}

TEST_F(ScreenServices, StatusLinePaddedInItsColour) {
  config.colours[kColStatusLine] = 0x3F;
  // The cursor is parked away from row 25 to show that writing the status line leaves it alone.
  locate(7, 7);
  showStatus("Ready");
  EXPECT_EQ(test::rowText(25), "Ready" + std::string(75, ' '));
  EXPECT_EQ(attrAt(25, 80), 0x3F);
  EXPECT_EQ(cursorRow(), 7);
  clearStatus();
  EXPECT_EQ(test::rowText(25), std::string(80, ' '));
}

// ---- keys ------------------------------------------------------------------

TEST_F(ScreenServices, CaretRuleInTheKeyAheadBuffer) {
  struct Case {
    const char* ahead;
    std::vector<int> keys;
  } cases[] = {
      {"ab", {'a', 'b'}},
      {"^M", {13}},
      {"^[", {27}},
      {"x^My", {'x', 13, 'y'}},
      {"^^", {30}},
      {"^", {0}},  // a lone caret at the end gives nothing
  };
  for (const Case& c : cases) {
    // A caret and the character after it become one key, the character's code minus 64: M is 77
    // and gives 13, [ is 91 and gives 27. The loop runs until the buffer is empty, so it also
    // proves that a lone caret is consumed.
    screen.keyAhead = c.ahead;
    std::vector<int> got;
    while (!screen.keyAhead.empty()) got.push_back(getKey());
    EXPECT_EQ(got, c.keys) << c.ahead;
  }
}

TEST_F(ScreenServices, KeyAheadComesBeforeTheKeyboard) {
  ASSERT_EQ(test::startHeadless("k"), "");
  screen.keyAhead = "^M";
  EXPECT_TRUE(keyWaiting());
  // Peeking decodes the caret pair without removing it, so getKey returns the same 13 next. Only
  // then does the scripted k come into view.
  EXPECT_EQ(peekKey(), 13);
  EXPECT_EQ(getKey(), 13);
  EXPECT_EQ(peekKey(), 'k');
  EXPECT_EQ(getKeyUpper(), 'K');
}

TEST_F(ScreenServices, AltDigitsDeliverMacros) {
  ASSERT_EQ(test::startHeadless("<A-0>z<A-9><A-5>"), "");
  config.macros[0] = "Hi^M";
  config.macros[9] = "ten";
  config.macros[5] = "";
  // The Alt key itself is returned first and its macro text then follows from the key-ahead
  // buffer. Three reads leave "^M" behind, which is delivered as 13 before the scripted z.
  EXPECT_EQ(test::readKeys(3), (std::vector<int>{key::kAlt0, 'H', 'i'}));
  EXPECT_TRUE(altHeld() == false);
  EXPECT_EQ(getKey(), 13);
  EXPECT_EQ(getKey(), 'z');
  EXPECT_EQ(test::readKeys(4), (std::vector<int>{key::altDigit(9), 't', 'e', 'n'}));
  // An empty macro adds nothing, so the Alt key arrives alone and the buffer stays empty.
  EXPECT_EQ(test::readKeys(1), (std::vector<int>{key::altDigit(5)}));
  EXPECT_TRUE(screen.keyAhead.empty());
}

TEST_F(ScreenServices, AltKeyReportsTheAltFlag) {
  ASSERT_EQ(test::startHeadless("<A-x>x"), "");
  EXPECT_EQ(test::readKeys(1), std::vector<int>{key::altLetter('x')});
  // The flag describes the key read last: it is set after Alt-X and cleared by the plain x that
  // follows.
  EXPECT_TRUE(altHeld());
  EXPECT_EQ(test::readKeys(1), std::vector<int>{'x'});
  EXPECT_FALSE(altHeld());
}

TEST_F(ScreenServices, NoMacrosWhereTheyAreOff) {
  ASSERT_EQ(test::startHeadless("<A-0><A-Q>"), "");
  // With macros off, Alt-0 is not expanded and Alt-Q opens no menu; both reach the caller as
  // ordinary keys.
  screen.macrosEnabled = false;
  config.macros[0] = "abc";
  EXPECT_EQ(test::readKeys(2), (std::vector<int>{key::kAlt0, key::altLetter('Q')}));
}

// The help hooks here are lambdas without captures, which can reach only static storage, so they
// report through these variables.
int helpTopic = 0;
int contextDuringMenu = 0;

TEST_F(ScreenServices, HelpKeysOpenHelpAndReturnNothing) {
  ASSERT_EQ(test::startHeadless("<S-F1><A-F1>x"), "");
  screen.helpContext = 42;
  std::vector<int> topics;
  static std::vector<int>* seen;
  // The pointer is set on each run because a static initialiser would run once and keep the
  // address of an earlier vector.
  seen = &topics;
  screenHooks.openHelp = [](int topic) {
    seen->push_back(topic);
    EXPECT_TRUE(screen.helpShowing);
  };
  // One read handles both help keys and goes on until x arrives. Shift-F1 asks for the current
  // context, 42, and Alt-F1 for topic 1.
  EXPECT_EQ(test::readKeys(1), std::vector<int>{'x'});
  EXPECT_EQ(topics, (std::vector<int>{42, 1}));
  EXPECT_FALSE(screen.helpShowing);
}

TEST_F(ScreenServices, HelpKeyInsideHelpGivesTheAttentionSignal) {
  ASSERT_EQ(test::startHeadless("<S-F1>x"), "");
  screen.helpShowing = true;
  screenHooks.openHelp = [](int) { ADD_FAILURE() << "help opened inside help"; };
  // The signal is silent when sound is 0, so it is switched on here to make the bell count prove
  // that the signal was given.
  config.sound = -1;
  int bells = bellsRung();
  EXPECT_EQ(test::readKeys(1), std::vector<int>{'x'});
  EXPECT_EQ(bellsRung(), bells + 1);
}

TEST_F(ScreenServices, AltQOpensTheMacroMenuUnlessForbidden) {
  // The menu is left with Enter on macro 1; help asked for inside it shows
  // the macro menu's topic.
  ASSERT_EQ(test::startHeadless("<A-Q><S-F1><Enter>a<A-Q>b"), "");
  resetWindows();
  config.macros[0] = "m";
  screen.helpContext = 9;
  contextDuringMenu = 0;
  screenHooks.openHelp = [](int topic) { contextDuringMenu = topic; };
  locate(10, 20);
  // Enter picks macro 1, which is stored at index 0, so its text m comes before the scripted a.
  // While the menu is open its topic 6 stands in for context 9, and context and cursor are put
  // back afterwards.
  EXPECT_EQ(test::readKeys(2), (std::vector<int>{'m', 'a'}));
  EXPECT_EQ(contextDuringMenu, 6);
  EXPECT_EQ(screen.helpContext, 9);
  EXPECT_EQ(cursorRow(), 10);
  EXPECT_EQ(cursorCol(), 20);
  screen.macroMenuForbidden = true;
  EXPECT_EQ(test::readKeys(2), (std::vector<int>{key::altLetter('Q'), 'b'}));
  screenHooks.openHelp = nullptr;
}

TEST_F(ScreenServices, FlushEmptiesBothBuffers) {
  ASSERT_EQ(test::startHeadless("a"), "");
  EXPECT_TRUE(biosKeyWaiting());  // "a" reaches the keyboard buffer
  screen.keyAhead = "xyz";
  // Text is waiting in both buffers at this point, so a flush that clears just one of them fails a
  // check below.
  flushKeys();
  EXPECT_TRUE(screen.keyAhead.empty());
  EXPECT_EQ(biosPeekKey(), 0);
}

// ---- mouse -----------------------------------------------------------------

TEST_F(ScreenServices, RightClickMeansEscape) {
  ASSERT_EQ(test::startHeadless("<RClick 10 10>"), "");
  ASSERT_TRUE(mouseInit());
  int buttons, clicked, col, row;
  // The press is only remembered in rightButtonHeld; the Esc is queued when a later poll sees the
  // release. The caller never sees a right-button click, and a further poll must not queue a
  // second Esc.
  pollMouse(buttons, clicked, col, row);  // held: nothing reported
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(screen.rightButtonHeld);
  pollMouse(buttons, clicked, col, row);  // released: Esc
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(getKey(), 27);
  pollMouse(buttons, clicked, col, row);
  EXPECT_FALSE(keyWaiting());
}

TEST_F(ScreenServices, HelpHintClickOpensHelp) {
  // The hint answers on columns 65..77 of row 1, so the cases test both edges from inside and
  // outside.
  struct Case {
    int col;
    bool help;
  } cases[] = {{64, false}, {65, true}, {77, true}, {78, false}};
  for (const Case& c : cases) {
    std::string script = "<Click 1 " + std::to_string(c.col) + ">";
    ASSERT_EQ(test::startHeadless(script), "");
    ASSERT_TRUE(mouseInit());
    helpTopic = 0;
    screen.helpContext = 17;
    screenHooks.openHelp = [](int topic) { helpTopic = topic; };
    int buttons, clicked, col, row;
    pollMouse(buttons, clicked, col, row);
    EXPECT_EQ(helpTopic, c.help ? 17 : 0) << c.col;
    // A click that opens help is used up and reported as 0; otherwise the caller receives it as
    // button 1.
    EXPECT_EQ(clicked, c.help ? 0 : 1) << c.col;
  }
}

TEST_F(ScreenServices, NoMouseReportsNothing) {
  screen.mousePresent = false;
  // The nonzero start values show that the poll writes its results even when there is no mouse.
  int buttons = 9, clicked = 9, col = 9, row = 9;
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(clicked, 0);
  mouseShow();
  EXPECT_EQ(video.mouseShowCount, -1);
}

TEST_F(ScreenServices, MouseInitSetsTheTextPointerAtTheTopLeft) {
  ASSERT_EQ(test::startHeadless(""), "");
  ASSERT_TRUE(mouseInit());
  EXPECT_TRUE(video.textPointer);
  EXPECT_EQ(video.mouseRow, 1);
  EXPECT_EQ(video.mouseCol, 1);
  mouseShow();
  // The counter starts at -1, hidden, and the pointer shows at 0. Hides do accumulate: two of them
  // lead to -2, so two shows are then needed to bring it back.
  EXPECT_EQ(video.mouseShowCount, 0);
  mouseShow();
  EXPECT_EQ(video.mouseShowCount, 0) << "the driver's counter stops at shown";
  mouseHide();
  mouseHide();
  EXPECT_EQ(video.mouseShowCount, -2);
  // Positions are given as x, then y, at 8 units per cell counted from 0, so 79 * 8 becomes column
  // 80 and 24 * 8 becomes row 25.
  mouseMoveTo(79 * 8, 24 * 8);
  int buttons, clicked, col, row;
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(col, 80);
  EXPECT_EQ(row, 25);
}

// ---- sound and time --------------------------------------------------------

TEST_F(ScreenServices, DelayTicksWaitsOnlyForPositiveCounts) {
  // Zero and negative counts must return without a wait, not be taken as a huge unsigned number.
  for (int n : {0, -1, -100}) {
    uint32_t t = tickCount();
    delayTicks(n);
    EXPECT_EQ(tickCount(), t) << n;
  }
  uint32_t t = tickCount();
  delayTicks(7);
  EXPECT_EQ(tickCount(), t + 7);
}

TEST_F(ScreenServices, SoundEffectsRingOnceAndTakeTheirTime) {
  // Total ticks: the one before the first note plus the notes.
  const int ticks[11] = {0, 6, 6, 6, 6, 6, 5, 11, 9, 7, 8};
  // The range runs one past each end: numbers 0 and 11 must neither ring nor take time. The table
  // has no entry 11, so the check on n below also guards the lookup.
  for (int n = 0; n <= 11; ++n) {
    int bells = bellsRung();
    uint32_t t = tickCount();
    playSound(n);
    int expected = (n >= 1 && n <= 10) ? ticks[n] : 0;
    EXPECT_EQ(static_cast<int>(tickCount() - t), expected) << n;
    EXPECT_EQ(bellsRung(), bells + (expected ? 1 : 0)) << n;
  }
}

TEST_F(ScreenServices, SilentAttentionFlashesTheStatusLine) {
  config.sound = 0;
  showStatus("status");
  // Half the line gets another colour, so a flash that restored the row with a single attribute
  // would fail the comparison.
  paintAttr(25, 40, 25, 80, 0x1E);
  // Row 25 starts at cell 24 * 80 = 1920 of the row-by-row screen.
  std::vector<uint16_t> before(video.cells + 24 * 80, video.cells + 25 * 80);
  int bells = bellsRung();
  uint32_t t = tickCount();
  attention();
  EXPECT_EQ(bellsRung(), bells);
  EXPECT_EQ(tickCount() - t, 6u);
  EXPECT_EQ(std::vector<uint16_t>(video.cells + 24 * 80, video.cells + 25 * 80), before);
}

TEST_F(ScreenServices, SoundAttentionPlaysEffectSix) {
  config.sound = -1;
  int bells = bellsRung();
  uint32_t t = tickCount();
  attention();
  EXPECT_EQ(bellsRung(), bells + 1);
  // Five ticks is the length of effect 6 in the table above, which tells it apart from the other
  // effects.
  EXPECT_EQ(tickCount() - t, 5u);
}

// ---- sorting ---------------------------------------------------------------

TEST_F(ScreenServices, SortStringArrayOrderRules) {
  struct Case {
    std::vector<std::string> in;
    int count;
    bool descending;
    std::vector<std::string> out;
  } cases[] = {
      {{"PCL", "EPSON", "TEXT", "DIABLO"}, 4, false, {"DIABLO", "EPSON", "PCL", "TEXT"}},
      {{"PCL", "EPSON", "TEXT", "DIABLO"}, 4, true, {"TEXT", "PCL", "EPSON", "DIABLO"}},
      // A prefix comes first (last when descending).
      {{"ABCD", "AB", "ABC", "A"}, 4, false, {"A", "AB", "ABC", "ABCD"}},
      {{"ABCD", "AB", "ABC", "A"}, 4, true, {"ABCD", "ABC", "AB", "A"}},
      // Bytes compare unsigned: 0x82 after 'z'; upper case before lower.
      {{"\x82t\x82", "zebra", "Zebra", "apple"}, 4, false, {"Zebra", "apple", "zebra", "\x82t\x82"}},
      // Only the first count entries move.
      {{"d", "c", "b", "a"}, 2, false, {"c", "d", "b", "a"}},
      {{"same", "same", "", "same"}, 4, false, {"", "same", "same", "same"}},
      {{"x"}, 1, false, {"x"}},
      {{"b", "a"}, 0, false, {"b", "a"}},
  };
  for (Case& c : cases) {
    // The sort works in place on the first count entries, so the input vector is compared with the
    // expected one afterwards.
    sortStringArray(c.in, c.count, c.descending);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST_F(ScreenServices, SortManyEntries) {
  std::vector<std::string> v;
  // 7919 shares no factor with 1000, so the 500 numbers are distinct and well scattered. They are
  // unpadded text, so the order is by characters: "10" comes before "9".
  for (int i = 0; i < 500; ++i) v.push_back(std::to_string((i * 7919) % 1000));
  sortStringArray(v, static_cast<int>(v.size()), false);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  sortStringArray(v, static_cast<int>(v.size()), true);
  // Descending order is checked by reading the vector backwards, where it must ascend. This second
  // sort starts from fully ascending input, the exact reverse of its result.
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

}  // namespace
}  // namespace vlr
