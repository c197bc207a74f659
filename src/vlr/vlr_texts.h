// Overlay texts of the vlr program itself: start-up, main menu, the
// document loop and the exit.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kTitleBlinking = 202;   // row 25 of the title screen
constexpr int kAskLeaveProgram = 204;
constexpr int kAskCloseDocument = 403;
constexpr int kClosingScreen = 698;
constexpr int kMenuMain = 0;
constexpr int kMenuDocument = 1;
constexpr int kMenuSave = 12;
constexpr int kMenuNew = 16;
constexpr int kMenuDocumentTools = 20;
constexpr int kAskSaveChanges = 1261;  // leaving a changed document
constexpr int kButtonsSaveDiscard = 1263;
constexpr int kButtonsRecoveredCopy = 1851;  // Recovered, Original, Delete copy
constexpr int kHelpRecoveredCopy = 350;      // help topic: recovered copies

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoLabelsYet = 1062;      // document menu item needs labels
constexpr int kMsgRecoveredCopy = 1650;    // text 1850: a recovered copy is there (&& its name)

}  // namespace vlr::msg
