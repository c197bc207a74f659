// Overlay texts of the data link: the locate dialog of a missing data file,
// the field layout screen and its menu, the field list, the placement's
// width, and the messages of linking and saving.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kMenuFieldLayout = 17;       // add, delete, move, change, return
constexpr int kLocateTitle = 680;          // the picker that looks for a missing data file
constexpr int kFieldLayoutHeading = 686;
constexpr int kWidthTitle = 687;           // number dialog of a placement's width
constexpr int kWidthPrompt = 688;
constexpr int kPickToChange = 689;
constexpr int kLayoutColumnTitles = 690;   // shown over each column of the slot list
constexpr int kPickToDelete = 691;
constexpr int kPickToMove = 692;
constexpr int kPickMoveTarget = 693;
constexpr int kPickFieldStatus = 694;
constexpr int kPlaceFieldStatus = 695;
constexpr int kDataFileMissingStatus = 1511;  // "&&" = the file that was not found
constexpr int kPickTableTitle = 1512;      // New, dBASE: the picker's title
constexpr int kPickHeaderTitle = 1513;     // New, Header: the picker's title

constexpr int kHelpLocateDataFile = 168;
constexpr int kHelpFieldLayout = 170;
constexpr int kHelpPickField = 171;
constexpr int kHelpPlaceField = 172;
constexpr int kHelpFieldWidth = 173;

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgLinkPathTooLong = 1300;  // saving: "&&" = the data file's name
constexpr int kMsgNotLinked = 1301;        // tools menu: fields of a plain document
constexpr int kMsgNoDataFields = 1302;     // a new link to a file without fields
constexpr int kMsgNoFreeCell = 1303;       // a placement on a label without a free cell
constexpr int kMsgNoPlacements = 1304;     // delete, move or change with no field placed

}  // namespace vlr::msg
