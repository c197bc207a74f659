// The label editor: the editing rules as tables of (template, label, keys)
// -> (label, cursor), and whole editing runs against a headless console.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "labels/label_editor.h"
#include "platform/console.h"
#include "platform/key_script.h"

namespace vlr {
namespace {

std::vector<int> keysOf(const std::string& script) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  EXPECT_TRUE(parseKeyScript(script, items, error)) << error.message;
  std::vector<int> keys;
  for (const ScriptItem& item : items) {
    if (item.kind == ScriptItemKind::Key) keys.push_back(item.code);
  }
  return keys;
}

struct RuleCase {
  const char* name;
  std::vector<std::string> fixed;  // empty: template mode, every cell free
  std::vector<std::string> label;
  int startLine, startColumn;
  std::string keys;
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

TEST_P(EditRules, KeysGiveLabelAndCursor) {
  const RuleCase& c = GetParam();
  int width = static_cast<int>(c.label[0].size());
  std::vector<std::string> fixed = c.fixed;
  for (std::string& f : fixed) {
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
  b.tabWidth = 3;
  placeOnEditableCell(b);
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

INSTANTIATE_TEST_SUITE_P(Table, EditRules, ::testing::ValuesIn(kRuleCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(EditRulesExtended, AddsOneHundredTwentyEightAboveBlank) {
  EditBuffer b = makeEditBuffer({"    "}, {}, 1, 4);
  b.extendedMode = true;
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

TEST(TemplateFields, LabelEqualToTemplate) {
  EditBuffer b = makeEditBuffer({"Ab  "}, {"Ab"}, 1, 4);
  EXPECT_TRUE(linesEqualTemplate(b));
  b.lines[0][3] = 'x';
  EXPECT_FALSE(linesEqualTemplate(b));
}

TEST(LabelBoxGeometry, CentredInTheWorkArea) {
  struct Case {
    int lineCount, lineWidth;
    LabelBox want;
  } cases[] = {
      {5, 30, {7, 24, 13, 55, 5, false, true}},
      {15, 74, {2, 2, 18, 77, 15, false, true}},
      {60, 10, {2, 34, 18, 45, 15, true, false}},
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

}  // namespace
}  // namespace vlr
