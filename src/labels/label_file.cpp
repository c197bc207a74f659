/*
 * Converts between the shared document and the byte images of label and label stock files. A load
 * runs the bytes through an ImageReader in file order: header, layout, marks, template, then the
 * link record or the labels. Read and limit errors of a label load end in failLoad, which shows
 * the message and leaves an empty document. A save builds the complete image in memory before it
 * touches the disk. labelLoad carries the path and the old status row from loadLabelFile to the
 * steps below it, and the parse and write functions come in pairs that must keep the same field
 * order.
 */
#include "labels/label_file.h"

#include <algorithm>
#include <cstring>

#include "labels/label_document.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "labels/labels_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

// Comparing with the bytes left, not with pos + count, avoids overflow; pos never exceeds the
// size, so the subtraction cannot wrap. A short read moves to the end, so a later read of one byte
// or more fails too. The view in out points into the image and is valid only as long as those
// bytes are.
int ImageReader::take(size_t count, std::string_view& out) {
  if (count > bytes.size() - pos) {
    pos = bytes.size();
    return kErrPastEnd;
  }
  out = bytes.substr(pos, count);
  pos += count;
  return kOk;
}

int ImageReader::skip(size_t count) {
  std::string_view ignored;
  return take(count, ignored);
}

namespace {

// Expects a full record of 75 bytes, as take has checked before the call. The three unused words
// lie at 53, 55 and 57, the reserved bytes at 69 to 74; both are kept so that a save can write
// them back.
void parseHeader(std::string_view b, FileHeader& h) {
  h.title.assign(b.substr(0, kTitleSize));
  h.endMark = static_cast<uint8_t>(b[40]);
  h.linkKind = getI16(b, 41);
  h.nextBlock = getI16(b, 43);
  h.labelCount = getI16(b, 45);
  h.copies = getI16(b, 47);
  h.copiesTogether = getI16(b, 49);
  h.printKind = getI16(b, 51);
  for (int i = 0; i < 3; ++i) h.unusedWords[i] = getI16(b, 53 + 2 * static_cast<size_t>(i));
  h.printMode = getI16(b, 59);
  h.squeezeBlankLines = getI16(b, 61);
  h.sameSequenceOnCopies = getI16(b, 63);
  h.upperCase = getI16(b, 65);
  h.listView = getI16(b, 67);
  for (int i = 0; i < 6; ++i) h.reserved[i] = static_cast<uint8_t>(b[69 + static_cast<size_t>(i)]);
}

// The field order mirrors the offsets in parseHeader. The sizes add up to 40 + 1 + 6 words + 3
// words + 5 words + 6 bytes = 75, which is kHeaderSize; a field added here shifts all that follows
// in the file.
std::string headerBytes(const FileHeader& h) {
  std::string b = padField(h.title, kTitleSize);
  b.push_back(static_cast<char>(h.endMark));
  appendI16(b, h.linkKind);
  appendI16(b, h.nextBlock);
  appendI16(b, h.labelCount);
  appendI16(b, h.copies);
  appendI16(b, h.copiesTogether);
  appendI16(b, h.printKind);
  for (int16_t w : h.unusedWords) appendI16(b, w);
  appendI16(b, h.printMode);
  appendI16(b, h.squeezeBlankLines);
  appendI16(b, h.sameSequenceOnCopies);
  appendI16(b, h.upperCase);
  appendI16(b, h.listView);
  for (uint8_t r : h.reserved) b.push_back(static_cast<char>(r));
  return b;
}

// Ten words follow the mark byte, at 41 to 59, which gives the 61 bytes of kLayoutSize. Values are
// taken as they come; the callers check the ranges before they use them.
void parseLayout(std::string_view b, LabelLayout& l) {
  l.description.assign(b.substr(0, kTitleSize));
  l.layoutMark = static_cast<uint8_t>(b[40]);
  l.lineCount = getI16(b, 41);
  l.lineWidth = getI16(b, 43);
  l.printLines = getI16(b, 45);
  l.gapLines = getI16(b, 47);
  l.markCount = getI16(b, 49);
  l.templateInUse = getI16(b, 51);
  l.sequencePosition = getI16(b, 53);
  l.labelsAcross = getI16(b, 55);
  l.acrossGap = getI16(b, 57);
  l.leftMargin = getI16(b, 59);
}

// The mark count comes as an argument, taken from doc.marks and not from the layout, so that it
// agrees with the number of marks written behind this record.
std::string layoutBytes(const LabelLayout& l, int markCount) {
  std::string b = padField(l.description, kTitleSize);
  b.push_back(static_cast<char>(l.layoutMark));
  appendI16(b, l.lineCount);
  appendI16(b, l.lineWidth);
  appendI16(b, l.printLines);
  appendI16(b, l.gapLines);
  appendI16(b, markCount);
  appendI16(b, l.templateInUse);
  appendI16(b, l.sequencePosition);
  appendI16(b, l.labelsAcross);
  appendI16(b, l.acrossGap);
  appendI16(b, l.leftMargin);
  return b;
}

// Each mark is a name followed by line and column at 26 and 28. On a short read the marks read so
// far stay in the list, so the caller must drop them.
int readMarks(ImageReader& in, int count, std::vector<TypefaceMark>& marks) {
  marks.clear();
  for (int i = 0; i < count; ++i) {
    std::string_view r;
    if (int err = in.take(kMarkSize, r)) return err;
    TypefaceMark m;
    m.commandName.assign(r.substr(0, kCommandNameSize));
    m.line = getI16(r, 26);
    m.column = getI16(r, 28);
    marks.push_back(m);
  }
  return kOk;
}

// Marks and template as the file holds them (shared by label and stock files).
std::string marksAndTemplateBytes() {
  std::string b;
  for (const TypefaceMark& m : doc.marks) {
    b += padField(m.commandName, kCommandNameSize);
    appendI16(b, m.line);
    appendI16(b, m.column);
  }
  // Writes exactly lineCount lines, since readLines will later ask for that many. Lines the
  // template lacks are written as padding, and a negative width counts as 0.
  for (int i = 0; i < doc.layout.lineCount; ++i) {
    std::string_view line;
    if (i < static_cast<int>(doc.labelTemplate.size())) line = doc.labelTemplate[static_cast<size_t>(i)];
    b += padField(line, static_cast<size_t>(std::max<int>(doc.layout.lineWidth, 0)));
  }
  return b;
}

std::string linkRecordBytes() {
  std::string b = padField(doc.link.dataFileName, kDataFileNameSize);
  b += padField(doc.link.displayName, kDisplayNameSize);
  // The count is stored in one byte, so with 300 placements the first 255 are written and the
  // count says 255.
  size_t count = std::min<size_t>(doc.link.placements.size(), 255);
  b.push_back(static_cast<char>(count));
  for (size_t i = 0; i < count; ++i) {
    const FieldPlacement& p = doc.link.placements[i];
    appendI16(b, p.fieldNumber);
    appendI16(b, p.line);
    appendI16(b, p.column);
    appendI16(b, p.width);
    b.push_back(static_cast<char>(p.reserved));
  }
  return b;
}

}  // namespace

