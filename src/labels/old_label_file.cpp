// Label files of the two earlier generations, converted on opening.
//
// Generation III: a 24-byte text header ("III" at bytes 19-21, the number n
// of header words in byte 24), n header words, 258 unused bytes, one unused
// set of lines when w1 = 3, the template, then the label records (w1 = 0 or
// 3) or the link record of a linked file. A label record holds each line as
// lineWidth bytes plus 2 unused ones, rounded up to whole words plus one.
//
// Generation 2 (2.01 and 2.2): 9 header words, the template lines each behind
// 2 unused bytes, 306 unused bytes in version 2.2, then the labels as
// lineCount x lineWidth bytes each.
#include <algorithm>

#include "labels/edit_buffer.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "screen/screen_services.h"
#include "labels/labels_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

// Old files allowed smaller labels than today's.
constexpr int kOldMinLines = 2, kOldMaxLines = 15;
constexpr int kOldMinWidth = 16, kOldMaxWidth = 74;
constexpr size_t kTextHeaderSize = 24;
constexpr size_t kUnusedGen3 = 258;
constexpr size_t kUnusedVersion22 = 306;
constexpr int kVersion201 = 0, kVersion22 = 22;

void prepareConvertedDocument() {
  resetDocument();
  doc.header.listView = 0;
  doc.header.printKind = 0;
  doc.header.nextBlock = 1;  // the store is empty
  doc.layout.description = padField("Converted file", kTitleSize);
  doc.layout.markCount = 0;
  doc.marks.clear();
  doc.layout.templateInUse = 0;
  doc.layout.sequencePosition = 0;
}

// Stores the label in currentLabel as label i of the converted document.
bool storeConverted(int i) {
  fitLines(doc.currentLabel, doc.layout.lineCount, doc.layout.lineWidth);
  labelSlot(i) = i;
  return storeLabel(i);
}

bool finishConversion(bool quiet) {
  doc.currentLabel = doc.labelTemplate;
  doc.modified = true;
  finishLoad(quiet);
  return true;
}

bool loadGenerationIII(ImageReader& in, std::string_view textHeader, bool quiet) {
  if (!quiet) {
    showStatus(getTextWith(txt::kConvertingStatus, rightTrim(textHeader.substr(0, kTextHeaderSize - 1))));
  }
  const size_t n = static_cast<uint8_t>(textHeader[kTextHeaderSize - 1]);
  std::string_view words;
  if (int err = in.take(2 * n, words)) return failLoad(err);
  auto word = [&](size_t k, int16_t& field) {
    if (k <= n) field = getI16(words, 2 * (k - 1));
  };
  FileHeader& h = doc.header;
  LabelLayout& l = doc.layout;
  word(1, h.linkKind);
  word(2, h.labelCount);
  word(3, l.lineWidth);
  word(4, l.lineCount);
  word(5, l.printLines);
  word(6, l.gapLines);
  word(8, l.labelsAcross);
  word(9, l.acrossGap);
  word(16, h.printMode);
  word(27, h.squeezeBlankLines);
  word(28, h.copiesTogether);
  word(29, h.copies);
  word(30, l.leftMargin);
  // Kind 3 is a plain file that carries one more set of lines.
  const bool extraLines = h.linkKind == 3;
  if (extraLines) h.linkKind = 0;

  planCapacity();
  if (int err = checkLoadLimits(kOldMinLines, kOldMaxLines, kOldMinWidth, kOldMaxWidth)) return failLoad(err);
  const int lines = l.lineCount, width = l.lineWidth;
  const size_t lineSet = static_cast<size_t>(lines) * static_cast<size_t>(width);
  if (int err = in.skip(kUnusedGen3)) return failLoad(err);
  if (extraLines) {
    if (int err = in.skip(lineSet)) return failLoad(err);
  }
  if (int err = readLines(in, lines, width, doc.labelTemplate)) return failLoad(err);
  l.templateInUse = templateInUseOf(doc.labelTemplate);

  if (isLinked()) {
    if (int err = readLinkRecord(in)) return failLoad(err);
    doc.currentLabel = doc.labelTemplate;
    doc.modified = true;
    bool open = openLinkedDocumentData();
    finishLoad(quiet);
    return open;
  }

  const size_t recordSize = 2 * ((static_cast<size_t>(width + 2) * static_cast<size_t>(lines)) / 2 + 1);
  for (int i = 1; i <= h.labelCount; ++i) {
    std::string_view record;
    if (int err = in.take(recordSize, record)) return failLoad(err);
    doc.currentLabel.clear();
    for (int j = 0; j < lines; ++j) {
      doc.currentLabel.emplace_back(record.substr(static_cast<size_t>(j) * static_cast<size_t>(width + 2),
                                                  static_cast<size_t>(width)));
    }
    if (!storeConverted(i)) {  // the store has reported that it is full
      resetDocument();
      return false;
    }
  }
  return finishConversion(quiet);
}

bool loadGeneration2(ImageReader& in, bool quiet) {
  std::string_view words = in.bytes.substr(0, 18);
  const int mark = getI16(words, 12);
  if (mark != kVersion201 && mark != kVersion22) return failLoad(kErrNotLabelFile);
  if (!quiet) showStatus(getTextWith(txt::kConvertingStatus, mark == kVersion22 ? "2.2" : "2.01"));
  FileHeader& h = doc.header;
  LabelLayout& l = doc.layout;
  h.labelCount = getI16(words, 0);
  l.lineWidth = getI16(words, 2);
  l.lineCount = getI16(words, 4);
  l.gapLines = getI16(words, 6);
  l.labelsAcross = getI16(words, 8);
  l.acrossGap = getI16(words, 10);
  l.printLines = l.lineCount;
  h.linkKind = 0;

  planCapacity();
  if (int err = checkLoadLimits(kOldMinLines, kOldMaxLines, kOldMinWidth, kOldMaxWidth)) return failLoad(err);
  const int lines = l.lineCount, width = l.lineWidth;
  in.pos = 18;
  doc.labelTemplate.clear();
  for (int i = 0; i < lines; ++i) {
    std::string_view record;
    if (int err = in.take(static_cast<size_t>(width) + 2, record)) return failLoad(err);
    doc.labelTemplate.emplace_back(record.substr(2));
  }
  l.templateInUse = templateInUseOf(doc.labelTemplate);
  if (mark == kVersion22) {
    if (int err = in.skip(kUnusedVersion22)) return failLoad(err);
  }
  for (int i = 1; i <= h.labelCount; ++i) {
    if (int err = readLines(in, lines, width, doc.currentLabel)) return failLoad(err);
    if (!storeConverted(i)) {
      resetDocument();
      return false;
    }
  }
  return finishConversion(quiet);
}

}  // namespace

bool loadOldLabelImage(std::string_view bytes, bool quiet) {
  prepareConvertedDocument();
  ImageReader in{bytes};
  std::string_view textHeader;
  if (int err = in.take(kTextHeaderSize, textHeader)) return failLoad(err);
  if (textHeader.substr(18, 3) == "III") return loadGenerationIII(in, textHeader, quiet);
  return loadGeneration2(in, quiet);
}

}  // namespace vlr
