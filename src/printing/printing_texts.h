// Overlay texts of printing: the print menu and run, the print output, the
// label stock formats.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kNoFormatsStatus = 361;  // status text while formats are listed
constexpr int kFormatDialog = 254;     // the format picker's window
constexpr int kHelpFormatPicker = 192;  // help topic while formats are listed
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

// Label stock formats, the layout dialog and the layout menu.
constexpr int kMenuLayout = 13;          // the layout menu of a format or document
constexpr int kMenuFormats = 19;         // main menu item 5: new, edit, delete
constexpr int kMenuTestPrints = 23;      // layout menu item 3
constexpr int kAskSaveFormat = 206;      // after a library format was edited
constexpr int kAskDeleteFormat = 212;    // the file name follows
constexpr int kTemplateStatus = 218;     // status line while the template is edited
constexpr int kLayoutDialog = 277;       // fields 278..288
constexpr int kAskRefit = 304;           // with 305: before a document's layout changes
constexpr int kAskRefitGoOn = 305;
constexpr int kRefitStatus = 306;        // "&&" = the label being refitted
constexpr int kFormatSaveTitle = 1400;   // the name dialog of a format
constexpr int kPatternStatus = 1401;     // while the test pattern is shown
constexpr int kHelpDeleteFormat = 17;
constexpr int kHelpRefit = 19;
constexpr int kHelpLayoutDialog = 190;
constexpr int kHelpSaveFormat = 191;

// Envelopes, reports, printer functions and command files.
constexpr int kMenuPrintKinds = 14;        // labels, envelopes, reports, view, printer
constexpr int kMenuPrinterFunctions = 21;  // view, design, command, files, line, page
constexpr int kEnvelopePrompt = 297;       // status line: wait before each envelope
constexpr int kEnvelopeStatus = 299;       // status line: label and copy numbers follow
constexpr int kEnvelopeDialog = 703;       // fields 704..731
constexpr int kReportDialog = 734;         // fields 735..771
constexpr int kCommandFilesDialog = 800;   // buttons 801..805
constexpr int kLoadEnvelopeTitle = 1450;   // file picker and name dialog titles
constexpr int kLoadReportTitle = 1451;
constexpr int kSaveEnvelopeTitle = 1452;
constexpr int kSaveReportTitle = 1453;
constexpr int kSaveCommandTitle = 1454;
constexpr int kCommandFileDialog = 1455;   // fields 1456..1461
constexpr int kReportColumnsHeading = 1462;
constexpr int kColumnLine = 1463;          // "line" before a column's line number
constexpr int kColumnFrom = 1464;          // "from column" before its start column
constexpr int kColumnNotPlaced = 1465;
constexpr int kNoCommandFiles = 1466;      // dialog 800 with an empty list
constexpr int kCommandFilesHeading = 1467;
constexpr int kPrintViewTitle = 1468;
constexpr int kPrintViewHint = 1469;       // status line while the print view shows
constexpr int kCommandTextHint = 1470;     // status line while a command text is edited
constexpr int kPlaceColumnHint = 1471;     // status line while a report column is placed
constexpr int kHelpEnvelopeDialog = 55;
constexpr int kHelpReportDialog = 61;
constexpr int kHelpCommandText = 270;
constexpr int kHelpCommandFiles = 271;
constexpr int kHelpCommandFileEdit = 272;
constexpr int kHelpPrintView = 273;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgPrinterNotReady = 10;  // print output: with row 226
constexpr int kMsgNoFormats = 242;         // no label stock format to choose from
constexpr int kMsgLabelsDoNotFit = 1202;   // a document's new layout cannot hold its labels

}  // namespace vlr::msg
