/*
 * Drives dialogs and message boxes with scripted keys and clicks and checks the text screen, the
 * fields and the answers. A test lays a dialog out from numbered texts or in code, queues a script
 * with start, opens the dialog and then runs it step by step or to its end. Fields count from 1,
 * and a state of -1 is on, 0 off. Screen rows and columns count from 1 but row strings from 0, so
 * column 13 is index 12. A message box opens and closes within one call, so its look is read from
 * a dump that <Screen> takes.
 */
#include "screen/dialog.h"

#include "screen/number_dialog.h"
#include "screen/screen_texts.h"
#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

class Dialogs : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Text 500 is a dialog template: title, row, column, width and height. The texts behind it
    // describe one field each: caption, kind, row, column and, for Name, the input width. Their
    // numbers must stay consecutive, because buildDialog gets just the first number and a field
    // count.
    test::installTexts({
        {357, "Message"},
        {253, "The disk is full."},
        {224, "Yes|No"},
        {500, "Test Dialog,5,10,40,12"},
        {501, "Name,0,2,3,20"},
        {502, "Done,3,3,40"},
        {503, "Centre,4,4,0,0"},
        {504, "Short"},
        {505, "Cap"},
        {600, "Number"},
        {601, "How many?"},
        {txt::kButtonOkCaption, "OK"},
        {txt::kButtonCancelCaption, "Cancel"},
    });
  }

  // A dialog laid out in code: one field per (kind, caption) on its own row.
  static Dialog make(const std::vector<std::pair<int, std::string>>& fields) {
    // Field n lands on row 4 + n, column 13, because the rows start at 5. The scripted clicks and
    // the row checks in the tests rely on this. The 10 is the input width of an entry field.
    Dialog d;
    d.window.row = 3;
    d.window.col = 10;
    d.window.width = 50;
    d.window.height = static_cast<int>(fields.size()) + 6;
    d.window.frame = -1;
    d.window.decoration = -1;
    d.window.bodyAttr = 0x30;
    d.attr = 0x30;
    int row = 5;
    for (const auto& [kind, caption] : fields) addDialogField(d, kind, caption, row++, 13, 10);
    return d;
  }
};

TEST_F(Dialogs, BuildFromTemplate) {
  Dialog d;
  buildDialog(d, 500, 3);
  EXPECT_EQ(d.window.title, "Test Dialog");
  EXPECT_EQ(d.window.row, 5);
  EXPECT_EQ(d.window.col, 10);
  EXPECT_EQ(d.window.width, 40);
  EXPECT_EQ(d.window.height, 12);
  EXPECT_EQ(d.window.frame, -1);
  EXPECT_EQ(d.window.decoration, -1);
  EXPECT_EQ(d.window.bodyAttr, colourOf(kColDialog));
  EXPECT_EQ(d.window.frameAttr, 0);
  ASSERT_EQ(d.count(), 3);

  // Positions in the template are relative to the window: row 5 + 2 = 7, column 10 + 3 = 13. The
  // bracket follows four letters and two blanks, 13 + 4 + 2 = 19, and 20 input columns end at 39.
  const DialogField& name = d.field(1);
  EXPECT_EQ(name.kind, kEntryField);
  EXPECT_EQ(name.row, 7);
  EXPECT_EQ(name.col, 13);
  EXPECT_EQ(name.bracketCol, 19);
  EXPECT_EQ(name.lastCol, 39);
  EXPECT_EQ(name.width, 20);
  EXPECT_EQ(d.captions[0], "Name  [" + std::string(20, ' ') + "]");

  EXPECT_EQ(d.field(2).kind, kPushButton);
  EXPECT_EQ(d.field(2).row, 8);
  EXPECT_EQ(d.field(2).col, 48);  // column item 40 is its centre: 10 + 40 - 4 / 2
  // A column item of 0 centres the caption across the window instead: six letters in 40 columns
  // start at 27.
  EXPECT_EQ(d.field(3).col, 10 + (40 - 6) / 2);

  // Drawn: Name, two blanks, brackets around the 20-column input area.
  ASSERT_NE(openDialog(d), 0);
  const std::string row7 = test::rowText(7);
  EXPECT_EQ(row7.substr(12, 7), "Name  [");
  EXPECT_EQ(row7[39], ']');
  EXPECT_EQ(test::rowText(8).substr(47, 8), "< Done >");
  EXPECT_EQ(test::rowText(9).substr(26, 6), "Centre");
  closeDialog(d);
}

