// The label editor: the editing rules as tables of (template, label, keys)
// -> (label, cursor), and whole editing runs against a headless console.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "printer_fixture.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/printer_loader.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Turns key script text into the codes that applyEditKey takes, so a rule can be tested without a
// console. A script that does not parse is reported as a test failure, but the function still
// returns the keys of whatever items it was given, because EXPECT does not leave it.
std::vector<int> keysOf(const std::string& script) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  EXPECT_TRUE(parseKeyScript(script, items, error)) << error.message;
  std::vector<int> keys;
  for (const ScriptItem& item : items) {
    // Waits, screen dumps and other items that are no keys are dropped silently, so they have no
    // effect in the rule tests. Scripts that need them go through EditorRun.
    if (item.kind == ScriptItemKind::Key) keys.push_back(item.code);
  }
  return keys;
}

// One row of the table. Lines and columns count from 1, and all lines of a row have the width of
// label[0], which the test takes as the buffer width.
struct RuleCase {
  const char* name;
  std::vector<std::string> fixed;  // empty: template mode, every cell free
  std::vector<std::string> label;
  int startLine, startColumn;
  std::string keys;
  // Insert mode shifts only the field under the cursor. With fixed text at columns 1, 2 and 7,
  // typing Z at column 3 of ##abcd#xyz gives ##Zabc#xyz: the d drops out and the xyz behind the
  // fixed cell stays put.
  bool insert;
  bool lineEdit;
  std::vector<std::string> wantLabel;
  int wantLine, wantColumn;
  bool wantChanged;
};

