// Overlay texts of the label document, its files, the editor, the file
// picker, the label list commands and the document screen.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kAskReplaceFile = 208;   // "&&" = the file name
constexpr int kPickerDialog = 1250;    // fields 1251..1253
constexpr int kPickerDirectory = 1254; // "&&" = the directory shown
constexpr int kNameDialog = 1255;      // fields 1256..1258
constexpr int kPickerOpenTitle = 1259;
constexpr int kUntitled = 1260;        // the work area's title without a name
constexpr int kHelpFilePicker = 248;   // help topic of the file picker
constexpr int kHelpFileName = 249;     // help topic of the name dialog
constexpr int kTopRightHelpHint = 1265;        // row 1, columns 65..77
constexpr int kExtendedHelp1 = 790;  // the F1 panel of the label editor: 790..792
constexpr int kExtendedHelp2 = 791;
constexpr int kExtendedHelp3 = 792;
constexpr int kMarkedCount = 1300;   // status line: "&& marked"
constexpr int kRecordDeletedStatus = 1510;  // status line: the data file marks the record as deleted
constexpr int kMenuLabels = 2;           // document menu item 1
constexpr int kMenuFound = 3;            // after a label search found a label
constexpr int kMenuDelete = 9;           // the current label or the marked ones
constexpr int kMenuAddLabels = 10;       // document menu item 3
constexpr int kAddingStatus = 219;       // status line while a new label is typed
constexpr int kCopyTitle = 463;          // number dialog: the label to copy
constexpr int kCopyPrompt = 464;
constexpr int kRangeDialog = 465;        // fields 466..469: first, last, OK, Cancel
constexpr int kAskDeleteLabels = 786;    // "&&" = the number of labels
constexpr int kButtonsKeepDelete = 787; // the second button deletes
constexpr int kGoToTitle = 1352;         // number dialog of Alt-M
constexpr int kGoToPrompt = 1353;
constexpr int kConvertingStatus = 405;   // status line: "&&" = the old generation
constexpr int kLoadingStatus = 406;
constexpr int kSavingStatus = 407;
constexpr int kMenuMarking = 4;        // print menu entry 1: all, range, search
constexpr int kMenuMarkAction = 7;     // mark, unmark, invert

}  // namespace vlr::txt

namespace vlr::msg {

constexpr int kMsgNoPrinterCommands = 72;  // label editor: no commands to pick
constexpr int kMsgTooManyMarks = 103;      // label editor: 128 typeface marks
constexpr int kMsgNotForLinked = 9;       // print output: with row 220
constexpr int kMsgNoLabelsMarked = 65;     // print engine
constexpr int kMsgOutOfSpace = 14;         // label store full
constexpr int kMsgDataFileNotOpen = 850;   // linked document loaded without its data: text 1050
constexpr int kMsgNoLabelsToCopy = 63;     // add labels: copy with no labels
constexpr int kMsgDocumentFull = 64;       // add labels: no room for another label

}  // namespace vlr::msg