TEST_F(Dialogs, MissingNumbersReadAsZero) {
  Dialog d;
  // Texts 504 and 505 hold a title and a caption with no numbers behind them. Position and size
  // come out as 0, and kind 0 is an entry field.
  buildDialog(d, 504, 1);
  EXPECT_EQ(d.window.title, "Short");
  EXPECT_EQ(d.window.row, 0);
  EXPECT_EQ(d.window.width, 0);
  EXPECT_EQ(d.field(1).kind, kEntryField);
  EXPECT_EQ(d.field(1).width, 0);
  EXPECT_EQ(d.field(1).row, 0);

  struct Case {
    std::string text;
    int value;
  };
  // Leading blanks and a sign are accepted, and reading stops at the first character that is no
  // digit: "  7x" gives 7, but "x5" gives 0.
  const Case cases[] = {{"12", 12}, {"  7x", 7}, {"-3", -3}, {"", 0}, {"x5", 0}, {" +4 ", 4}};
  for (const Case& c : cases) EXPECT_EQ(templateNumber(c.text), c.value) << c.text;
}

TEST_F(Dialogs, HotKeys) {
  Dialog d = make({{kCheckBox, "Name"}, {kCheckBox, "-dash"}, {kCheckBox, " blank"}, {kCheckBox, "2nd"},
                   {kCheckBox, "nother"}, {kPushButton, "OK"}});
  openDialog(d);
  // There is one entry per field, and 0 means no hot key. Just the first character of the caption
  // counts, so "-dash" does not fall back to Alt-D, and a lower-case n gives the same key as N.
  ASSERT_EQ(d.hotKeys.size(), 6u);
  EXPECT_EQ(d.hotKeys[0], key::altLetter('N'));
  EXPECT_EQ(d.hotKeys[1], 0);
  EXPECT_EQ(d.hotKeys[2], 0);
  EXPECT_EQ(d.hotKeys[3], key::altDigit(2));
  EXPECT_EQ(d.hotKeys[4], key::altLetter('N'));

  // Alt-N acts on the first of the two, Alt-2 on the digit caption.
  start("<A-n><A-2><A-o>");
  DialogStep s = runDialogStep(d);
  EXPECT_EQ(s.field, 1);
  EXPECT_EQ(d.field(1).state, -1);
  EXPECT_EQ(d.field(5).state, 0);
  s = runDialogStep(d);
  EXPECT_EQ(s.field, 4);
  EXPECT_EQ(d.field(4).state, -1);
  s = runDialogStep(d);
  EXPECT_TRUE(s.pressed);
  EXPECT_EQ(s.field, 6);
  closeDialog(d);
}

TEST_F(Dialogs, FocusSkipsInactiveFields) {
  struct Case {
    const char* script;
    int start, focus;
  };
  // Field 2 is inactive, so going forward from 1 lands on 3 and going back from 3 lands on 1. The
  // focus wraps at the ends: Tab on 4 gives 1, Shift-Tab on 1 gives 4.
  const Case cases[] = {
      {"<Tab>", 1, 3},   {"<Down>", 1, 3},  {"<Right>", 1, 3}, {"<S-Tab>", 3, 1},
      {"<Up>", 3, 1},    {"<Left>", 3, 1},  {"<Tab>", 4, 1},   {"<S-Tab>", 1, 4},
  };
  for (const Case& c : cases) {
    resetWindows();
    Dialog d = make({{kCheckBox, "Alpha"}, {kInactiveField, "Info"}, {kCheckBox, "Beta"}, {kPushButton, "OK"}});
    d.focus = c.start;
    start(c.script);
    openDialog(d);
    EXPECT_EQ(runDialogStep(d).field, c.focus) << c.script << " from " << c.start;
  }
}

