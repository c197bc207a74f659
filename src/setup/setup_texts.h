// Overlay texts of setup: the setup menus and dialogs, deleting a file, the
// temporary exit to the shell and the help viewer's error box.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kMenuSetup = 15;
constexpr int kMenuScreen = 18;
constexpr int kNoHelpFile = 273;    // the path of the help file follows
constexpr int kOptionsDialog = 362;    // fields 363..370
constexpr int kDosShellBanner = 795;   // printed above the command prompt
constexpr int kAskDosShell = 796;
constexpr int kAskDeleteFile = 797;    // the file's name follows
constexpr int kDeleteFileTitle = 798;  // the picker's heading
// The printer selection's window: its title is its own (text 361 is the
// format picker's status line).
constexpr int kPrinterDialog = 1650;   // fields 1651..1653: port, OK, Cancel
constexpr int kPrinterListHeading = 1654;
constexpr int kMacroDialog = 1657;     // fields 1658..1669: macros 1..10, OK, Cancel
constexpr int kColourTitle = 1670;
constexpr int kColourHeading = 1671;
constexpr int kColourHint = 1672;
constexpr int kColourSlotNames = 1673;  // 1673..1687: the 15 slots in table order
constexpr int kColourNames = 1688;      // the 16 colours, separated by "|"
constexpr int kColourOn = 1689;         // between the text and the background colour
constexpr int kColourBlinking = 1690;

// Help topics.
constexpr int kHelpDeleteFile = 7;
constexpr int kHelpColours = 241;
constexpr int kHelpPrinter = 242;
constexpr int kHelpMacroEditor = 243;
constexpr int kHelpOptions = 244;
constexpr int kHelpDosShell = 246;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoPrinters = 1455;          // text 1655
constexpr int kMsgPrinterNameTooLong = 1456;  // text 1656

}  // namespace vlr::msg