// The lines are copied out of the image, so they outlive it. A negative width turns into a huge
// size_t and take refuses it, while zero or fewer lines give an empty list and success.
int readLines(ImageReader& in, int lines, int width, std::vector<std::string>& out) {
  out.clear();
  for (int i = 0; i < lines; ++i) {
    std::string_view r;
    if (int err = in.take(static_cast<size_t>(width), r)) return err;
    out.emplace_back(r);
  }
  return kOk;
}

// Writes straight into doc.link, so an error halfway leaves it partly filled; loadLabelImage
// relies on failLoad to reset the document.
int readLinkRecord(ImageReader& in) {
  std::string_view r;
  if (int err = in.take(kLinkRecordSize, r)) return err;
  doc.link.dataFileName.assign(r.substr(0, kDataFileNameSize));
  doc.link.displayName.assign(r.substr(kDataFileNameSize, kDisplayNameSize));
  // Read as unsigned, otherwise a count above 127 would turn negative and the placements would be
  // skipped.
  int count = static_cast<uint8_t>(r[76]);
  doc.link.placements.clear();
  for (int i = 0; i < count; ++i) {
    std::string_view p;
    if (int err = in.take(kPlacementSize, p)) return err;
    FieldPlacement f;
    f.fieldNumber = getI16(p, 0);
    f.line = getI16(p, 2);
    f.column = getI16(p, 4);
    f.width = getI16(p, 6);
    f.reserved = static_cast<uint8_t>(p[8]);
    doc.link.placements.push_back(f);
  }
  return kOk;
}

