/*
 * Shows the labels of a document, either singly in a box or as a scrolling list, and turns keys
 * into moves between them. Movement commands change the shared screen state and then go through
 * showCurrentLabel, which brings the label number into range and redraws. In the list, highlighted
 * remembers the row that carries the bar, so a plain move repaints just the rows concerned; 0
 * there forces a full redraw. drawMainScreen registers window 0, which later restores of the work
 * area rely on for the frame.
 */
#include "labels/document_screen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "labels/label_box.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/label_list.h"
#include "labels/marking.h"
#include "labels/typeface_marks.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "texts/product_texts.h"
#include "texts/text_overlay.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/number_dialog.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"

namespace vlr {

DocumentScreenState docScreen;

void resetDocumentScreen() { docScreen = DocumentScreenState{}; }

namespace {

constexpr int kWorkRows = kWorkBottom - kWorkTop + 1;  // 17
constexpr int kRowWidth = kWorkRight - kWorkLeft + 1;  // 79
constexpr char kDeletedSign = '*';  // a record the data file marks as deleted

bool listView() { return doc.header.listView != 0; }
int count() { return labelCount(); }

int listAttr() { return colourOf(kColMainArea); }

// The frame, title and scroll bar of the work area, as the shell drew them.
void restoreWorkArea() {
  const WindowRecord* r = windowRecord(0);
  mouseHide();
  if (r && r->width > 0)
    drawWindow(*r);
  else
    fillRect(kWorkTop, kWorkLeft, kWorkBottom, kWorkRight, listAttr());
  mouseShow();
}

void clearWorkArea() {
  mouseHide();
  fillRect(kWorkTop, kWorkLeft, kWorkBottom, kWorkRight, listAttr());
  mouseShow();
}

// The first label puts the thumb at the top of the track, the last at its
// bottom.
void showThumb() {
  // Positions count from 0: label 3 of 5 is position 2 in the range 0 to 4. An empty document
  // passes -1 as its position.
  if (count() > 0)
    setVerticalThumb(0, docScreen.currentLabel - 1, count() - 1);
  else
    setVerticalThumb(0, -1, 0);
}

// Line `line` of label n without disturbing currentLabel.
std::string labelLineOf(int n, int line) {
  // Fetching a linked label overwrites doc.currentLabel, so the label on display is copied aside
  // and put back. An unlinked label is unpacked directly from its slot and needs no such care.
  if (isLinked()) {
    const std::vector<std::string> saved = doc.currentLabel;
    fetchLabel(n);
    std::string s = line >= 1 && line <= static_cast<int>(doc.currentLabel.size())
                        ? doc.currentLabel[static_cast<size_t>(line - 1)]
                        : std::string();
    doc.currentLabel = saved;
    return s;
  }
  const std::vector<std::string> lines = unpackLabel(packedTextOfEntry(labelSlot(n)), lineCount(), lineWidth());
  return line >= 1 && line <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line - 1)] : std::string();
}

void drawListRow(int n) {
  // With listTop 20, label 23 lands three rows below the first list row. Numbers past the last
  // label paint blanks, which clears whatever stood there. The loop below reads kRowWidth
  // characters, so listRowText must return a row of exactly that length.
  const int row = kListFirstRow + (n - docScreen.listTop);
  if (row < kListFirstRow || row >= kListFirstRow + kListRows) return;
  const int attr = n == docScreen.currentLabel ? highlightAttribute(listAttr()) : listAttr();
  const std::string text = n >= 1 && n <= count() ? listRowText(n) : std::string(kRowWidth, ' ');
  mouseHide();
  // Every byte is a character of the label, control codes included.
  for (int c = 0; c < kRowWidth; ++c)
    cellAt(row, kWorkLeft + c) = makeCell(static_cast<uint8_t>(text[static_cast<size_t>(c)]), static_cast<uint8_t>(attr));
  mouseShow();
}

