// Overlay texts of vlrprint, the printer-definition editor: its two menus,
// the opening screen, the dialogs and questions, and its help topics.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
//
// Both programs read one VLRTXT.OVL, and vlr's menus hold texts 1..184, so
// vlrprint's menus live in its own text range 1700..1749: menu 213 is texts
// 1705..1712, menu 214 texts 1713..1720.
#pragma once

namespace vlr::txt {

constexpr int kMenuPrinterMain = 213;    // new, open, list, quit
constexpr int kMenuPrinterEditor = 214;  // insert, edit, delete, header, test, return
constexpr int kPrinterOpeningFirst = 810;  // rows 4..8 of the opening screen: 810..814
constexpr int kPrinterOpeningLast = 814;
constexpr int kPrinterOpeningPrompt = 837;  // row 9
constexpr int kAskLeavePrinterProgram = 204;
constexpr int kAskDeleteCommand = 838;
constexpr int kPrinterChanged = 216;       // leaving a changed definition: 216 and 217
constexpr int kAskSavePrinterChanges = 217;
constexpr int kPrinterSaveDialog = 247;    // fields 248..251: name, OK, Cancel, Help
constexpr int kPrinterPickerDialog = 530;  // fields 531..533: OK, Cancel, Help
constexpr int kCommandDialog = 840;        // fields 841..846: name, text, hint, OK, Cancel, Help
constexpr int kHeaderDialog = 848;         // fields 849..854: description, comments, OK, Cancel, Help

// Help topics.
constexpr int kHelpPrinterHeader = 163;
constexpr int kHelpPrinterCommand = 164;
constexpr int kHelpPrinterEditor = 165;
constexpr int kHelpPrinterMain = 166;
constexpr int kHelpPrinterPicker = 167;
constexpr int kHelpPrinterSave = 48;
constexpr int kHelpPrinterReplace = 49;
constexpr int kHelpPrinterLeave = 50;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoPrinterFiles = 70;      // no valid .PRD file to choose from
constexpr int kMsgCommandTableFull = 1500;  // 200 commands: text 1700

}  // namespace vlr::msg