int checkLoadLimits(int minLines, int maxLines, int minWidth, int maxWidth) {
  const LabelStore& s = doc.store;
  // A linked document carries no labels in its file, so the label and block counts are checked
  // only for a plain one.
  const bool plain = !isLinked();
  int err = kOk;
  // Later failures do not replace the first one, so the order of the checks decides which error
  // the user sees: lack of memory comes before a bad format.
  auto fail = [&err](int e) {
    if (err == kOk) err = e;
  };
  if (s.capacity < 10) fail(kErrOutOfMemory);
  if (plain && s.capacity < doc.header.labelCount) fail(kErrOutOfMemory);
  // Asks for 50 blocks beyond the stored text: with a pool of 1000 blocks, a nextBlock of 950
  // passes and 951 fails.
  if (plain && s.poolBlocks - 50 < doc.header.nextBlock) fail(kErrOutOfMemory);
  if (doc.layout.lineWidth < minWidth || doc.layout.lineWidth > maxWidth) fail(kErrNotLabelFile);
  if (doc.layout.lineCount < minLines || doc.layout.lineCount > maxLines) fail(kErrNotLabelFile);
  // Counts no program ever wrote: the tables could not hold them.
  if (plain && doc.header.labelCount < 0) fail(kErrNotLabelFile);
  if (doc.layout.markCount < 0 || doc.layout.markCount > kMaxTypefaceMarks) fail(kErrNotLabelFile);
  return err;
}

bool openLinkedDocumentData() {
  // The name is set before the hook runs, because the data file is looked for beside the document.
  doc.name = labelLoad.path;
  if (labelHooks.openLinkedData) return labelHooks.openLinkedData();
  showMessage(msg::kMsgDataFileNotOpen, 0);
  return false;
}

void finishLoad(bool quiet) {
  if (!quiet) clearStatus();
}

LabelLoadState labelLoad;

bool failLoad(int error) {
  // Only loadLabelFile saves the row. When loadLabelImage is called directly, the vector is empty
  // and the status line is cleared instead. Either happens before the message box appears.
  if (labelLoad.statusBefore.size() == static_cast<size_t>(kScreenCols))
    restoreRect(labelLoad.statusBefore, kScreenRows, 1, kScreenRows, kScreenCols);
  else
    clearStatus();
  showMessage(error, 0);
  resetDocument();
  return false;
}