void drawList() {
  for (int i = 0; i < kListRows; ++i) drawListRow(docScreen.listTop + i);
  // The rows cover the work area's top and bottom border; the corners of
  // that border beside the scroll bar go with it.
  const int right = kWorkLeft + kRowWidth;
  for (int row : {kListFirstRow, kListFirstRow + kListRows - 1})
    cellAt(row, right) = makeCell(' ', static_cast<uint8_t>(listAttr()));
  docScreen.highlighted = docScreen.currentLabel;
}

void showInList() {
  DocumentScreenState& s = docScreen;
  const int cur = s.currentLabel;
  // The visible range runs from listTop to listTop + kListPage, both ends included. A label just
  // outside it is brought in at the nearer edge. A listTop below 1 means that no position is set:
  // the label then goes to the top, or lower down if the list would otherwise run past the last
  // label.
  const bool inView = s.listTop >= 1 && cur >= s.listTop && cur <= s.listTop + kListPage;
  if (!inView) {
    if (s.listTop < 1)
      s.listTop = std::max(1, std::min(cur, count() - kListPage));
    else if (cur < s.listTop)
      s.listTop = cur;
    else
      s.listTop = cur - kListPage;
    s.highlighted = 0;
  }
  if (s.highlighted == 0) {
    drawList();
    return;
  }
  // Only the bar moves.
  const int old = s.highlighted;
  // currentLabel already holds the new label, so repainting the old row gives it the normal colour
  // back.
  s.highlighted = cur;
  if (old != cur) drawListRow(old);
  drawListRow(cur);
}

void showInBox() {
  fetchLabel(docScreen.currentLabel);
  // A label that fits the box yields 1 here. The clamp also corrects a scroll position left over
  // from a label with more lines.
  const int lastTop = std::max(1, lineCount() - kBoxMaxLines + 1);
  docScreen.boxTopLine = std::clamp(docScreen.boxTopLine, 1, lastTop);
  drawLabelBox();
  showLabelInBox(docScreen.boxTopLine);
}

// Nothing moves at an end: the silent signal, and keys typed ahead are
// dropped so that a held key does not run on into the next command.
void refuse() {
  flashStatusLine();
  flushKeys();
}

// One label forwards or backwards; further presses of the same key already
// waiting are taken at once, so a held key redraws only when it is let go.
void stepLabel(int direction, int repeatKey) {
  int& cur = docScreen.currentLabel;
  const bool canMove = direction > 0 ? cur < count() : cur > 1 && count() > 0;
  if (!canMove) {
    refuse();
    return;
  }
  cur += direction;
  // The limit is tested again before each waiting key is taken. From label 3 of 5 with four
  // presses waiting, cur goes to 4, one press makes it 5 and three stay queued.
  while ((direction > 0 ? cur < count() : cur > 1) && peekKey() == repeatKey) {
    getKey();
    cur += direction;
  }
  showCurrentLabel();
}

void stepMarked(int direction) {
  // The search starts beside the current label and does not wrap round. When it finds no mark in
  // that direction, the current label stays as it was.
  for (int n = docScreen.currentLabel + direction; n >= 1 && n <= count(); n += direction) {
    if (isLabelMarked(n)) {
      docScreen.currentLabel = n;
      showCurrentLabel();
      return;
    }
  }
  refuse();
}

void scrollBox(int direction) {
  if (lineCount() <= kBoxMaxLines) return;
  const int lastTop = lineCount() - kBoxMaxLines + 1;
  const int top = std::clamp(docScreen.boxTopLine + direction, 1, lastTop);
  if (top == docScreen.boxTopLine) return;
  docScreen.boxTopLine = top;
  showLabelInBox(top);
}

void goTo(int n, bool fullRedraw) {
  if (count() == 0) return;
  docScreen.currentLabel = n;
  // The -1 makes showInList choose the list position afresh, so that End fills the last page
  // instead of scrolling by the least amount.
  if (fullRedraw && listView()) docScreen.listTop = -1;
  showCurrentLabel();
}

