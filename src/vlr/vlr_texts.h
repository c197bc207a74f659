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

// The command line's options (vlr/command_line.h, vlr/batch.h).
constexpr int kUsageFirst = 1750;  // the usage lines, 1750..1757
constexpr int kUsageLast = 1757;
constexpr int kUsageMore = 1758;
constexpr int kProblemUnknownOption = 1760;  // "&&" = the option
constexpr int kProblemNeedsValue = 1761;
constexpr int kProblemNotForCommand = 1762;
constexpr int kProblemOneCommand = 1763;
constexpr int kProblemPrintDocument = 1764;
constexpr int kProblemExportArguments = 1765;
constexpr int kProblemImportArguments = 1766;
constexpr int kProblemCopies = 1767;
constexpr int kProblemKind = 1768;
constexpr int kProblemSortKeys = 1769;
constexpr int kProblemMatchCase = 1770;
constexpr int kProblemSortOptions = 1771;
constexpr int kProblemCopiesTwice = 1772;
constexpr int kProblemSettingsFile = 1773;
constexpr int kProblemSettingsKind = 1774;
constexpr int kProblemSearchText = 1775;
constexpr int kProblemSeparator = 1776;
constexpr int kProblemKeepQuotes = 1777;
constexpr int kProblemImportFormat = 1778;
constexpr int kProblemStrayArgument = 1779;  // "&&" = the argument

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoLabelsYet = 1062;      // document menu item needs labels
// The command line's runs.
constexpr int kMsgNotLinkedForData = 1580;   // --data or --copies-field on a plain document
constexpr int kMsgNoFieldNamed = 1581;       // "&&" = the field
constexpr int kMsgBadCopiesValue = 1582;     // "&&" = the record
constexpr int kMsgTooManyRecords = 1583;
constexpr int kMsgNoSortLine = 1584;         // "&&" = the line
constexpr int kMsgNoSortColumn = 1585;       // "&&" = the column
constexpr int kMsgNoDocumentToImportInto = 1586;
constexpr int kMsgNoMatchForSearch = 1587;
constexpr int kMsgEnvelopePauses = 1588;
constexpr int kMsgRecoveredCopy = 1650;    // text 1850: a recovered copy is there (&& its name)

}  // namespace vlr::msg
