// Label files (.LAB plain, .LNK linked), old label files, and the layout part
// of label stock files (.LBF).
//
// File image (integers 16-bit little-endian):
//   0    75  header: title 40, end mark 26, linkKind, nextBlock, labelCount,
//            copies, copiesTogether, printKind, 3 unused words, printMode,
//            squeezeBlankLines, sameSequenceOnCopies, upperCase, listView,
//            6 reserved bytes
//   75   61  layout: description 40, mark 26, lineCount, lineWidth,
//            printLines, gapLines, markCount, templateInUse,
//            sequencePosition, labelsAcross, acrossGap, leftMargin
//   136      markCount marks of 30 bytes, lineCount template lines of
//            lineWidth bytes, then either the labels (index record of 6
//            bytes + blockCount * 16 bytes each) or the link record (77 bytes)
//            and its 9-byte field placements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

namespace vlr {

constexpr size_t kHeaderSize = 75;
constexpr size_t kLayoutSize = 61;
constexpr size_t kMarkSize = 30;
constexpr size_t kIndexRecordSize = 6;
constexpr size_t kLinkRecordSize = 77;
constexpr size_t kPlacementSize = 9;

// Loads the label file at path (a full path) into the document. quiet
// suppresses the status-line progress; errors are always shown (showMessage
// with no context). Returns true when the document was loaded; false after a
// reported error (the document is then a new empty one), or when a linked
// document was read but its data file is not open (its content stays loaded).
bool loadLabelFile(const std::string& path, bool quiet);
// The same, from the bytes of a whole file.
bool loadLabelImage(std::string_view bytes, bool quiet);

// Writes the document to path (the name already chosen by the user): the
// whole document, or with markedOnly the marked labels as a plain file.
// The file is written under a temporary name beside the target and renamed
// over it only when complete, so a failed save leaves the old file as it was.
// Returns 0 or the run-time error number (not shown: the caller shows it with
// its retry). On success a normal save makes path the document name and
// clears the modified flag; an export remembers path as the export name.
int writeLabelFile(const std::string& path, bool markedOnly);
// The bytes writeLabelFile writes.
std::string labelFileImage(bool markedOnly);

// Reads a label stock file's layout, marks and template (name relative to the
// program directory) into the document. Returns 0 or the error number: 62
// when the layout mark is missing or the file is short, 69 for sizes out of
// range. The document is changed only when the whole layout was read.
int loadLayoutFile(const std::string& name);
int loadLayoutImage(std::string_view bytes);
// The bytes of a label stock file for the document's layout: the layout
// record with its mark 26, the typeface marks and the template lines.
std::string layoutImage();

// ---- shared with the old-file converter ----

// A read cursor over a file image; every short read is error 62.
struct ImageReader {
  std::string_view bytes;
  size_t pos = 0;
  int take(size_t count, std::string_view& out);
  int skip(size_t count);
};

// Converts an old label file (generation III or 2) into the document.
bool loadOldLabelImage(std::string_view bytes, bool quiet);
// Reads lines lines of width bytes each into out: a template, or a label
// of an old file that stores its lines so.
int readLines(ImageReader& in, int lines, int width, std::vector<std::string>& out);
// Capacity and size checks of a load; returns the first error (0 none).
int checkLoadLimits(int minLines, int maxLines, int minWidth, int maxWidth);
// Reads the link record and placements into the document.
int readLinkRecord(ImageReader& in);
// Hands a linked document over to the data link; false when its data file
// is not open (already reported).
bool openLinkedDocumentData();
// The end of a successful load: status line refreshed unless quiet.
void finishLoad(bool quiet);
// Shows a load error and starts a new document. The status line behind
// the message is put back as it was when the load began (the progress line
// never stays behind the error box).
bool failLoad(int error);

// What a load keeps while it runs: the status line (row 25) as it was
// before the progress line took its place.
struct LabelLoadState {
  std::vector<uint16_t> statusBefore;
  std::string path;  // the file being loaded: a linked document's data file is looked for beside it
};
extern LabelLoadState labelLoad;

}  // namespace vlr