void cycleListLine(int direction) {
  if (!listView()) return;
  // The line shown wraps at both ends: with 6 lines, 7 becomes 1 and 0 becomes 6. Each row shows
  // this line of its label, so the whole list has to be redrawn.
  int& line = docScreen.listLine;
  line += direction;
  if (line > lineCount()) line = 1;
  if (line < 1) line = lineCount();
  if (count() > 0) {
    drawList();
    drawLabelStatusLine(docScreen.currentLabel);
  }
}

}  // namespace

// Offset 0 takes the mark, 1 to 5 the right-aligned number and 6 the deletion sign; the label text
// starts at kListTextCol. Label 42 puts three blanks and "42" in offsets 1 to 5. The clamp keeps
// the number at five characters, and the text is cut to the room left, so the replacements do not
// change the row's length.
std::string listRowText(int n) {
  std::string row(kRowWidth, ' ');
  if (isLabelMarked(n)) row[0] = kMarkedSign;
  char number[8];
  std::snprintf(number, sizeof number, "%5d", std::clamp(n, 0, 99999));
  row.replace(1, 5, number);
  if (isLinked() && labelHooks.recordDeleted && labelHooks.recordDeleted(n)) row[6] = kDeletedSign;
  std::string line = labelLineOf(n, docScreen.listLine);
  const size_t room = static_cast<size_t>(kRowWidth - (kListTextCol - kWorkLeft));
  if (line.size() > room) line.resize(room);
  row.replace(static_cast<size_t>(kListTextCol - kWorkLeft), line.size(), line);
  return row;
}

void showCurrentLabel() {
  DocumentScreenState& s = docScreen;
  ++s.viewsShown;
  if (count() == 0) {
    // 0 stands for no current label. Resetting highlighted and listTop makes the list start from
    // scratch once there are labels again.
    s.currentLabel = 0;
    s.highlighted = 0;
    s.listTop = -1;
    resetLabelToTemplate();
    if (listView()) {
      clearWorkArea();
    } else {
      restoreWorkArea();
      drawLabelBox();
    }
    showThumb();
  } else {
    // Callers may pass a number out of range: Page Down simply adds kListPage, and this clamp
    // turns an overshoot into the last label.
    s.currentLabel = std::clamp(s.currentLabel, 1, count());
    s.listLine = std::clamp(s.listLine, 1, lineCount());
    if (listView())
      showInList();
    else
      showInBox();
    showThumb();
  }
  drawLabelStatusLine(s.currentLabel);
}

void drawDocumentScreen() {
  // Clearing highlighted makes the list repaint every row over whatever covered it. The box view
  // needs the frame restored here, since showCurrentLabel does that just for an empty document.
  docScreen.highlighted = 0;
  if (!listView()) restoreWorkArea();
  showCurrentLabel();
}

void showMarks() {
  // The rows are repainted in place, without moving the list or the bar. A highlighted of 0 means
  // that no list is drawn yet, so there is nothing to refresh.
  if (listView() && count() > 0 && docScreen.highlighted != 0) {
    for (int i = 0; i < kListRows; ++i) drawListRow(docScreen.listTop + i);
  }
  drawLabelStatusLine(docScreen.currentLabel);
}

// The repeat key has to match the key that documentKey sends here in each view, or a held key
// would not be gathered into one step.
void nextLabel() { stepLabel(1, listView() ? key::kDown : key::kPgDn); }
void previousLabel() { stepLabel(-1, listView() ? key::kUp : key::kPgUp); }
void nextMarkedLabel() { stepMarked(1); }
void previousMarkedLabel() { stepMarked(-1); }

void goToLabel() {
  if (count() < 2) return;
  // The dialog works on a copy, so leaving it without ok keeps the current label. The redraw
  // follows in both cases.
  int n = std::clamp(docScreen.currentLabel, 1, static_cast<int>(count()));
  bool ok = false;
  {
    const HelpContextScope help(kHelpGoToLabel);
    ok = numberDialog(txt::kGoToTitle, txt::kGoToPrompt, 5, 1, count(), n);
  }
  if (ok) docScreen.currentLabel = n;
  showCurrentLabel();
}

