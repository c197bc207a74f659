// Overlay texts of the screen layer: button rows, the message title, the
// shortcut list and the number dialog. The message box shows message n of
// showMessage as text 200 + n.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

// Menu m: title 8m + 1, items 8m + 2 .. 8m + 8 ("Label,description").
constexpr int menuTitleText(int m) { return 8 * m + 1; }
// Menu 22, shared by envelopes, reports and the import definitions: load a
// settings file, edit the settings, start from the defaults; help topic 115.
constexpr int kMenuSettingsFile = 22;
constexpr int kPressAKey = 203;       // "press a key" prompt
constexpr int kButtonsYesNo = 224;
constexpr int kButtonsReplace = 225;
constexpr int kButtonsRetryCancel = 226;
constexpr int kMessageTitle = 357;
constexpr int kShortcutListFirst = 774;  // Alt-K list: one shortcut per text
constexpr int kShortcutListLast = 785;  // 786 and 787 belong to the label list
constexpr int kShortcutListTitle = 1150;
constexpr int kButtonOkCaption = 1151;     // push buttons of the number dialog
constexpr int kButtonCancelCaption = 1152;
constexpr int kButtonsContinueCancel = 220;

}  // namespace vlr::txt

namespace vlr::msg {


}  // namespace vlr::msg