// Templates use '#' for fixed text so the blanks stand out.
const RuleCase kRuleCases[] = {
    {"no editable cell: nothing typed, cursor stays", {"#####"}, {"#####"}, 1, 3, "xy<Right><Del><BS><Enter>", false, true,
     {"#####"}, 1, 3, false},
    {"overwrite skips fixed text", {"#  # "}, {"#  # "}, 1, 1, "abc", false, false, {"#ab#c"}, 1, 5, true},
    {"last cell keeps the cursor", {"   "}, {"   "}, 1, 1, "abcd", false, false, {"abd"}, 1, 3, true},
    {"insert drops the field's last character, not fixed text", {"##    #   "}, {"##abcd#xyz"}, 1, 3, "Z", true, false,
     {"##Zabc#xyz"}, 1, 4, true},
    {"insert at the field's last cell", {"##    #   "}, {"##abcd#xyz"}, 1, 6, "Z", true, false, {"##abcZ#xyz"}, 1, 8, true},
    {"Ctrl-P Esc stores 27, Ctrl-P Enter stores 13", {}, {"     "}, 1, 1, "<C-P><Esc><C-P><Enter>", false, false,
     {"\x1b\r   "}, 1, 3, true},
    {"Ctrl-E types escape", {}, {"     "}, 1, 1, "<C-E>", false, false, {"\x1b    "}, 1, 2, true},
    {"Del shifts the field left", {"      #  "}, {"abcdef#gh"}, 1, 2, "<Del>", false, false, {"acdef #gh"}, 1, 2, true},
    {"Backspace deletes the previous cell", {"  #   "}, {"ab#cde"}, 1, 4, "<BS>", false, false, {"a #cde"}, 1, 2, true},
    {"Backspace at the first cell does nothing", {"#   "}, {"#abc"}, 1, 2, "<BS>", false, false, {"#abc"}, 1, 2, false},
    {"Ctrl-K blanks to the field end", {"     #  "}, {"abcde#fg"}, 1, 2, "<C-K>", false, false, {"a    #fg"}, 1, 2, true},
    {"Alt-E blanks to the field end", {"     #  "}, {"abcde#fg"}, 1, 3, "<A-E>", false, false, {"ab   #fg"}, 1, 3, true},
    {"Enter goes to the next field", {"   #   ", "       "}, {"   #   ", "       "}, 1, 2, "<Enter>x", false, false,
     {"   #x  ", "       "}, 1, 6, true},
    {"Enter from the last field of a line", {"   #   ", "##     "}, {"   #   ", "##     "}, 1, 5, "<Enter>", false, false,
     {"   #   ", "##     "}, 2, 3, false},
    {"Tab types blanks", {}, {"abcdef"}, 1, 1, "<Tab>", false, false, {"   def"}, 1, 4, true},
    {"Tab inserts in insert mode", {}, {"abcdef"}, 1, 1, "<Tab>", true, false, {"   abc"}, 1, 4, true},
    {"Up and Down keep the column", {"      ", "###   ", "      "}, {"      ", "###   ", "      "}, 1, 2, "<Down>", false,
     false, {"      ", "###   ", "      "}, 2, 4, false},
    {"Down then Up returns near the column", {"      ", "###   ", "      "}, {"      ", "###   ", "      "}, 1, 5,
     "<Down><Down><Up><Up>", false, false, {"      ", "###   ", "      "}, 1, 5, false},
    {"Down skips a line without editable cells", {"    ", "####", "    "}, {"    ", "####", "    "}, 1, 3, "<Down>",
     false, false, {"    ", "####", "    "}, 3, 3, false},
    {"Down stops at the last line", {"    ", "    "}, {"    ", "    "}, 2, 3, "<Down>", false, false, {"    ", "    "}, 2,
     3, false},
    {"Left and Right step over fixed text", {"  ##  "}, {"  ##  "}, 1, 2, "<Right><Left><Left><Left>", false, false,
     {"  ##  "}, 1, 1, false},
    {"Right at the line end goes to the next line", {"   ", "#  "}, {"   ", "#  "}, 1, 3, "<Right>", false, false,
     {"   ", "#  "}, 2, 2, false},
    {"Home goes to the line's first editable cell", {"##    "}, {"##    "}, 1, 5, "<Home>", false, false, {"##    "}, 1,
     3, false},
    {"End goes behind the field's text", {"        #  "}, {"ab cd   #  "}, 1, 1, "<End>", false, false, {"ab cd   #  "},
     1, 6, false},
    {"End of a full field stays on its last cell", {"    #  "}, {"abcd#  "}, 1, 1, "<End>", false, false, {"abcd#  "}, 1,
     4, false},
    {"Ctrl-Home and Ctrl-End", {"##  ", "    ", "  ##"}, {"##  ", "    ", "  ##"}, 2, 2, "<C-End>", false, false,
     {"##  ", "    ", "  ##"}, 3, 2, false},
    {"Ctrl-Home", {"##  ", "    ", "  ##"}, {"##  ", "    ", "  ##"}, 2, 2, "<C-Home>", false, false,
     {"##  ", "    ", "  ##"}, 1, 3, false},
    {"Ctrl-Right goes to the next word", {}, {"ab  cd ef", "gh       "}, 1, 1, "<C-Right>", false, false,
     {"ab  cd ef", "gh       "}, 1, 5, false},
    {"Ctrl-Right crosses lines", {}, {"ab  cd ef", "gh       "}, 1, 8, "<C-Right>", false, false,
     {"ab  cd ef", "gh       "}, 2, 1, false},
    {"Ctrl-Left goes to the word start", {}, {"ab  cd ef"}, 1, 6, "<C-Left><C-Left>", false, false, {"ab  cd ef"}, 1, 1,
     false},
    {"a word ends at fixed text", {"   #   "}, {"abc#def"}, 1, 1, "<C-Right>", false, false, {"abc#def"}, 1, 5, false},
    {"PgDn moves 14 lines, bounded", {}, std::vector<std::string>(20, "    "), 3, 2, "<PgDn><PgDn>", false, false,
     std::vector<std::string>(20, "    "), 20, 2, false},
    {"PgUp is bounded by line 1", {}, std::vector<std::string>(20, "    "), 10, 2, "<PgUp>", false, false,
     std::vector<std::string>(20, "    "), 1, 2, false},
    {"Alt-I, Alt-R and Ctrl-Y do nothing with the template in use", {}, {"aa", "bb", "cc"}, 2, 1, "<A-I><A-R><C-Y>", false,
     false, {"aa", "bb", "cc"}, 2, 1, false},
    {"Alt-I inserts a blank line", {}, {"aa", "bb", "cc"}, 2, 1, "<A-I>", false, true, {"aa", "  ", "bb"}, 2, 1, true},
    {"Ctrl-Y deletes the line", {}, {"aa", "bb", "cc"}, 1, 2, "<C-Y>", false, true, {"bb", "cc", "  "}, 1, 2, true},
    {"Alt-R deletes the line", {}, {"aa", "bb", "cc"}, 3, 1, "<A-R>", false, true, {"aa", "bb", "  "}, 3, 1, true},
    {"Alt-C centres the whole line", {}, {"ab        "}, 1, 4, "<A-C>", false, false, {"    ab    "}, 1, 4, true},
    {"Alt-C centres between fixed text", {"##      # "}, {"##   abc# "}, 1, 3, "<A-C>", false, false, {"## abc  # "}, 1, 3,
     true},
    {"Alt-C on a centred field changes nothing", {}, {"  ab  "}, 1, 1, "<A-C>", false, false, {"  ab  "}, 1, 1, false},
};