TEST_F(Dialogs, RadioGroupsCheckBoxesAndButtons) {
  // A group is a run of adjacent radio buttons. The check box in between makes two groups here,
  // fields 1 to 3 and 5 to 6.
  Dialog d = make({{kRadioButton, "One"}, {kRadioButton, "Two"}, {kRadioButton, "Three"}, {kCheckBox, "Bold"},
                   {kRadioButton, "Left"}, {kRadioButton, "Right"}, {kPushButton, "OK"}});
  d.field(1).state = -1;
  d.field(5).state = -1;
  // Tab goes to Two and Space switches it on. Two Tabs pass Three to Bold, which Space sets. Alt-R
  // moves to Right and switches it on, and Space there leaves it on. Alt-B clears Bold, three Tabs
  // reach OK as field 7, and Enter presses it.
  start("<Tab> <Tab><Tab> <A-r> <A-b><Tab><Tab><Tab><Enter>");
  openDialog(d);
  EXPECT_EQ(test::rowText(5).substr(12, 9), "(\x07) - One");
  EXPECT_EQ(runDialog(d), 7);
  EXPECT_EQ(d.field(1).state, 0);
  EXPECT_EQ(d.field(2).state, -1);  // Space on Two: One goes off
  EXPECT_EQ(d.field(3).state, 0);
  EXPECT_EQ(d.field(4).state, 0);   // Space, then Alt-B: on, then off
  EXPECT_EQ(d.field(5).state, 0);   // Alt-R switched Right on, its own group only
  EXPECT_EQ(d.field(6).state, -1);
  // The second argument may be a later member of the group, as with 6. The result is a field
  // number, not the place within the group.
  EXPECT_EQ(selectedRadio(d, 1), 2);
  EXPECT_EQ(selectedRadio(d, 6), 6);
  EXPECT_EQ(test::rowText(8).substr(12, 10), "[ ] - Bold");
  closeDialog(d);
}

TEST_F(Dialogs, EnterEscAndFocusHighlight) {
  Dialog d = make({{kCheckBox, "Alpha"}, {kPushButton, "OK"}, {kPushButton, "Cancel"}});
  start("<Enter>");
  openDialog(d);
  const int high = highlightAttribute(0x30);
  EXPECT_EQ(attrAt(5, 13), high);
  EXPECT_EQ(attrAt(6, 13), 0x30);
  EXPECT_EQ(runDialog(d), 0);  // Enter on a check box confirms

  // With a default button set, Enter on the check box answers with that button instead of 0.
  d.defaultButton = 2;
  start("<Enter>");
  EXPECT_EQ(runDialog(d), 2);
  // Two Tabs lead from field 1 to Cancel. Enter on a push button answers with that button, not
  // with the default one.
  start("<Tab><Tab><Enter>");
  EXPECT_EQ(runDialog(d), 3);
  EXPECT_EQ(attrAt(7, 13), high);
  EXPECT_EQ(attrAt(5, 13), 0x30);
  start("<Esc>");
  EXPECT_EQ(runDialog(d), -1);
  // The right click lies outside the window and still cancels, with the same -1 as Esc.
  start("<RClick 1 1>");
  EXPECT_EQ(runDialog(d), -1);
  closeDialog(d);
}