bool loadLabelImage(std::string_view bytes, bool quiet) {
  // Byte 40 is the format mark; a file too short to carry it is an old one.
  if (bytes.size() <= 40 || static_cast<uint8_t>(bytes[40]) != 26) return loadOldLabelImage(bytes, quiet);
  // Comes after the format test, so the old-file branch does its own preparation. From here on the
  // previous document is gone, whatever the outcome.
  resetDocument();
  ImageReader in{bytes};
  std::string_view rec;
  if (int err = in.take(kHeaderSize, rec)) return failLoad(err);
  parseHeader(rec, doc.header);
  // Reduces the flag to two values: 1 or 7 in the file becomes -1, and 0 stays.
  if (doc.header.listView != 0) doc.header.listView = -1;
  if (!quiet) showStatus(getText(txt::kLoadingStatus));
  if (int err = in.take(kLayoutSize, rec)) return failLoad(err);
  parseLayout(rec, doc.layout);

  // The limits below are compared with the store's capacity and pool, so these must be planned
  // first, with header and layout already parsed.
  planCapacity();
  if (int err = checkLoadLimits(kMinLines, kMaxLines, kMinLineWidth, kMaxLineWidth)) return failLoad(err);

  const int lines = doc.layout.lineCount, width = doc.layout.lineWidth;
  if (int err = readMarks(in, doc.layout.markCount, doc.marks)) return failLoad(err);
  if (int err = readLines(in, lines, width, doc.labelTemplate)) return failLoad(err);
  doc.currentLabel = doc.labelTemplate;

  if (isLinked()) {
    if (int err = readLinkRecord(in)) return failLoad(err);
    // A false result here does not go through failLoad: the document that was read stays loaded
    // although its data is not open.
    bool open = openLinkedDocumentData();
    finishLoad(quiet);
    return open;
  }

  LabelStore& s = doc.store;
  // Block numbers start at 1. Two labels of 3 and 2 blocks get the starts 1 and 4, and running
  // ends at 6, the next free block.
  int running = 1;
  for (int i = 1; i <= doc.header.labelCount; ++i) {
    if (int err = in.take(kIndexRecordSize, rec)) return failLoad(err);
    LabelIndexEntry& e = s.index[static_cast<size_t>(i)];
    e.blockCount = getI16(rec, 2);
    e.labelSlot = getI16(rec, 4);
    // The stored start is where the text was when written; here the texts
    // are laid out afresh one behind the other.
    e.startBlock = running;
    // Must precede the cast to size_t below, where a negative count would become a huge one.
    if (e.blockCount < 0) return failLoad(kErrNotLabelFile);
    // running - 1 is the number of blocks already filled. With a pool of 100 and 98 filled, a
    // label of 2 blocks still fits and one of 3 does not.
    if (running - 1 + e.blockCount > s.poolBlocks) return failLoad(kErrOutOfMemory);
    std::string_view text;
    if (int err = in.take(static_cast<size_t>(e.blockCount) * kBlockSize, text)) return failLoad(err);
    std::memcpy(s.pool.data() + static_cast<size_t>(running) * kBlockSize, text.data(), text.size());
    running += e.blockCount;
  }
  // Replaces the value from the file, which may differ now that the texts lie close together.
  doc.header.nextBlock = static_cast<int16_t>(running);
  finishLoad(quiet);
  return true;
}

bool loadLabelFile(const std::string& path, bool quiet) {
  // Has to happen before loadLabelImage, which may overwrite the row with its progress text.
  saveRect(labelLoad.statusBefore, kScreenRows, 1, kScreenRows, kScreenCols);
  std::string bytes;
  int err = fileExists(path) ? readWholeFile(path, bytes) : kErrFileNotFound;
  labelLoad.path = path;
  bool ok = err == kOk ? loadLabelImage(bytes, quiet) : failLoad(err);
  // Both are emptied so that a later direct call of loadLabelImage neither restores an outdated
  // row nor uses this path.
  labelLoad.path.clear();
  labelLoad.statusBefore.clear();
  // A linked document whose data is missing is still the document read.
  if (ok || isLinked()) doc.name = path;
  return ok;
}

