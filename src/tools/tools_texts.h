// Overlay texts of the data tools: the label sort and the label search.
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

constexpr int kHelpSortDialog = 210;
constexpr int kHelpSearchKind = 211;
constexpr int kHelpTextSearch = 212;
constexpr int kHelpKeySearch = 213;
constexpr int kHelpRangeSearch = 214;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoMatchingLabel = 15;   // text 215: no (further) label matches
constexpr int kMsgSearchTextMissing = 74; // text 274: a blank search text or upper bound

}  // namespace vlr::msg
