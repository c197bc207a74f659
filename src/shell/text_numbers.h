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

// ---- printer definitions ----

}  // namespace vlr::txt

namespace vlr::msg {
// Codes for showMessage: the text shown is 200 + code. Run-time error n is
// shown as code n.
}  // namespace vlr::msg