void toggleListView() {
  DocumentScreenState& s = docScreen;
  if (listView()) {
    doc.header.listView = 0;
    restoreWorkArea();
  } else {
    doc.header.listView = -1;
    // The list opens with the current label in its top row; near the end of the document the rows
    // below the last label stay blank.
    s.listTop = s.currentLabel > 0 ? s.currentLabel : 1;
    clearWorkArea();
  }
  s.highlighted = 0;
  showCurrentLabel();
}

void jumpToLabel(int n) { goTo(n, false); }

void documentKey(int k) {
  const bool list = listView();
  switch (k) {
    case key::kPgDn:
      if (!list) {
        nextLabel();
      } else if (count() > 0) {
        docScreen.currentLabel += kListPage;
        showCurrentLabel();
      }
      return;
    case key::kPgUp:
      if (!list) {
        previousLabel();
      } else if (count() > 0) {
        docScreen.currentLabel -= kListPage;
        showCurrentLabel();
      }
      return;
    case key::kDown:
      if (list) nextLabel(); else scrollBox(1);
      return;
    case key::kUp:
      if (list) previousLabel(); else scrollBox(-1);
      return;
    case key::kCtrlPgDn: nextMarkedLabel(); return;
    case key::kCtrlPgUp: previousMarkedLabel(); return;
    case key::kHome: goTo(1, true); return;
    case key::kEnd: goTo(count(), true); return;
    case key::kTab: cycleListLine(1); return;
    case key::kShiftTab: cycleListLine(-1); return;
    case key::kSpace: toggleCurrentMark(); return;
    default: break;
  }
  if (k == key::altLetter('E')) {
    editCurrentLabel();
  } else if (k == key::altLetter('M')) {
    goToLabel();
  } else if (k == key::altLetter('T')) {
    editTypefaces(docScreen.currentLabel);
    drawDocumentScreen();
  } else if (k == key::altLetter('V')) {
    toggleListView();
  }
}

constexpr int kTopRightHintCol = 65;  // row 1, columns 65..77: a click opens help

WindowRecord workAreaRecord() {
  WindowRecord r;
  r.row = 2;
  r.col = 1;
  r.width = 79;
  r.height = 16;
  r.frame = 1;
  r.bodyAttr = colourOf(kColMainArea);
  r.decoration = 1;
  return r;
}

std::string documentTitle() {
  if (doc.name.empty()) return getText(txt::kUntitled);
  return fileNameOf(doc.name);
}

void drawMainScreen() {
  mouseHide();
  fillRect(1, 1, 24, 80, colourOf(kColMainArea));
  const int bar = colourOf(kColMenuBar);
  printAt(1, 1, std::string(80, ' '), bar);
  printAt(1, 3, productText(1), bar);
  // The hint at columns 65..77 (a click there opens help) is shown once
  // there is a help viewer to open.
  if (helpAvailable()) printAt(1, kTopRightHintCol, getText(txt::kTopRightHelpHint).substr(0, 13), bar);
  if (doc.open && isLinked()) {
    // The name is stored padded to a fixed size, and without the trim the blanks would shift the
    // centring. An 8 character name makes 19 characters in all, which start at column 40 and are
    // centred on 49.
    const std::string linked = " Linked to " + rightTrim(doc.link.displayName);
    printAt(1, 49 - static_cast<int>(linked.size()) / 2, linked, bar);
  }
  WindowRecord r = workAreaRecord();
  // A label stock format being edited names itself there too.
  if (doc.open || !doc.name.empty()) r.title = documentTitle();
  // Slot 0 is what restoreWorkArea redraws from and where showThumb sets the scroll bar, so the
  // record must be registered before either can work on this window.
  registerWindow(0, r);
  drawWindow(r);
  clearStatus();
  mouseShow();
}

}  // namespace vlr
