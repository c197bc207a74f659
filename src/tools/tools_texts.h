// Overlay texts of the data tools: the label sort, the label search, import
// and export, and the directory-listing labels.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

// Sort.
constexpr int kSortHeadings = 418;       // headings drawn in dialog 422
constexpr int kSortDialog = 422;         // fields 423..441
constexpr int kAskContinueSort = 454;    // a key was pressed during the sort; buttons 224
constexpr int kSortProgressText = 455;   // the percentage follows it
constexpr int kSortFinished = 456;
// Search.
constexpr int kMenuSearchKind = 11;      // text, key, range
constexpr int kTextSearchHeadings = 472;
constexpr int kTextSearchDialog = 473;   // fields 474..482
constexpr int kKeySearchHeadings = 373;
constexpr int kKeySearchDialog = 376;    // fields 377..396
constexpr int kRangeSearchHeadings = 484;
constexpr int kRangeSearchDialog = 486;  // fields 487..502
constexpr int kLabelsFoundCount = 402;   // "&&" = the number of labels found
constexpr int kSearchingStatus = 408;

// Import and export.
constexpr int kMenuImport = 8;              // plain, delimited, fixed, lines
constexpr int kMenuImportExport = 200;      // document tools: import, export
constexpr int kAskNextLabel = 398;          // "&&" = the label just added
constexpr int kButtonsImportStep = 399;     // next, the rest without asking, stop, help
constexpr int kButtonsDisketteStep = 400;   // next medium, done, help
constexpr int kDelimitedDialog = 540;       // fields 541..546
constexpr int kFixedHeadings = 563;
constexpr int kFixedDialog = 564;           // fields 565..575
constexpr int kLineHeadings = 605;
constexpr int kLineDialog = 606;            // fields 607..617
constexpr int kImportedCount = 1610;        // "&&" = the labels added
constexpr int kUtf8SourceStatus = 1611;
constexpr int kImportingStatus = 1612;
constexpr int kExportedCount = 1613;        // "&&" = the labels written
constexpr int kExportTitle = 1614;
constexpr int kImportSourceTitle = 1615;
constexpr int kLoadDefinitionTitle = 1616;
constexpr int kSaveDefinitionTitle = 1617;
// The directory-listing labels.
constexpr int kDirectoryDialog = 657;       // fields 658..668
constexpr int kDirectoryHeadings = 1630;
constexpr int kLoadListingTitle = 1618;
constexpr int kSaveListingTitle = 1619;
constexpr int kFilesSelected = 1625;        // " files selected ", behind the count
constexpr int kCapacityText = 1626;         // "&&" = the medium's capacity
constexpr int kCheckListKeys = 1627;
constexpr int kCheckListButtons = 1628;
constexpr int kCheckListTitle = 1629;

constexpr int kHelpSortDialog = 210;
constexpr int kHelpSearchKind = 211;
constexpr int kHelpTextSearch = 212;
constexpr int kHelpKeySearch = 213;
constexpr int kHelpRangeSearch = 214;
constexpr int kHelpImport = 290;            // the import menu and its question
constexpr int kHelpDelimitedDialog = 291;
constexpr int kHelpFixedDialog = 292;
constexpr int kHelpLineDialog = 293;
constexpr int kHelpExport = 294;
constexpr int kHelpDirectoryDialog = 295;
constexpr int kHelpCheckList = 296;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoMatchingLabel = 15;   // text 215: no (further) label matches
constexpr int kMsgSearchTextMissing = 74; // text 274: a blank search text or upper bound
constexpr int kMsgNoRecordLength = 403;   // text 603: a fixed-length definition of record length 0
constexpr int kMsgNoLinesPerRecord = 404; // text 604: a line definition of 0 lines per record
constexpr int kMsgNoUsableField = 1420;   // text 1620: no field of the definition is complete
constexpr int kMsgNothingChecked = 1421;  // text 1621: the listing has no name checked

}  // namespace vlr::msg