class EditRules : public ::testing::TestWithParam<RuleCase> {};

// Runs one table row: builds the buffer, puts the cursor on a usable cell, applies the keys one
// after the other and compares text, cursor and change flag. With the template "#  # " and the
// keys abc, the cursor moves from column 1 to 2, a and b fill columns 2 and 3, c skips the fixed
// column 4 and lands in 5, where the cursor stays.
TEST_P(EditRules, KeysGiveLabelAndCursor) {
  const RuleCase& c = GetParam();
  int width = static_cast<int>(c.label[0].size());
  std::vector<std::string> fixed = c.fixed;
  for (std::string& f : fixed) {
    // The # of the table becomes X in template, label and wanted label alike. If one of them were
    // left out, the fixed cells would differ between the texts. For the same reason a table text
    // cannot hold a real #.
    for (char& ch : f) ch = ch == '#' ? 'X' : ch;
  }
  std::vector<std::string> label = c.label;
  for (size_t i = 0; i < label.size(); ++i) {
    for (size_t k = 0; k < label[i].size(); ++k) {
      if (label[i][k] == '#') label[i][k] = 'X';
    }
  }
  EditBuffer b = makeEditBuffer(label, fixed, static_cast<int>(label.size()), width);
  b.line = c.startLine;
  b.column = c.startColumn;
  b.insertMode = c.insert;
  b.lineEditAllowed = c.lineEdit;
  // The Tab rows depend on this width: one Tab at column 1 overwrites three cells of abcdef and
  // leaves the cursor at column 4.
  b.tabWidth = 3;
  // Must come before the first key, as a row may start on fixed text. Where the template has no
  // free cell at all, the cursor stays where the row put it.
  placeOnEditableCell(b);
  // The return value says that the key belongs to the editor, not that it did something. Keys
  // without effect, such as Ctrl-Y while line edits are not allowed, must return true as well;
  // whether the text changed is told by b.changed.
  for (int k : keysOf(c.keys)) EXPECT_TRUE(applyEditKey(b, k)) << "key " << k;
  std::vector<std::string> want = c.wantLabel;
  for (std::string& w : want) {
    for (char& ch : w) ch = ch == '#' ? 'X' : ch;
  }
  EXPECT_EQ(b.lines, want);
  EXPECT_EQ(b.line, c.wantLine);
  EXPECT_EQ(b.column, c.wantColumn);
  EXPECT_EQ(b.changed, c.wantChanged);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so other characters
// become underscores. Two rows whose names differ only in punctuation would collide, because the
// names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, EditRules, ::testing::ValuesIn(kRuleCases), [](const auto& info) {
  std::string n;
  // The cast is needed because isalnum is undefined for negative values, which a plain char may
  // hold.
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(EditRulesExtended, AddsOneHundredTwentyEightAboveBlank) {
  EditBuffer b = makeEditBuffer({"    "}, {}, 1, 4);
  b.extendedMode = true;
  // A is 0x41 and becomes 0xC1, a is 0x61 and becomes 0xE1. The blank between them stays 0x20, so
  // a gap typed in extended mode is still a gap.
  for (int k : keysOf("A a")) applyEditKey(b, k);
  EXPECT_EQ(b.lines[0], std::string("\xC1 \xE1 "));
}

TEST(EditRulesReadOnly, MovesButNeverChanges) {
  EditBuffer b = makeEditBuffer({"abc", "def"}, {}, 2, 3);
  b.readOnly = true;
  b.lineEditAllowed = true;
  for (int k : keysOf("xy<Del><BS><C-K><C-Y><A-I><A-C><Tab><C-E><C-P>z<Down><Right>")) applyEditKey(b, k);
  EXPECT_EQ(b.lines, (std::vector<std::string>{"abc", "def"}));
  EXPECT_FALSE(b.changed);
  EXPECT_EQ(b.line, 2);
  EXPECT_EQ(b.column, 2);
}

TEST(EditRulesStart, NearestEditableCell) {
  struct Case {
    std::vector<std::string> fixed;
    int line, column, wantLine, wantColumn;
  } cases[] = {
      {{"XX  "}, 1, 1, 1, 3},          // forward first
      {{"  XX", "XXXX"}, 2, 2, 1, 2},  // backward when nothing follows
      {{"XXXX"}, 1, 2, 1, 2},          // none: stays
      {{"    "}, 9, 9, 1, 4},          // clamped into the label
  };
  for (const Case& c : cases) {
    EditBuffer b = makeEditBuffer(c.fixed, c.fixed, static_cast<int>(c.fixed.size()), 4);
    b.line = c.line;
    b.column = c.column;
    placeOnEditableCell(b);
    EXPECT_EQ(b.line, c.wantLine);
    EXPECT_EQ(b.column, c.wantColumn);
  }
}

TEST(TemplateFields, SequencePositionAndInUse) {
  struct Case {
    std::vector<std::string> lines;
    int16_t inUse, sequence;
  } cases[] = {
      {{"      ", "      "}, 0, 0},
      {{"      ", "    @SEQ  "}, -1, 517},
      {{"@SEQ  ", "      ", "x @SEQ"}, -1, 3 * 256 + 3},  // the last line holding it wins
      {{"@SEQ @SEQ"}, -1, 256 + 1},                      // first on its line
      {{"@seq  "}, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(templateInUseOf(c.lines), c.inUse);
    EXPECT_EQ(sequencePositionOf(c.lines), c.sequence);
  }
}

// The template line is two characters long and the label four. They still count as equal, since
// the missing cells are taken as blanks; an x in the fourth cell ends the match.
TEST(TemplateFields, LabelEqualToTemplate) {
  EditBuffer b = makeEditBuffer({"Ab  "}, {"Ab"}, 1, 4);
  EXPECT_TRUE(linesEqualTemplate(b));
  b.lines[0][3] = 'x';
  EXPECT_FALSE(linesEqualTemplate(b));
}

// The box is the label plus a frame of one cell on each side, with at most 15 lines shown. For 5 x
// 30 that makes 7 rows (7 to 13) and 32 columns (25 to 56). The scroll bar of a longer label adds
// no column, as 60 x 74 is as wide as 15 x 74.
TEST(LabelBoxGeometry, CentredInTheWorkArea) {
  struct Case {
    int lineCount, lineWidth;
    LabelBox want;
  } cases[] = {
      {5, 30, {7, 25, 13, 56, 5, false, true}},
      // The widest box keeps clear of the work area's side borders.
      {15, 74, {2, 3, 18, 78, 15, false, true}},
      {60, 74, {2, 3, 18, 78, 15, true, true}},
      {60, 10, {2, 35, 18, 46, 15, true, false}},
      {1, 15, {9, 32, 11, 48, 1, false, false}},
  };
  for (const Case& c : cases) {
    LabelBox box = labelBoxGeometry(c.lineCount, c.lineWidth);
    EXPECT_EQ(box.top, c.want.top) << c.lineCount << "x" << c.lineWidth;
    EXPECT_EQ(box.left, c.want.left);
    EXPECT_EQ(box.bottom, c.want.bottom);
    EXPECT_EQ(box.right, c.want.right);
    EXPECT_EQ(box.shownLines, c.want.shownLines);
    EXPECT_EQ(box.scrollBar, c.want.scrollBar);
    EXPECT_EQ(box.showPosition, c.want.showPosition);
  }
}

// ---- whole editing runs on a headless console ----

class EditorRun : public ::testing::Test {
 protected:
  // The document, editor, windows and loaded printer are shared by the whole program, so each test
  // begins by resetting them. The clock is fixed through VLR_NOW, which the date and time test
  // relies on.
  void SetUp() override {
    resetConfiguration();
    resetDocument();
    resetEditorState();
    resetWindows();
    resetLoadedPrinter();
    // The hook records a message and answers 1 at once instead of waiting for a key. It captures
    // the fixture, so it must not outlive it; TearDown clears it.
    screenHooks.showMessage = [this](int code, int buttons) {
      messages.push_back(code * 1000 + buttons);
      return 1;
    };
    ::setenv("VLR_NOW", "2024-03-15T10:30:00", 1);
  }
  void TearDown() override {
    test::stopHeadless();
    screenHooks.showMessage = nullptr;
    resetDocument();
    resetLoadedPrinter();
  }
  // A document of the given layout whose template is tmpl ('#' = fixed 'X').
  void layout(int lines, int width, std::vector<std::string> tmpl) {
    // The order matters: capacity is worked out from the line count and width, the in-use flag
    // from the fitted template, and the current label is copied from the template last. An empty
    // tmpl is padded to blank lines, which leaves every cell free.
    doc.layout.lineCount = static_cast<int16_t>(lines);
    doc.layout.lineWidth = static_cast<int16_t>(width);
    planCapacity();
    for (std::string& t : tmpl) {
      for (char& ch : t) ch = ch == '#' ? 'X' : ch;
    }
    doc.labelTemplate = tmpl;
    fitLines(doc.labelTemplate, lines, width);
    doc.layout.templateInUse = templateInUseOf(doc.labelTemplate);
    resetLabelToTemplate();
  }
  // Plays the script through the real editor and returns what editLabel returns, true for a
  // changed label. An empty string from startHeadless means that the script was accepted. The text
  // to edit is whatever doc.currentLabel holds at the call.
  bool run(const std::string& script, EditorMode mode = EditorMode::label) {
    EXPECT_EQ(test::startHeadless(script, dumpPath(), true), "");
    mouseInit();
    return editLabel(mode);
  }
  std::string dumpPath() { return ::testing::TempDir() + "label_editor_dump.txt"; }
  // Reads the screens dumped by the last run and then deletes the file, so call it once per run
  // and keep the result; a second call would find no file.
  std::vector<test::Dump> dumps() {
    auto d = test::parseDumps(test::readFileText(dumpPath()), true);
    ::unlink(dumpPath().c_str());
    return d;
  }
  // Each entry is code * 1000 + buttons, so one number shows both the message and its buttons.
  std::vector<int> messages;
};

TEST_F(EditorRun, TypingSkipsFixedTextAndReportsChange) {
  layout(2, 10, {"Name:     ", "##        "});
  EXPECT_TRUE(run("Ann<Enter>Bo<Esc>"));
  EXPECT_EQ(doc.currentLabel[0], "Name:Ann  ");
  EXPECT_EQ(doc.currentLabel[1], "XXBo      ");
  EXPECT_EQ(editor.resultLine, 2);
  // The second line begins with two fixed cells, so Enter lands on column 3 and the two letters of
  // Bo leave the cursor on column 5.
  EXPECT_EQ(editor.resultColumn, 5);
}

// What counts is the text at the end, compared with the template, not whether keys changed
// something on the way. Typing x and taking it back therefore reports no change.
TEST_F(EditorRun, LabelEqualToTemplateIsUnchanged) {
  layout(1, 10, {"Name:     "});
  EXPECT_FALSE(run("x<BS><Esc>"));
  EXPECT_EQ(doc.currentLabel[0], "Name:     ");
  EXPECT_TRUE(run("x<Esc>"));
}

TEST_F(EditorRun, ExtendedModeAddsOneHundredTwentyEightAndShowsPanel) {
  layout(1, 10, {});
  // The first Esc only leaves extended mode; the second ends the editor. That is why c, typed
  // between the two, is stored as it is.
  EXPECT_TRUE(run("<F1><Wait 1><Screen>A B<Esc><Wait 1><Screen>c<Esc>"));
  // The literal is split because a hex escape takes in all hex digits that follow: written
  // together, \xC2c would be read as one escape.
  EXPECT_EQ(doc.currentLabel[0], std::string("\xC1 \xC2") + "c      ");
  auto d = dumps();
  ASSERT_EQ(d.size(), 2u);
  char panel[3];
  std::snprintf(panel, sizeof panel, "%02X", colourOf(kColEditorInverse));
  // Rows 22..24 hold the panel while extended mode is on, and are put back after.
  for (int row = 22; row <= 24; ++row) {
    // The attribute dump has two hex digits per cell, so offset 8 is the fifth column. Rows count
    // from 1 on the screen and from 0 in the dump, hence row - 1.
    EXPECT_EQ(d[0].attrs[row - 1].substr(8, 2), panel) << row;
    EXPECT_NE(d[1].attrs[row - 1].substr(8, 2), panel) << row;
  }
  EXPECT_FALSE(editor.panelShown);
}

TEST_F(EditorRun, CtrlPShowsItsMarkInTheFrameAndStoresTheNextKey) {
  layout(1, 20, {});
  // After Ctrl-P the next key is data: Esc is stored as 27 and Enter as 13 instead of ending the
  // editor or moving on. Only the last Esc, without Ctrl-P before it, ends the run.
  EXPECT_TRUE(run("<C-P><Wait 1><Screen><Esc><Wait 1><Screen><C-P><Enter><Esc>"));
  EXPECT_EQ(doc.currentLabel[0].substr(0, 3), "\x1b\r ");
  auto d = dumps();
  ASSERT_EQ(d.size(), 2u);
  LabelBox box = labelBoxGeometry(1, 20);
  EXPECT_NE(d[0].lines[box.top - 1].find("^P"), std::string::npos);
  EXPECT_EQ(d[1].lines[box.top - 1].find("^P"), std::string::npos);
}

TEST_F(EditorRun, BoxShowsPositionForWideLabels) {
  layout(3, 30, {});
  run("<Down><Right><Right><Wait 1><Screen><Esc>");
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  LabelBox box = labelBoxGeometry(3, 30);
  EXPECT_NE(d[0].lines[box.bottom - 1].find("Line: 2 Pos: 3"), std::string::npos) << d[0].lines[box.bottom - 1];
  EXPECT_EQ(video.cursorRow, box.top + 2);
  EXPECT_EQ(video.cursorCol, box.left + 3);
}

TEST_F(EditorRun, LongLabelScrollsAndShowsScrollBar) {
  layout(20, 10, {});
  doc.currentLabel[19] = "last      ";
  run("<C-End><Wait 1><Screen><Esc>");
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  LabelBox box = labelBoxGeometry(20, 10);
  EXPECT_TRUE(box.scrollBar);
  // Line 20 is the last row of the box; line 6 the first.
  EXPECT_NE(d[0].lines[box.bottom - 2].find("last"), std::string::npos);
  // The bar stands in the right border. The arrows (0x18 up, 0x19 down in code page 437) take the
  // first and last inner rows, and the thumb 0xDB moves on the rows between them, so box.bottom -
  // 2 is its lowest place.
  EXPECT_EQ(charAt(box.top + 1, box.right), 0x18);
  EXPECT_EQ(charAt(box.bottom - 1, box.right), 0x19);
  EXPECT_EQ(charAt(box.bottom - 2, box.right), 0xDB);  // the thumb at the end
}

// The arrows are in reverse video of the attribute byte the box is drawn
// in, also for an editor colour from VLR.CNF that is no byte.
TEST_F(EditorRun, ScrollBarArrowsReverseTheBoxAttribute) {
  // A colour is cut to its low byte first: -2 becomes 0xFE and 0x13A becomes 0x3A. The arrows swap
  // the two halves of that byte and drop the top bit, which means blinking or a bright background
  // in text mode: 0x1E swaps to 0xE1 and ends as 0x61.
  const struct {
    int colour, box, arrows;
  } cases[] = {{0x1E, 0x1E, 0x61}, {0x7F, 0x7F, 0x77}, {-2, 0xFE, 0x6F}, {0x13A, 0x3A, 0x23}};
  const LabelBox box = labelBoxGeometry(20, 10);
  for (const auto& c : cases) {
    drawLabelBoxFor(box, c.colour);
    EXPECT_EQ(attrAt(box.top + 2, box.left + 2), c.box) << c.colour;
    EXPECT_EQ(attrAt(box.top + 1, box.right), c.arrows) << c.colour;
    EXPECT_EQ(attrAt(box.bottom - 1, box.right), c.arrows) << c.colour;
    EXPECT_EQ(attrAt(box.top + 2, box.right), c.box) << c.colour;  // the track
  }
}

TEST_F(EditorRun, TemplateModeRecomputesSequencePosition) {
  layout(3, 12, {});
  doc.templateMode = true;
  EXPECT_TRUE(run("<Down><Right><Right><Right><Right><A-S><Esc>", EditorMode::templateText));
  EXPECT_EQ(doc.currentLabel[1], "    @SEQ    ");
  EXPECT_EQ(doc.layout.sequencePosition, 517);
  EXPECT_EQ(doc.layout.templateInUse, -1);
}

TEST_F(EditorRun, EditTemplateStoresTheTemplateAndKeepsTheLabel) {
  layout(2, 8, {});
  doc.currentLabel = {"label   ", "        "};
  EXPECT_EQ(test::startHeadless("Ab<A-S><Esc>"), "");
  EXPECT_TRUE(editTemplate());
  EXPECT_EQ(doc.labelTemplate, (std::vector<std::string>{"Ab@SEQ  ", "        "}));
  // The template is edited without disturbing the label in hand, so a half-finished label survives
  // a visit to the template.
  EXPECT_EQ(doc.currentLabel, (std::vector<std::string>{"label   ", "        "}));
  EXPECT_EQ(doc.layout.sequencePosition, 256 + 3);
  EXPECT_TRUE(doc.modified);
  EXPECT_FALSE(doc.templateMode);
  // Cleared so that the second visit can show that moving the cursor alone neither returns true
  // nor marks the document as modified.
  doc.modified = false;
  EXPECT_EQ(test::startHeadless("<Right><Esc>"), "");
  EXPECT_FALSE(editTemplate());
  EXPECT_FALSE(doc.modified);
}

TEST_F(EditorRun, TemplateModeFunctionsMenuAndKeywords) {
  layout(2, 20, {});
  // In template mode the keys write the keywords @DATE and @TIME, while in label mode the same
  // keys write the present date and time.
  EXPECT_TRUE(run("<F2><Down><Enter> <A-D> <A-T><Esc>", EditorMode::templateText));
  EXPECT_EQ(doc.currentLabel[0], "@SEQ @DATE @TIME    ");
  EXPECT_EQ(doc.layout.sequencePosition, 256 + 1);
}

TEST_F(EditorRun, TemplateModeAllowsLineEditsOnlyWhileTemplateUnused) {
  layout(3, 4, {});
  doc.currentLabel = {"aa  ", "bb  ", "cc  "};
  EXPECT_TRUE(run("<C-Y><Esc>", EditorMode::templateText));
  EXPECT_EQ(doc.currentLabel, (std::vector<std::string>{"bb  ", "cc  ", "    "}));
  // Set by hand to stand for a template in use. Alt-I and Alt-R on the same line would cancel each
  // other here, so it is the Ctrl-Y after them that would visibly remove "bb" if line edits were
  // still allowed.
  doc.layout.templateInUse = -1;
  run("<A-I><A-R><C-Y><Esc>", EditorMode::templateText);
  EXPECT_EQ(doc.currentLabel, (std::vector<std::string>{"bb  ", "cc  ", "    "}));
}

TEST_F(EditorRun, LabelModeKeysForTemplateOnlyDoNothing) {
  layout(1, 20, {});
  EXPECT_FALSE(run("<A-S><F2><Esc>"));
  EXPECT_EQ(doc.currentLabel[0], std::string(20, ' '));
}

TEST_F(EditorRun, LabelModeDateAndTime) {
  layout(1, 30, {});
  // Time, one blank and date take 8 + 1 + 10 = 19 characters.
  EXPECT_TRUE(run("<A-T> <A-D><Esc>"));
  // Without date names the date is month-day-year.
  EXPECT_EQ(doc.currentLabel[0].substr(0, 19), "10:30:00 03-15-2024");
}

TEST_F(EditorRun, PrinterCommandInsertedInBrackets) {
  ASSERT_EQ(loadPrinterDefinitionImage(test::printerImage({{"*Styles", ""}, {"Bold", "27 69"}, {"Cap^s", "27 70"}})), 0);
  layout(1, 30, {});
  // The label receives the command's name in brackets, not its codes. The third F3 with Enter adds
  // nothing, as the blank behind [Cap^s] in the expected text shows.
  EXPECT_TRUE(run("<F3><Down><Enter>x<F3><End><Enter><F3><Enter><Esc>"));
  EXPECT_EQ(doc.currentLabel[0].substr(0, 15), "[Bold]x[Cap^s] ");
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditorRun, PrinterCommandsNotInTemplateMode) {
  ASSERT_EQ(loadPrinterDefinitionImage(test::printerImage({{"Bold", "27 69"}})), 0);
  layout(1, 10, {});
  EXPECT_FALSE(run("<F3><Enter><Esc>", EditorMode::templateText));
  EXPECT_EQ(doc.currentLabel[0], std::string(10, ' '));
}

TEST_F(EditorRun, ClickMovesToEditableCellsOnly) {
  layout(2, 10, {"####      ", "          "});
  LabelBox box = labelBoxGeometry(2, 10);
  std::string script = "<Click " + std::to_string(box.top + 2) + " " + std::to_string(box.left + 7) + ">a" +
                       "<Click " + std::to_string(box.top + 1) + " " + std::to_string(box.left + 2) + ">b<Esc>";
  EXPECT_TRUE(run(script));
  // The click on fixed text left the cursor behind the "a".
  EXPECT_EQ(doc.currentLabel[1], "      ab  ");
}

TEST_F(EditorRun, ViewOnlyIgnoresTypingAndEndsOnEnter) {
  layout(1, 10, {});
  // Cursor keys still work in this mode, hence column 2 at the end. Enter closes the view here,
  // whereas in label mode it goes to the next field.
  EXPECT_FALSE(run("abc<Del><Right><Enter>", EditorMode::viewOnly));
  EXPECT_EQ(doc.currentLabel[0], std::string(10, ' '));
  EXPECT_EQ(editor.resultColumn, 2);
}

TEST_F(EditorRun, PositioningReturnsTheCursorCell) {
  layout(3, 10, {"###       ", "##########", "          "});
  int line = 2, column = 4;  // a fixed cell: the next editable one is used
  EXPECT_EQ(test::startHeadless("<Right><Enter>"), "");
  EXPECT_TRUE(pickLabelPosition(line, column));
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(doc.currentLabel[2], std::string(10, ' '));
}

TEST_F(EditorRun, InsertModeIsProgramWide) {
  layout(1, 6, {});
  doc.currentLabel[0] = "abc   ";
  run("<Ins>X<Esc>");
  EXPECT_TRUE(screen.insertState);
  EXPECT_EQ(doc.currentLabel[0], "Xabc  ");
  // A new run keeps the insert state.
  EXPECT_EQ(test::startHeadless("Y<Esc>"), "");
  // Set again after the console start, so that the run surely begins in insert mode. The Y then
  // pushes Xabc to the right instead of replacing the X.
  screen.insertState = true;
  editLabel(EditorMode::label);
  EXPECT_EQ(doc.currentLabel[0], "YXabc ");
}

TEST_F(EditorRun, DocumentViewOfTheLabelBox) {
  layout(20, 10, {});
  for (int i = 1; i <= 20; ++i) doc.currentLabel[static_cast<size_t>(i - 1)] = "line " + std::to_string(i);
  fitLines(doc.currentLabel, 20, 10);
  EXPECT_EQ(test::startHeadless(""), "");
  drawLabelBox();
  // With 20 lines and 15 shown, the last possible first line is 20 - 15 + 1 = 6.
  showLabelInBox(99);  // clamped to the last full page: lines 6..20
  LabelBox box = labelBoxGeometry(20, 10);
  EXPECT_EQ(charAt(box.top, box.left), 0xDA);
  EXPECT_EQ(charAt(box.bottom, box.right), 0xD9);
  // rowText counts from 0 and box.left from 1, so this offset is the first cell inside the frame.
  EXPECT_EQ(test::rowText(box.top + 1).substr(box.left, 10), "line 6    ");
  EXPECT_EQ(test::rowText(box.bottom - 1).substr(box.left, 10), "line 20   ");
  EXPECT_EQ(charAt(box.bottom - 2, box.right), 0xDB);
  showLabelInBox(1);
  EXPECT_EQ(test::rowText(box.top + 1).substr(box.left, 10), "line 1    ");
  EXPECT_EQ(charAt(box.top + 2, box.right), 0xDB);
  EXPECT_EQ(charAt(box.bottom - 2, box.right), 0xB0);
}

TEST_F(EditorRun, StatusLine) {
  layout(2, 10, {});
  for (int i = 1; i <= 3; ++i) {
    doc.header.labelCount = static_cast<int16_t>(i);
    labelSlot(i) = i;
    ASSERT_TRUE(storeLabel(i));
  }
  setLabelMarked(2, true);
  const std::string marked = labelStatusText(2);
  const std::string plain = labelStatusText(3);
  EXPECT_EQ(marked.substr(0, 2), std::string(" \xFB"));
  EXPECT_EQ(plain.substr(0, 2), "  ");
  EXPECT_NE(plain.find(" Label# 3 / 3"), std::string::npos) << plain;
  // Free space is counted in blocks of 16 bytes, the unit in which labels are stored.
  const std::string bytes = std::to_string(freeBlocks() * 16) + " bytes free";
  EXPECT_NE(plain.find(bytes), std::string::npos) << plain;
  // The text is exactly as wide as the screen row, so drawing it overwrites whatever the previous
  // status left there.
  EXPECT_EQ(plain.size(), 80u);
  drawLabelStatusLine(2);
  // The mark is the second character of the text and therefore stands in screen column 2.
  EXPECT_EQ(charAt(kLabelStatusRow, 2), 0xFB);
}

}  // namespace
}  // namespace vlr