TEST_F(Dialogs, MouseSelectsFields) {
  Dialog d = make({{kEntryField, "Name"}, {kCheckBox, "Bold"}, {kPushButton, "OK"}});
  setFieldText(d, 1, "Smith");
  // The fields sit on rows 5 to 7, so the clicks go to Bold, to an empty spot, to Name and to OK.
  // The second step below uses up two of them, because the click on the empty spot does not end a
  // step.
  start("<Click 6 20><Click 2 2><Click 5 14>X<Tab><Click 7 15>");
  openDialog(d);
  // A click on the check box ends the name field's editing and toggles it.
  DialogStep s = runDialogStep(d);
  EXPECT_EQ(s.field, 2);
  EXPECT_EQ(d.field(2).state, -1);
  // Clicks off every field change nothing; a click on the name field focuses it.
  s = runDialogStep(d);
  EXPECT_EQ(s.field, 1);
  s = runDialogStep(d);  // X replaces the selected text, Tab leaves
  EXPECT_EQ(d.field(1).text, "X");
  EXPECT_EQ(s.field, 2);
  s = runDialogStep(d);
  EXPECT_TRUE(s.pressed);
  EXPECT_EQ(s.field, 3);
  closeDialog(d);
}

TEST_F(Dialogs, EntryFieldsInsideADialog) {
  Dialog d = make({{kEntryField, "Name"}, {kCheckBox, "Bold"}, {kEntryField, "Age"}});
  setFieldText(d, 1, "Smith");
  // The field starts at 40 and takes 18 to 65. The limits are applied when Tab or Enter leaves the
  // field, so a 7 can be typed first and becomes 18 afterwards.
  setNumberField(d, 3, 40, 18, 65);
  // Alt-Z is no hot key: the name field resumes with its text still selected.
  start("<A-z>Jones<A-b><A-a>7<Tab><Tab><Tab>200<Enter>");
  openDialog(d);
  EXPECT_EQ(test::rowText(5).substr(12, 14), "Name  [Smith  ");
  EXPECT_EQ(runDialogStep(d).field, 1);
  EXPECT_EQ(runDialogStep(d).field, 2);  // Jones, then Alt-B
  EXPECT_EQ(d.field(1).text, "Jones");
  EXPECT_EQ(d.field(2).state, -1);
  EXPECT_EQ(runDialogStep(d).field, 3);  // Alt-A: to the age field
  EXPECT_EQ(runDialogStep(d).field, 1);  // 7 is limited to 18; Tab wraps round
  EXPECT_EQ(d.field(3).text, "18");
  EXPECT_EQ(test::rowText(7).substr(12, 10), "Age  [18  ");
  // Two Tabs lead from Name by way of Bold to the age field. There 200 replaces the selected 18,
  // and Enter limits it to 65.
  runDialogStep(d);
  runDialogStep(d);
  DialogStep s = runDialogStep(d);
  EXPECT_EQ(s.key, key::kEnter);
  EXPECT_EQ(fieldNumber(d, 3), 65);
  closeDialog(d);
}

TEST_F(Dialogs, PressableEntryFields) {
  Dialog d = make({{kEntryField, "Commands"}, {kCheckBox, "Bold"}});
  // A pressable entry field acts like a button: it shows its text but does not let it be edited.
  d.field(1).pressable = true;
  setFieldText(d, 1, "[Bold on]");
  // Typing changes nothing; Enter, Space, a click and its hot key press it.
  start("x<Enter><Space><Tab><Click 5 14><Tab><A-c>");
  openDialog(d);
  EXPECT_EQ(test::rowText(5).substr(12, 22), "Commands  [[Bold on] ]");
  // Runs one step per call, so the expectations below must stay in script order, one for each key
  // or click.
  auto pressedOne = [&] {
    const DialogStep s = runDialogStep(d);
    return s.pressed && s.field == 1;
  };
  EXPECT_FALSE(pressedOne());  // x
  EXPECT_TRUE(pressedOne());   // Enter
  EXPECT_TRUE(pressedOne());   // Space
  EXPECT_FALSE(pressedOne());  // Tab
  EXPECT_TRUE(pressedOne());   // the click
  EXPECT_FALSE(pressedOne());  // Tab
  EXPECT_TRUE(pressedOne());   // Alt-C
  EXPECT_EQ(d.field(1).text, "[Bold on]");
  closeDialog(d);
}

