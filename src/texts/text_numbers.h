// Every overlay text number the code uses, in one place. A test checks that
// each of them exists in the built VLRTXT.OVL. Messages shown with
// showMessage(code, ...) use text 200 + code; their codes are listed as
// kMsg... with the code, not the text number.
#pragma once

namespace vlr::txt {

// ---- shell: start-up, main menu, exit ----
// (The test of this file checks names kMenu... as menu numbers m, by their
// title text 8m + 1, and skips names kHelp..., which are help topics.)
constexpr int kTitleBlinking = 202;   // row 25 of the title screen
constexpr int kPressAKey = 203;       // "press a key" prompt
constexpr int kAskLeaveProgram = 204;
constexpr int kButtonsYesNo = 224;
constexpr int kButtonsReplace = 225;
constexpr int kButtonsRetryCancel = 226;
constexpr int kMessageTitle = 357;
constexpr int kAskCloseDocument = 403;
constexpr int kClosingScreen = 698;
// the vlr program: main menu, document loop, file picker, name dialog
constexpr int kMenuMain = 0;
constexpr int kMenuDocument = 1;
constexpr int kMenuSave = 12;
constexpr int kMenuNew = 16;
constexpr int kMenuDocumentTools = 20;
constexpr int kAskReplaceFile = 208;   // "&&" = the file name
constexpr int kNoFormatsStatus = 361;  // status text while formats are listed
constexpr int kFormatDialog = 254;     // the format picker's window
constexpr int kPickerDialog = 1250;    // fields 1251..1253
constexpr int kPickerDirectory = 1254; // "&&" = the directory shown
constexpr int kNameDialog = 1255;      // fields 1256..1258
constexpr int kPickerOpenTitle = 1259;
constexpr int kUntitled = 1260;        // the work area's title without a name
constexpr int kHelpFileName = 1;       // help topic of the name dialog
constexpr int kHelpFormatPicker = 1;   // help topic while formats are listed
constexpr int kAskSaveChanges = 1261;  // leaving a changed document
constexpr int kButtonsSaveDiscard = 1263;
constexpr int kHelpHint = 1265;        // row 1, columns 65..77
constexpr int kFormatListHeading = 1266;
constexpr int kPrintFileTitle = 1267;  // the name dialog of a print to a file

// ---- screen: windows, menus, dialogs ----
// Menu m: title 8m + 1, items 8m + 2 .. 8m + 8 ("Label,description").
constexpr int menuTitleText(int m) { return 8 * m + 1; }
constexpr int kShortcutListFirst = 774;  // Alt-K list: one shortcut per text
constexpr int kShortcutListLast = 785;  // 786 and 787 belong to the label list
constexpr int kShortcutListTitle = 1150;
constexpr int kButtonOkCaption = 1151;     // push buttons of the number dialog
constexpr int kButtonCancelCaption = 1152;

// ---- labels: document, files, editor ----
// label editor, typeface marks, printer-command list
constexpr int kExtendedHelp1 = 790;  // the F1 panel of the label editor: 790..792
constexpr int kExtendedHelp2 = 791;
constexpr int kExtendedHelp3 = 792;
constexpr int kMarkedCount = 1300;   // status line: "&& marked"
// label list commands, marking, document screen
constexpr int kMenuLabels = 2;           // document menu item 1
constexpr int kMenuFound = 3;            // after a label search found a label
constexpr int kMenuDelete = 9;           // the current label or the marked ones
constexpr int kMenuAddLabels = 10;       // document menu item 3
constexpr int kAddingStatus = 219;       // status line while a new label is typed
constexpr int kCopyTitle = 463;          // number dialog: the label to copy
constexpr int kCopyPrompt = 464;
constexpr int kRangeDialog = 465;        // fields 466..469: first, last, OK, Cancel
constexpr int kAskDeleteLabels = 786;    // "&&" = the number of labels
constexpr int kButtonsKeepDelete = 787; // the second button deletes
constexpr int kGoToTitle = 1352;         // number dialog of Alt-M
constexpr int kGoToPrompt = 1353;
// label document, label files, old files
constexpr int kConvertingStatus = 405;   // status line: "&&" = the old generation
constexpr int kLoadingStatus = 406;
constexpr int kSavingStatus = 407;

// ---- printing ----
// print output (pause line, not-ready question)
constexpr int kPausedStatus = 211;
constexpr int kButtonsContinueCancel = 220;
// print engine (menus are menu numbers: menu m uses texts 8m + 1 .. 8m + 8)
constexpr int kMenuMarking = 4;        // print menu entry 1: all, range, search
constexpr int kMenuOutputTarget = 5;   // printer, screen, file
constexpr int kMenuPrint = 6;          // the print menu
constexpr int kMenuMarkAction = 7;     // mark, unmark, invert
constexpr int kPrintingStatus = 298;   // status line: label and copy numbers follow
constexpr int kSequenceDialog = 457;   // fields 458..462
constexpr int kCopiesTitle = 816;      // copies number dialog
constexpr int kCopiesPrompt = 817;

// ---- setup ----
constexpr int kDosShellBanner = 795;   // printed above the command prompt
constexpr int kAskDosShell = 796;

// ---- printer definitions ----

}  // namespace vlr::txt

namespace vlr::msg {
// Codes for showMessage: the text shown is 200 + code. Run-time error n is
// shown as code n.
constexpr int kMsgNoPrinterCommands = 72;  // label editor: no commands to pick
constexpr int kMsgTooManyMarks = 103;      // label editor: 128 typeface marks
constexpr int kMsgNotForLinked = 9;       // print output: with row 220
constexpr int kMsgPrinterNotReady = 10;  // print output: with row 226
constexpr int kMsgNoLabelsMarked = 65;     // print engine
constexpr int kMsgNotAvailableYet = 1000;  // print engine: text 1200
constexpr int kMsgNoFormats = 242;         // no label stock format to choose from
constexpr int kMsgNoLabelsYet = 1062;      // document menu item needs labels
constexpr int kMsgOutOfSpace = 14;         // label store full
constexpr int kMsgDataFileNotOpen = 850;   // linked document loaded without its data: text 1050
constexpr int kMsgNoLabelsToCopy = 63;     // add labels: copy with no labels
constexpr int kMsgDocumentFull = 64;       // add labels: no room for another label
}  // namespace vlr::msg