std::string labelFileImage(bool markedOnly) {
  FileHeader h = doc.header;  // the document's own header never changes here
  h.title = padField(kProgramTitle, kTitleSize);
  h.endMark = 26;
  std::string body = layoutBytes(doc.layout, static_cast<int>(doc.marks.size()));
  body += marksAndTemplateBytes();

  if (markedOnly) {
    // An export is written as a plain file, so its labels follow the template in place of a link
    // record.
    h.linkKind = 0;
    std::vector<std::string> shown = doc.currentLabel;
    // The numbering starts afresh. If labels 2 and 5 are marked, with 3 and 1 blocks, their
    // records read 1, 3, 1 and 4, 1, 2; nextBlock becomes 5 and labelCount 2.
    int running = 1, exported = 0;
    for (int i = 1; i <= doc.header.labelCount; ++i) {
      if (!isLabelMarked(i)) continue;
      fetchLabel(i);
      std::string packed = packLabel(doc.currentLabel, doc.layout.lineCount);
      int blocks = static_cast<int>(packed.size() / kBlockSize);
      appendI16(body, running);
      appendI16(body, blocks);
      appendI16(body, ++exported);
      body += packed;
      running += blocks;
    }
    // fetchLabel used currentLabel as its work space, so the text shown before the export is put
    // back.
    doc.currentLabel = shown;
    h.nextBlock = static_cast<int16_t>(running);
    h.labelCount = static_cast<int16_t>(exported);
  } else if (isLinked()) {
    body += linkRecordBytes();
  } else {
    for (int i = 1; i <= doc.header.labelCount && i < static_cast<int>(doc.store.index.size()); ++i) {
      const LabelIndexEntry& e = doc.store.index[static_cast<size_t>(i)];
      std::string_view text = packedTextOfEntry(i);
      appendI16(body, e.startBlock);
      // The count is taken from the text that follows, so record and text agree on the length the
      // reader will take.
      appendI16(body, static_cast<int>(text.size() / kBlockSize));
      appendI16(body, e.labelSlot);
      body.append(text);
    }
  }
  return headerBytes(h) + body;
}

// Name and modified flag change only after the new file has taken its place. An export leaves both
// alone, since the document itself has still not been saved.
int writeLabelFile(const std::string& path, bool markedOnly) {
  std::string image = labelFileImage(markedOnly);
  DosFile file;
  int err = beginReplace(file, path);
  if (err == kOk) {
    showStatus(getText(txt::kSavingStatus));
    err = writeString(file, image);
    if (err == kOk) {
      err = commitReplace(file);
    } else {
      abandonReplace(file);
    }
  }
  clearStatus();
  if (err != kOk) return err;
  if (markedOnly) {
    doc.exportName = path;
  } else {
    doc.name = path;
    doc.modified = false;
  }
  return kOk;
}

// Everything is read into local variables and moved into the document at the end, so an error at
// any step leaves the current layout, marks and template untouched.
int loadLayoutImage(std::string_view bytes) {
  ImageReader in{bytes};
  std::string_view rec;
  if (int err = in.take(kLayoutSize, rec)) return err;
  LabelLayout layout;
  parseLayout(rec, layout);
  if (layout.layoutMark != 26) return kErrPastEnd;
  // Checked before the marks and lines are read, because these sizes determine how much is read.
  if (layout.lineCount < kMinLines || layout.lineCount > kMaxLines || layout.lineWidth < kMinLineWidth ||
      layout.lineWidth > kMaxLineWidth || layout.markCount < 0 || layout.markCount > kMaxTypefaceMarks) {
    return kErrNotLabelFile;
  }
  std::vector<TypefaceMark> marks;
  std::vector<std::string> lines;
  if (int err = readMarks(in, layout.markCount, marks)) return err;
  if (int err = readLines(in, layout.lineCount, layout.lineWidth, lines)) return err;
  doc.layout = layout;
  doc.marks = std::move(marks);
  doc.labelTemplate = std::move(lines);
  return kOk;
}

std::string layoutImage() {
  LabelLayout layout = doc.layout;
  // Set on a copy; loadLayoutImage refuses an image without this mark.
  layout.layoutMark = 26;
  return layoutBytes(layout, static_cast<int>(doc.marks.size())) + marksAndTemplateBytes();
}

// Errors are returned without a message, unlike those of loadLabelFile.
int loadLayoutFile(const std::string& name) {
  std::string bytes;
  if (int err = readWholeFile(findProgramFile(name), bytes)) return err;
  return loadLayoutImage(bytes);
}

}  // namespace vlr
