// Every overlay text number the code uses, in one place. A test checks that
// each of them exists in the built VLRTXT.OVL. Messages shown with
// showMessage(code, ...) use text 200 + code; their codes are listed as
// kMsg... with the code, not the text number.
#pragma once

namespace vlr::txt {

// ---- shell: start-up, main menu, exit ----
constexpr int kTitleBlinking = 202;   // row 25 of the title screen
constexpr int kPressAKey = 203;       // "press a key" prompt
constexpr int kAskLeaveProgram = 204;
constexpr int kButtonsYesNo = 224;
constexpr int kButtonsReplace = 225;
constexpr int kButtonsRetryCancel = 226;
constexpr int kMessageTitle = 357;
constexpr int kAskCloseDocument = 403;
constexpr int kClosingScreen = 698;

// ---- screen: windows, menus, dialogs ----

// ---- labels: document, files, editor ----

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

// ---- printer definitions ----

}  // namespace vlr::txt

namespace vlr::msg {
// Codes for showMessage: the text shown is 200 + code. Run-time error n is
// shown as code n.
constexpr int kMsgNotForLinked = 9;       // print output: with row 220
constexpr int kMsgPrinterNotReady = 10;  // print output: with row 226
constexpr int kMsgNoLabelsMarked = 65;     // print engine
constexpr int kMsgNotAvailableYet = 1000;  // print engine: text 1200
}  // namespace vlr::msg