TEST_F(Dialogs, MessageBoxGeometry) {
  start("<Screen><Enter>", true);
  patternScreen();
  const auto before = snapshot();
  // The box takes its top row from the cursor. Its column comes from centring on the screen: (80 -
  // 33) / 2 leaves 23 columns free, so it starts at 24.
  locate(5, 1);
  EXPECT_EQ(messageBox("Note", "Line one|Second line", "", false, 0x30), 1);
  // The box puts back what it covered, shadow included, before it returns.
  EXPECT_EQ(snapshot(), before);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  const auto& d = dumps[0];
  // w = 25 + 6: 33 columns with the shadow from column 24; frame 5..10 x 24..55.
  const std::string top = test::dumpRowCp437(d, 5);
  EXPECT_EQ(static_cast<uint8_t>(top[23]), 0xDA);
  EXPECT_EQ(static_cast<uint8_t>(top[54]), 0xBF);
  EXPECT_NE(top.find(" Note "), std::string::npos);
  // Lines are centred over the 33 columns with the shadow: 24 + (33 - 8) / 2 = 36 for the first,
  // which is index 35, and 24 + (33 - 11) / 2 = 35 for the second.
  EXPECT_EQ(test::dumpRowCp437(d, 6).substr(35, 8), "Line one");
  EXPECT_EQ(test::dumpRowCp437(d, 7).substr(34, 11), "Second line");
  EXPECT_EQ(static_cast<uint8_t>(test::dumpRowCp437(d, 8)[23]), 0xC3);  // separator
  EXPECT_EQ(test::dumpRowCp437(d, 9).substr(36, 7), "<  OK >");
  EXPECT_EQ(test::dumpAttr(d, 9, 37), highlightAttribute(0x30));
  EXPECT_EQ(static_cast<uint8_t>(test::dumpRowCp437(d, 10)[23]), 0xC0);
  EXPECT_EQ(test::dumpAttr(d, 11, 30), 8);
}

TEST_F(Dialogs, MessageBoxAnswers) {
  struct Case {
    std::string buttons, script;
    int answer;
  };
  // Answers are button numbers from 1, or -1 for Esc and a right click. A letter presses the
  // button whose caption starts with it, in either case, and x matches none and is ignored. Left
  // on the first button wraps to the last. With six captions that is 5, because a box takes five
  // buttons at most.
  const Case cases[] = {
      {"", "<Enter>", 1},          {"", " ", 1},                {"", "<Esc>", -1},
      {"Yes|No", "<Enter>", 1},    {"Yes|No", "n", 2},          {"Yes|No", "N", 2},
      {"Yes|No", "<Right><Enter>", 2}, {"Yes|No", "<A-y>", 1},  {"Yes|No", "x<Tab> ", 2},
      {"Yes|No", "<RClick 1 1>", -1},  {"A|B|C|D|E|F", "<Left><Enter>", 5},
  };
  for (const Case& c : cases) {
    resetWindows();
    start(c.script);
    locate(8, 1);
    EXPECT_EQ(messageBox("", "Question?", c.buttons, false, 0x30), c.answer) << c.buttons << " " << c.script;
  }
}

TEST_F(Dialogs, MessageBoxButtonsAndMouse) {
  // Buttons "Yes|No": W = 9 + 8; w = 31 from column 24: first at 24 + (35 - 17) / 2 = 33, then 42.
  start("<Screen><Click 10 43>", true);
  locate(6, 1);
  EXPECT_EQ(messageBox("", "A|B", "Yes|No", false, 0x30), 2);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(test::dumpRowCp437(dumps[0], 10).substr(32, 15), "< Yes >  < No >");
}

