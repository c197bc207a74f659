// The label box: where a label is shown in the work area, its frame, lines,
// position fields and scroll bar, and the document status line on row 19.
#include "labels/label_box.h"

#include <algorithm>

#include "labels/label_document.h"
#include "labels/labels_texts.h"
#include "platform/console.h"
#include "platform/text.h"
#include "platform/video.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kTrack = 0xB0, kThumb = 0xDB;

// The scroll bar's track in the right border, between its arrows.
void drawTrack(const LabelBox& box, int attr) {
  for (int r = box.top + 2; r <= box.bottom - 2; ++r) putCell(r, box.right, kTrack, attr);
}

}  // namespace

int labelBoxAttr() { return colourOf(kColEditor); }

LabelBox labelBoxGeometry(int lineCount, int lineWidth) {
  LabelBox box;
  box.shownLines = std::clamp(lineCount, 1, kBoxMaxLines);
  const int height = box.shownLines + 2;
  // Centred inside the work area's frame (columns 2..79), so that even a
  // box of 74 columns keeps clear of the frame's left and right border; a
  // box of more than 13 lines sits over the frame's top and bottom rows.
  const int innerLeft = kWorkLeft + 1, innerWidth = kWorkRight - kWorkLeft;
  const int width = std::clamp(lineWidth, 1, innerWidth - 2) + 2;
  box.top = kWorkTop + (kWorkBottom - kWorkTop + 1 - height) / 2;
  box.bottom = box.top + height - 1;
  box.left = innerLeft + (innerWidth - width) / 2;
  box.right = box.left + width - 1;
  box.scrollBar = lineCount > kBoxMaxLines;
  box.showPosition = lineWidth > 15;
  return box;
}

void drawLabelBoxFor(const LabelBox& box, int attr) {
  mouseHide();
  fillRect(box.top + 1, box.left + 1, box.bottom - 1, box.right - 1, attr);
  drawFrame(box.top, box.left, box.bottom, box.right, 1, attr);
  if (box.scrollBar) {
    // The arrows in reverse video of the attribute byte the box shows (a
    // colour read from VLR.CNF may be any word).
    const int arrows = highlightAttribute(static_cast<uint8_t>(attr));
    putCell(box.top + 1, box.right, kArrowUp, arrows);
    putCell(box.bottom - 1, box.right, kArrowDown, arrows);
    drawTrack(box, attr);
  }
  mouseShow();
}

void showLinesInBox(const LabelBox& box, const std::vector<std::string>& lines, int topLine, int attr) {
  const int width = box.right - box.left - 1;
  mouseHide();
  for (int i = 0; i < box.shownLines; ++i) {
    const int n = topLine + i;
    std::string s = n >= 1 && n <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n - 1)] : std::string();
    s.resize(static_cast<size_t>(width), ' ');
    // Every byte is a character of the label, control codes included.
    for (int c = 0; c < width; ++c) putCell(box.top + 1 + i, box.left + 1 + c, static_cast<uint8_t>(s[c]), attr);
  }
  mouseShow();
}

void showBoxPosition(const LabelBox& box, int line, int column, int lineCount, int attr) {
  mouseHide();
  if (box.showPosition) {
    const std::string text = " Line:" + twoDigits(line) + " Pos:" + twoDigits(column) + " ";
    const int width = box.right - box.left + 1;
    printAt(box.bottom, box.left + (width - static_cast<int>(text.size())) / 2, text, attr);
  }
  if (box.scrollBar) {
    const int track = box.bottom - box.top - 3;  // rows top+2 .. bottom-2
    drawTrack(box, attr);
    int offset = lineCount > 1 ? (line - 1) * track / (lineCount - 1) : 0;
    offset = std::clamp(offset, 0, track - 1);
    putCell(box.top + 2 + offset, box.right, kThumb, attr);
  }
  mouseShow();
}

void drawLabelBox() { drawLabelBoxFor(labelBoxGeometry(lineCount(), lineWidth()), labelBoxAttr()); }

void showLabelInBox(int topLine) {
  LabelBox box = labelBoxGeometry(lineCount(), lineWidth());
  const int lastTop = std::max(1, lineCount() - kBoxMaxLines + 1);
  topLine = std::clamp(topLine, 1, lastTop);
  showLinesInBox(box, doc.currentLabel, topLine, labelBoxAttr());
  if (box.scrollBar) {
    // Outside the editor the thumb tells how far the box is scrolled.
    box.showPosition = false;
    showBoxPosition(box, topLine, 0, lastTop, labelBoxAttr());
  }
}

std::string labelStatusText(int currentLabel) {
  std::string s = currentLabel >= 1 && currentLabel <= labelCount() && isLabelMarked(currentLabel)
                      ? std::string(" ") + kMarkedSign
                      : std::string("  ");
  s += " " + getTextWith(txt::kMarkedCount, std::to_string(doc.markedCount));
  s += "   Label# " + std::to_string(currentLabel) + " / " + std::to_string(labelCount());
  // A linked document stores no labels: its status tells about the record.
  std::string free = std::to_string(static_cast<long>(freeBlocks()) * kBlockSize) + " bytes free ";
  if (isLinked()) {
    const bool deleted = currentLabel >= 1 && currentLabel <= labelCount() && labelHooks.recordDeleted &&
                         labelHooks.recordDeleted(currentLabel);
    free = deleted ? getText(txt::kRecordDeletedStatus) + " " : std::string();
  }
  if (s.size() + free.size() < static_cast<size_t>(kScreenCols)) s.resize(kScreenCols - free.size(), ' ');
  s += free;
  s.resize(kScreenCols, ' ');
  return s;
}

void drawLabelStatusLine(int currentLabel) {
  mouseHide();
  printAt(kLabelStatusRow, 1, labelStatusText(currentLabel), colourOf(kColStatusLine));
  mouseShow();
}

}  // namespace vlr
