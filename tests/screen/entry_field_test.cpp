/*
 * Checks the one-line text editor by feeding it scripted keys at a fixed place and comparing the
 * text, the key that ended it and the state it leaves. The text starts out selected as a whole, so
 * the first key decides whether it is replaced or kept. Some state lives outside the call: the
 * insert flag in screen, and the selection and last outside click in entryField. The mode argument
 * goes both ways and tells the next call whether to resume an interrupted edit.
 */
#include "screen/entry_field.h"

#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

class EntryField : public WidgetTest {
 protected:
  // Edits text at row 5, column 10; returns the exit key.
  int edit(const std::string& script, std::string& text, int width, bool digits = false, bool upper = false,
           bool insert = false, int mode = kEntryFreeStanding) {
    // Script, insert flag and cursor must be set before the call, because the field begins at the
    // cursor.
    start(script);
    screen.insertState = insert;
    locate(5, 10);
    // The editor may change the mode it is given, and this copy hides the change. A test that
    // needs the new mode calls editEntryField itself.
    int m = mode;
    return editEntryField(text, width, digits, upper, m, 0x30);
  }
};

TEST_F(EntryField, Keys) {
  struct Case {
    const char* name;
    std::string text;
    std::string script;
    int width;
    bool digits, upper, insert;
    std::string expected;
    int exitKey;
  };
  // Positions count from 1. End goes behind the text, or to the last position of a full field,
  // where X turns "abcde" into "abcdX". Typing at the last position stays there, so in four
  // columns X and then Y give "abcY". Ctrl-Left from position 12 of "Hello world" stops at the
  // blank, position 6, and a second one at 1. A refused key still ends the selection: with digits
  // only, a and then 7 turn "123" into "723", not "7".
  const Case cases[] = {
      {"typing replaces the selection", "Hello", "X<Enter>", 10, false, false, false, "X", key::kEnter},
      {"Right keeps the text, overwrite", "Hello", "<Right>X<Enter>", 10, false, false, false, "HXllo", key::kEnter},
      {"Right keeps the text, insert", "Hello", "<Right>X<Enter>", 10, false, false, true, "HXello", key::kEnter},
      {"End appends", "Hello", "<End>!<Enter>", 10, false, false, false, "Hello!", key::kEnter},
      {"End on a full field is the last position", "abcde", "<End>X<Enter>", 5, false, false, false, "abcdX",
       key::kEnter},
      {"Home", "Hello", "<End><Home>J<Enter>", 10, false, false, false, "Jello", key::kEnter},
      {"Ctrl-Left to the blank before the word", "Hello world", "<End><C-Left>X<Enter>", 12, false, false, false,
       "HelloXworld", key::kEnter},
      {"Ctrl-Left twice stops at 1", "Hello world", "<End><C-Left><C-Left>X<Enter>", 12, false, false, false,
       "Xello world", key::kEnter},
      {"Ctrl-Right to the blank behind the word", "Hello world", "<C-Right>X<Enter>", 12, false, false, false,
       "HelloXworld", key::kEnter},
      {"Ctrl-Right stops at the end position", "Hello world", "<C-Right><C-Right><C-Right>!<Enter>", 12, false,
       false, false, "Hello world!", key::kEnter},
      {"Backspace", "Hello world", "<End><BS><BS><Enter>", 12, false, false, false, "Hello wor", key::kEnter},
      {"Backspace on a selection only clears it", "Hello", "<BS><Enter>", 10, false, false, false, "Hello",
       key::kEnter},
      {"Del", "Hello", "<Home><Del><Enter>", 10, false, false, false, "ello", key::kEnter},
      {"Ctrl-K blanks to the end", "Hello world", "<Right><Right><C-k><Enter>", 12, false, false, false, "He",
       key::kEnter},
      {"Ctrl-R undoes everything", "Hello", "<Right>abc<Del><BS><C-r><Enter>", 10, false, false, false, "Hello",
       key::kEnter},
      {"Ctrl-R then typing replaces again", "Hello", "<Right>ab<C-r>Z<Enter>", 10, false, false, false, "Z",
       key::kEnter},
      {"Ctrl-E types Esc", "Hi", "<End><C-e><Enter>", 10, false, false, false, "Hi\x1B", key::kEnter},
      {"other control characters are ignored", "Hi", "<End><C-a><C-b>!<Enter>", 10, false, false, false, "Hi!",
       key::kEnter},
      {"any key ends the selection", "Hi", "<C-a>Z<Enter>", 10, false, false, false, "Zi", key::kEnter},
      {"upper case", "", "abc1<Enter>", 10, false, true, false, "ABC1", key::kEnter},
      {"digits only ignores letters", "123", "a<Enter>", 5, true, false, false, "123", key::kEnter},
      {"digits only: a digit replaces", "123", "7<Enter>", 5, true, false, false, "7", key::kEnter},
      {"digits only: a letter ends the selection", "123", "a7<Enter>", 5, true, false, false, "723", key::kEnter},
      {"digits only appends", "123", "<End>x5<Enter>", 5, true, false, false, "1235", key::kEnter},
      {"insert into a full field drops the last character", "abcde", "<Home>X<Enter>", 5, false, false, true,
       "Xabcd", key::kEnter},
      {"typing at the last position stays there", "abc", "<End><Right><Right>XY<Enter>", 4, false, false, false,
       "abcY", key::kEnter},
      {"Left and Right stay inside the field", "ab", "<Home><Left><Left>X<Enter>", 4, false, false, false, "Xb",
       key::kEnter},
      {"Esc", "Hello", "<Right>X<Esc>", 10, false, false, false, "HXllo", key::kEsc},
      {"Tab", "Hello", "<Tab>", 10, false, false, false, "Hello", key::kTab},
      {"Shift-Tab", "Hello", "<S-Tab>", 10, false, false, false, "Hello", key::kShiftTab},
      {"Up", "Hello", "<Up>", 10, false, false, false, "Hello", key::kUp},
      {"Down", "Hello", "<Down>", 10, false, false, false, "Hello", key::kDown},
      {"trailing blanks go", "Hi   ", "<Enter>", 10, false, false, false, "Hi", key::kEnter},
      {"a text longer than the field is cut", "abcdefgh", "<Enter>", 5, false, false, false, "abcde", key::kEnter},
  };
  for (const Case& c : cases) {
    // The editor's state outlives a call, so each case starts from a fresh one.
    resetEntryFieldState();
    // The editor works on the text in place, so the case gets a copy of its table entry.
    std::string text = c.text;
    EXPECT_EQ(edit(c.script, text, c.width, c.digits, c.upper, c.insert), c.exitKey) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(EntryField, SelectionIsShownHighlighted) {
  // The first dump shows the field before a key is handled, the second after Right has ended the
  // selection.
  start("<Screen><Right><Screen><Enter>", true);
  locate(5, 10);
  std::string text = "Hello";
  int mode = kEntryFreeStanding;
  editEntryField(text, 8, false, false, mode, 0x30);
  auto dumps = screenDumps();
  ASSERT_GE(dumps.size(), 2u);
  const int high = highlightAttribute(0x30);
  // Just the five letters are highlighted, columns 10 to 14, not the blanks that fill the width of
  // 8.
  for (int col = 10; col <= 14; ++col) EXPECT_EQ(test::dumpAttr(dumps[0], 5, col), high) << col;
  EXPECT_EQ(test::dumpAttr(dumps[0], 5, 15), 0x30);
  EXPECT_EQ(test::dumpRowCp437(dumps[0], 5).substr(9, 8), "Hello   ");
  for (int col = 10; col <= 17; ++col) EXPECT_EQ(test::dumpAttr(dumps[1], 5, col), 0x30) << col;
  EXPECT_FALSE(video.cursorVisible);
}

TEST_F(EntryField, MouseInsideAndOutside) {
  // A click inside puts the cursor there and keeps the text.
  std::string text = "Hello";
  // Column 13 is position 13 - 10 + 1 = 4, the second l, which X overwrites.
  EXPECT_EQ(edit("<Click 5 13>X<Enter>", text, 10), key::kEnter);
  EXPECT_EQ(text, "HelXo");

  // Outside the field: ignored when free-standing, ends a dialog field with -1.
  text = "Hello";
  // The ignored click does not end the selection, so Z replaces the whole text.
  EXPECT_EQ(edit("<Click 1 1>Z<Enter>", text, 10), key::kEnter);
  EXPECT_EQ(text, "Z");
  text = "Hello";
  resetEntryFieldState();
  // In a dialog the click may be meant for another field. The editor therefore returns -1 and
  // leaves the row and column in entryField for its caller.
  EXPECT_EQ(edit("<Click 9 30>", text, 10, false, false, false, kEntryInDialog), -1);
  EXPECT_EQ(text, "Hello");
  EXPECT_EQ(entryField.clickRow, 9);
  EXPECT_EQ(entryField.clickCol, 30);
  EXPECT_FALSE(entryField.selected);
}

TEST_F(EntryField, AltKeyLeavesAndResumes) {
  // One script serves three calls: the first ends at Alt-X, the second at the first Enter and the
  // third at the last Enter.
  start("<A-x>Q<Enter><A-y><A-z>W<Enter>");
  locate(5, 10);
  std::string text = "Hello";
  int mode = kEntryInDialog;
  EXPECT_EQ(editEntryField(text, 10, false, false, mode, 0x30), key::altLetter('X'));
  // Passing this same variable back makes the next call resume the edit. A normal end then sets it
  // to kEntryInDialog again.
  EXPECT_EQ(mode, kEntryResume);
  EXPECT_TRUE(entryField.selected);
  // Resumed, the text is still selected: typing replaces it.
  locate(5, 10);
  EXPECT_EQ(editEntryField(text, 10, false, false, mode, 0x30), key::kEnter);
  EXPECT_EQ(text, "Q");
  EXPECT_EQ(mode, kEntryInDialog);

  // Free-standing fields take no Alt exits.
  mode = kEntryFreeStanding;
  locate(5, 10);
  // Alt-Y and Alt-Z are passed over here, and the edit goes on to W and Enter.
  EXPECT_EQ(editEntryField(text, 10, false, false, mode, 0x30), key::kEnter);
  EXPECT_EQ(text, "W");
}

TEST_F(EntryField, ZeroWidthFieldWaitsForAnEndingKey) {
  std::string text = "abc";
  // There is no room for a character, so x, y and Left do nothing and Tab ends the call. The text
  // stays whole, although a text longer than a field is otherwise cut to its width.
  EXPECT_EQ(edit("xy<Left><Tab>", text, 0), key::kTab);
  EXPECT_EQ(text, "abc");
}

TEST_F(EntryField, InsKeyTogglesInsertState) {
  std::string text = "abc";
  // Editing starts in overwrite. The first Ins turns inserting on, and X makes "Xabc" with the
  // cursor on a. The second turns it off, and Y overwrites the a.
  EXPECT_EQ(edit("<Home><Ins>X<Ins>Y<Enter>", text, 6), key::kEnter);
  EXPECT_EQ(text, "XYbc");
  // The flag in screen outlasts the call, and two presses of Ins bring it back to off.
  EXPECT_FALSE(screen.insertState);
}

}  // namespace
}  // namespace vlr
