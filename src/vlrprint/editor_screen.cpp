/*
 * Draws vlrprint's main frame and editor box and runs the editor's menu loop over the global
 * printerEditor. runEditor opens the box and sends each menu choice to a function that checks the
 * cursor or asks through a dialog, changes the state through the rules in printer_editor and
 * redraws the part affected. Cursor keys and clicks arrive separately through editorScreenInput
 * while the menu waits. printerScreen.editorWindow is 0 whenever the box is closed, and both the
 * input and the menu save test it before acting.
 */
#include "vlrprint/editor_screen.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/text.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "vlrprint/printer_editor.h"
#include "vlrprint/printer_output.h"
#include "vlrprint/vlrprint_dialogs.h"
#include "vlrprint/vlrprint_texts.h"

namespace vlr {

PrinterScreenState printerScreen;

// Only forgets the window number; a box still on the screen is not closed by this.
void resetPrinterScreen() { printerScreen = PrinterScreenState{}; }

namespace {

// Code page 437 line characters.
constexpr char kDouble = '\xCD';       // ═
constexpr char kTitleLeft = '\xB5';    // ╡
constexpr char kTitleRight = '\xC6';   // ╞
constexpr char kSingle = '\xC4';       // ─
constexpr char kVertical = '\xB3';     // │
constexpr char kTeeLeft = '\xC3';      // ├
constexpr char kTeeRight = '\xB4';     // ┤
constexpr char kTeeDown = '\xC2';      // ┬
constexpr char kTeeUp = '\xC1';        // ┴

constexpr int kTitleCol = 3;
constexpr int kTitleWidth = 56;
constexpr int kTopRightHintCol = 64;
constexpr int kOpeningRow = 4;
constexpr int kOpeningCol = 9;
constexpr int kOpeningPromptCol = 27;

// The editor box: a window at row 2, column 3, 76 wide and 17 high with a
// shadow, so its frame is rows 2..18, columns 3..77.
constexpr int kBoxRow = 2, kBoxCol = 3, kBoxWidth = 76, kBoxHeight = 17;
// The drawing and the click test use these edges directly, so they must change together with the
// window's position and size above.
constexpr int kBoxLeft = 3, kBoxRight = 77, kBoxBottom = 18;
constexpr int kDividerRow = 6;
constexpr int kDividerCol = 32;
constexpr int kFirstListRow = 7;
// A name of 26 characters from column 5 ends at 30, which leaves a blank on both sides of the
// dividing line at 32 before the text starts at 34.
constexpr int kNameCol = 5;
constexpr int kTextCol = 34;
constexpr int kValueCol = 15;

int mainAttr() { return colourOf(kColMainArea); }

// Each text is cut so that it stops before the frame's right edge in column 80: from column 9 at
// most 71 characters fit, ending at 79. The prompt follows on the row after the last text, since
// row has already moved on.
void drawOpeningTexts() {
  int row = kOpeningRow;
  for (int t = txt::kPrinterOpeningFirst; t <= txt::kPrinterOpeningLast; ++t)
    printAt(row++, kOpeningCol, getText(t).substr(0, 80 - kOpeningCol), mainAttr());
  printAt(row, kOpeningPromptCol, getText(txt::kPrinterOpeningPrompt).substr(0, 80 - kOpeningPromptCol), mainAttr());
}

// The fields are padded to their full width so that a shorter new value wipes out the rest of a
// longer old one.
void drawHeaderRows() {
  const PrinterDefinition& d = printerEditor.definition;
  const int attr = mainAttr();
  mouseHide();
  printAt(3, 6, "PRINTER:", attr);
  printAt(3, kValueCol, padField(d.printerName, kPrinterNameWidth), attr);
  printAt(4, 5, "COMMENTS:", attr);
  printAt(4, kValueCol, padField(d.comment1, kPrinterCommentWidth), attr);
  printAt(5, kValueCol, padField(d.comment2, kPrinterCommentWidth), attr);
  mouseShow();
}

void drawDivider() {
  const int attr = mainAttr();
  std::string line(kBoxRight - kBoxLeft + 1, kSingle);
  line.front() = kTeeLeft;
  line.back() = kTeeRight;
  // The line starts at column 3, so column 32 is index 29. The tee here and the one on the bottom
  // frame join the vertical line that drawCommandList draws between them.
  line[kDividerCol - kBoxLeft] = kTeeDown;
  printAt(kDividerRow, kBoxLeft, line, attr);
  printAt(kDividerRow, 13, " Name ", attr);
  printAt(kDividerRow, 50, " Command ", attr);
  printAt(kBoxBottom, kDividerCol, std::string(1, kTeeUp), attr);
}

void drawCommandList() {
  const PrinterEditorState& e = printerEditor;
  const int normal = mainAttr();
  const int highlight = highlightAttribute(normal);
  mouseHide();
  for (int i = 0; i < kEditorListRows; ++i) {
    const int index = e.top + i;
    const int row = kFirstListRow + i;
    // The string covers columns 4..76 between the frame's sides, so column c is at index c - 4:
    // the name at 1, the vertical line at 28, the text at 30. The padded fields must be exactly as
    // wide as what they replace, or everything behind them would shift.
    std::string line(kBoxRight - kBoxLeft - 1, ' ');
    // Rows behind the last command stay blank. The first of them is the append position, so the
    // cursor can still highlight it.
    if (index <= commandCount(e)) {
      const PrinterCommand c = commandAt(e, index);
      line.replace(kNameCol - kBoxLeft - 1, kCommandNameWidth, padField(c.name, kCommandNameWidth));
      line.replace(kTextCol - kBoxLeft - 1, kCommandTextWidth, padField(c.text, kCommandTextWidth));
    }
    line[kDividerCol - kBoxLeft - 1] = kVertical;
    printAt(row, kBoxLeft + 1, line, index == e.cursor ? highlight : normal);
  }
  mouseShow();
}

void openEditorScreen() {
  WindowRecord r;
  r.row = kBoxRow;
  r.col = kBoxCol;
  r.width = kBoxWidth;
  r.height = kBoxHeight;
  r.frame = -1;
  r.bodyAttr = mainAttr();
  printerScreen.editorWindow = openWindow(r);
  // The title is drawn again because displayName gets its value before the editor opens, while row
  // 1 still shows the plain line.
  drawTitleLine();
  drawHeaderRows();
  drawDivider();
  drawCommandList();
}

void closeEditorScreen() {
  closeWindow(printerScreen.editorWindow);
  // With 0 here editorScreenInput and saveFromMenu ignore the editor again, and the emptied name
  // makes drawTitleLine restore the plain double line.
  printerScreen.editorWindow = 0;
  printerEditor.displayName.clear();
  drawTitleLine();
}

bool onCommand() {
  if (printerEditor.cursor <= commandCount(printerEditor)) return true;
  attention();  // the empty row behind the last command holds no command
  return false;
}

void insertCommand() {
  // Tested before the dialog, so that nobody fills in a command that cannot be stored.
  if (commandTableFull(printerEditor)) {
    showMessage(msg::kMsgCommandTableFull, 0);
    return;
  }
  PrinterCommand command;
  if (!commandDialog(command)) return;
  insertCommandAtCursor(printerEditor, command);
  drawCommandList();
}

void editCommand() {
  if (!onCommand()) return;
  // The dialog works on a copy, so cancelling leaves the definition and its modified flag alone.
  PrinterCommand command = commandAt(printerEditor, printerEditor.cursor);
  if (!commandDialog(command)) return;
  storeCommand(printerEditor, printerEditor.cursor, command);
  drawCommandList();
}

void deleteCommand() {
  if (!onCommand()) return;
  locate(8, 1);
  if (askText(txt::kAskDeleteCommand, txt::kButtonsYesNo, false, colourOf(kColDialog)) != 1) return;
  deleteCommandAtCursor(printerEditor);
  drawCommandList();
}

void editHeader() {
  PrinterDefinition& d = printerEditor.definition;
  std::string name = d.printerName, comment1 = d.comment1, comment2 = d.comment2;
  if (!headerDialog(name, comment1, comment2)) return;
  storeHeader(printerEditor, name, comment1, comment2);
  drawHeaderRows();
}

void testPrint() {
  if (!onCommand()) return;
  // Prints the command as it stands in memory, saved or not. A cancelled print changes nothing in
  // the editor, so the result is not looked at.
  printLines({testPrintLine(commandAt(printerEditor, printerEditor.cursor))}, true);
}

// Leaving a changed definition asks whether to save it first. False: the
// editor stays open (Esc, or a save that was cancelled or failed, so that
// nothing typed is lost).
bool mayLeaveEditor() {
  if (!printerEditor.modified) return true;
  const HelpContextScope help(txt::kHelpPrinterLeave);
  locate(8, 1);
  const std::string message = getText(txt::kPrinterChanged) + "|" + getText(txt::kAskSavePrinterChanges);
  const int answer = messageBox("", message, getText(txt::kButtonsYesNo), true, colourOf(kColWarning));
  // After Yes the editor closes only if the file was really written.
  if (answer == 1) return saveDefinition();
  // No leaves with modified still set; enterEditorState clears it the next time the editor is
  // entered.
  return answer == 2;
}

}  // namespace

void drawTitleLine() {
  std::string title;
  const std::string& name = printerEditor.displayName;
  if (!name.empty()) {
    std::string shown = rightTrim(name).empty() ? std::string("UNTITLED") : name;
    // A long name loses its beginning, so the file name at the end of a path stays readable. The
    // two line characters and two blanks take 4 of the 56 columns, which leaves 52: a name of 60
    // characters loses its first 8.
    if (shown.size() > kTitleWidth - 4) shown = shown.substr(shown.size() - (kTitleWidth - 4));
    title = std::string(1, kTitleLeft) + " " + shown + " " + kTitleRight;
  }
  // Fills up with the double line to a fixed width, which also erases a longer title drawn before.
  title.resize(kTitleWidth, kDouble);
  printAt(1, kTitleCol, title, mainAttr());
}

// The order matters: the fill clears everything, the frame goes on top, and the title and the hint
// then overwrite parts of its top edge. They do not meet, as the title ends at column 58 and the
// hint covers 64..78.
void drawMainFrame() {
  const int attr = mainAttr();
  mouseHide();
  fillRect(1, 1, 23, 80, attr);
  fillRect(24, 1, 25, 80, 0x07);
  drawFrame(1, 1, 23, 80, 2, attr);
  // The hint (a click on it opens help) shows once there is a viewer to open.
  if (helpAvailable())
    printAt(1, kTopRightHintCol, std::string(1, kTitleLeft) + "Shift+F1=Help" + kTitleRight, attr);
  // The panel of boxes around the fields at columns 3, 15, 43 and 70 (the
  // last holds the menu's title).
  const int boxes[][2] = {{2, 13}, {14, 41}, {42, 68}, {69, 79}};
  for (const auto& b : boxes) drawFrame(19, b[0], 21, b[1], 1, attr);
  drawTitleLine();
  drawOpeningTexts();
  mouseShow();
}

// True means the input is used up here; false hands it back to the waiting menu.
bool editorScreenInput(int menu, int k, int row, int col) {
  // vlrprint has no list of shortcut keys to show.
  if (k == key::altLetter('K')) return true;
  if (menu != txt::kMenuPrinterEditor || printerScreen.editorWindow == 0) return false;
  // Key 0 stands for a mouse click, and only then do row and col count. Clicks on the box's sides
  // or outside the list rows are left to the menu.
  if (k == 0) {
    if (col <= kBoxLeft || col >= kBoxRight || row < kFirstListRow || row >= kFirstListRow + kEditorListRows)
      return false;
    // A click on screen row 9 is list row 3; with top at 5 it selects command 7. A click below the
    // append position moves nothing but is still used up.
    if (selectListRow(printerEditor, row - kFirstListRow + 1)) drawCommandList();
    return true;
  }
  if (!moveEditorCursor(printerEditor, k)) return false;
  drawCommandList();
  return true;
}

// Asks for a name and writes until it succeeds or the user gives up. The names and the modified
// flag change only after a successful write, so a failure leaves the editor still knowing that
// there are unsaved changes.
bool saveDefinition() {
  PrinterEditorState& e = printerEditor;
  std::string proposal = e.fileName;
  while (true) {
    std::string name;
    if (!askSaveName(proposal, name)) return false;
    proposal = name;  // after a failed write the name typed is offered again
    const int err = writePrinterDefinition(printerSavePath(name), e.definition);
    if (err == 0) {
      // Keeps the name as the dialog returned it, not the path made by printerSavePath, so the
      // next save proposes the same name.
      e.fileName = name;
      e.displayName = name;
      e.modified = false;
      drawTitleLine();
      return true;
    }
    // The previous file is untouched (a replacing write) and the definition
    // stays as it is in memory.
    if (showMessage(err, txt::kButtonsRetryCancel) != 1) return false;
  }
}

void saveFromMenu(int menu) {
  // The result can be dropped because the editor stays open whether or not the save went through.
  if (menu == txt::kMenuPrinterEditor && printerScreen.editorWindow != 0) saveDefinition();
}

int chooseFromMenu(int m, int& selection, int helpContext) {
  const int before = selection;
  runMenu(m, selection, helpContext);
  // Esc sets selection to 0; putting the old item back lets the next call start on it. The last
  // item also returns 0 but stays selected: in a menu of six, choosing 6 gives 0 with selection at
  // 6.
  if (selection == 0) {
    selection = before;
    return 0;
  }
  return selection == menuBar.form.count ? 0 : selection;
}

// The caller must have put the definition and its displayName into printerEditor first; entering
// resets only the cursor, the scroll position and the modified flag.
void runEditor() {
  enterEditorState(printerEditor);
  openEditorScreen();
  // Kept outside the loop so that the menu comes back on the item used last.
  int selection = 1;
  while (true) {
    switch (chooseFromMenu(txt::kMenuPrinterEditor, selection, txt::kHelpPrinterEditor)) {
      case 1: insertCommand(); break;
      case 2: editCommand(); break;
      case 3: deleteCommand(); break;
      case 4: editHeader(); break;
      case 5: testPrint(); break;
      default:
        // Reached for 0, when the menu is left. If the user decides to stay, or the save fails,
        // the loop simply runs the menu again.
        if (mayLeaveEditor()) {
          closeEditorScreen();
          return;
        }
        break;
    }
  }
}

}  // namespace vlr