TEST_F(Dialogs, ShowMessage) {
  start("<Screen><Enter>", true);
  screen.helpContext = 77;
  // The box opens on row 8 although the cursor stands on row 3, unlike with messageBox.
  locate(3, 5);
  // Code 53 selects text 253, which is 200 further on, and text 357 supplies the title. Button
  // text 0 means a single OK. The help context is left at 1, not put back to 77.
  EXPECT_EQ(showMessage(53, 0), 1);
  EXPECT_EQ(screen.helpContext, 1);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  const auto& d = dumps[0];
  // "|" + text + "|": three lines, so rows 8..14 with the shadow.
  EXPECT_NE(test::dumpRowCp437(d, 8).find(" Message "), std::string::npos);
  EXPECT_EQ(test::dumpRowCp437(d, 9).substr(24, 30).find_first_not_of(' '), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(d, 10).find("The disk is full."), std::string::npos);
  EXPECT_EQ(test::dumpAttr(d, 10, 40), colourOf(kColWarning));
  EXPECT_NE(test::dumpRowCp437(d, 13).find("<  OK >"), std::string::npos);

  start("y");
  locate(20, 1);
  EXPECT_EQ(showMessage(53, 224), 1);

  int seenCode = 0, seenButtons = 0;
  // An installed hook takes the place of the box. It gets the code and the button text number
  // unconverted, and its result becomes the answer, so the call needs neither a script nor the
  // texts.
  screenHooks.showMessage = [&](int code, int buttons) {
    seenCode = code;
    seenButtons = buttons;
    return 2;
  };
  EXPECT_EQ(showMessage(61, 226), 2);
  EXPECT_EQ(seenCode, 61);
  EXPECT_EQ(seenButtons, 226);
}

TEST_F(Dialogs, AskText) {
  start("<Screen>n", true);
  locate(8, 1);
  // askText uses the text number as it is, 253 and not 53, and opens on the cursor row 8: the text
  // is on row 9, the buttons on row 11.
  EXPECT_EQ(askText(253, 224, false, 0x30), 2);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 9).find("The disk is full."), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 11).find("< Yes >  < No >"), std::string::npos);
}

TEST_F(Dialogs, NumberDialog) {
  struct Case {
    const char* name;
    std::string script;
    int digits, minValue, maxValue, preset;
    bool ok;
    int value;
  };
  // The range is applied on confirming, so 500 becomes 99 and an emptied field becomes the
  // minimum. With four digits, 4, 5 and 6 all land on the last position, one over the other, which
  // leaves 1236.
  const Case cases[] = {
      {"typing replaces the preset", "42<Enter>", 5, 1, 99, 5, true, 42},
      {"Enter keeps the preset", "<Enter>", 5, 1, 99, 5, true, 5},
      {"limited to the maximum", "500<Enter>", 3, 1, 99, 5, true, 99},
      {"limited to the minimum", "0<Enter>", 3, 1, 99, 5, true, 1},
      {"an empty field is the minimum", "<C-k><Enter>", 3, 3, 99, 5, true, 3},
      {"letters are ignored", "4x2<Enter>", 4, 1, 9999, 1, true, 42},
      {"the last position is overwritten", "123456<Enter>", 4, 1, 9999, 1, true, 1236},
      {"Esc cancels", "7<Esc>", 4, 1, 9999, 1, false, 1},
      {"the OK button", "8<Tab><Enter>", 4, 1, 9999, 1, true, 8},
      {"the Cancel button", "8<Tab><Tab><Enter>", 4, 1, 9999, 1, false, 1},
      {"Alt-C presses Cancel", "<A-c>", 4, 1, 9999, 1, false, 1},
  };
  for (const Case& c : cases) {
    resetWindows();
    start(c.script);
    // numberDialog changes value just when confirmed, so after a cancel the preset must still be
    // there.
    int value = c.preset;
    EXPECT_EQ(numberDialog(600, 601, c.digits, c.minValue, c.maxValue, value), c.ok) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }

  // The look: title on the top border, the prompt and a field of `digits` columns.
  start("<Screen><Esc>", true);
  int value = 12;
  numberDialog(600, 601, 4, 1, 9999, value);
  auto dumps = screenDumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 9).find(" Number "), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 11).find("How many?  [12  ]"), std::string::npos);
  EXPECT_NE(test::dumpRowCp437(dumps[0], 14).find("< OK >  < Cancel >"), std::string::npos);
}

}  // namespace
}  // namespace vlr
