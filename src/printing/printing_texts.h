// Overlay texts of printing: the print menu and run, the print output, the
// label stock formats.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kNoFormatsStatus = 361;  // status text while formats are listed
constexpr int kFormatDialog = 254;     // the format picker's window
constexpr int kHelpFormatPicker = 1;   // help topic while formats are listed
constexpr int kFormatListHeading = 1266;
constexpr int kPrintFileTitle = 1267;  // the name dialog of a print to a file
constexpr int kPausedStatus = 211;
constexpr int kPrinterWaitStatus = 1268;  // status line while a printer command finishes its job
constexpr int kMenuOutputTarget = 5;   // printer, screen, file
constexpr int kMenuPrint = 6;          // the print menu
constexpr int kPrintingStatus = 298;   // status line: label and copy numbers follow
constexpr int kSequenceDialog = 457;   // fields 458..462
constexpr int kCopiesTitle = 816;      // copies number dialog
constexpr int kCopiesPrompt = 817;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgPrinterNotReady = 10;  // print output: with row 226
constexpr int kMsgNoFormats = 242;         // no label stock format to choose from

}  // namespace vlr::msg
