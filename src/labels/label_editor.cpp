// The label editor: first the editing rules, which work on an EditBuffer
// alone, then the label box and the editing run on screen.
#include "labels/label_editor.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "labels/date_format.h"
#include "labels/label_document.h"
#include "labels/printer_command_pick.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr int kCtrlE = 5, kCtrlK = 11, kCtrlP = 16, kCtrlY = 25;
constexpr int kPageLines = 14;

char& cell(EditBuffer& b, int line, int column) { return b.lines[line - 1][column - 1]; }
char cellOf(const EditBuffer& b, int line, int column) { return b.lines[line - 1][column - 1]; }

bool fixedBlank(const EditBuffer& b, int line, int column) {
  if (b.fixed.empty()) return true;
  const std::string& f = b.fixed[line - 1];
  return column > static_cast<int>(f.size()) || f[column - 1] == ' ';
}

// Nearest editable cell on one line to column; ties go to the left.
int nearestOnLine(const EditBuffer& b, int line, int column) {
  for (int d = 0; d < b.lineWidth; ++d) {
    if (column - d >= 1 && column - d <= b.lineWidth && isEditable(b, line, column - d)) return column - d;
    if (column + d >= 1 && column + d <= b.lineWidth && isEditable(b, line, column + d)) return column + d;
  }
  return 0;
}

// From line target onward in direction step (+1 / -1), the first line with an
// editable cell; the cursor keeps its column as far as possible.
bool moveToLine(EditBuffer& b, int target, int step) {
  for (int l = target; l >= 1 && l <= b.lineCount; l += step) {
    int c = nearestOnLine(b, l, b.column);
    if (c != 0) {
      b.line = l;
      b.column = c;
      return true;
    }
  }
  return false;
}

// Removes the character at (line, column): the rest of the field moves left
// and a blank enters at the field end.
void deleteAt(EditBuffer& b, int line, int column) {
  if (!isEditable(b, line, column)) return;
  int end = fieldEnd(b, line, column);
  for (int c = column; c < end - 1; ++c) cell(b, line, c) = cellOf(b, line, c + 1);
  cell(b, line, end - 1) = ' ';
  b.changed = true;
}

bool isBlankChar(char ch) { return ch == ' '; }

// A word starts at an editable non-blank cell whose left neighbour is the
// line start, fixed text or a blank.
bool isWordStart(const EditBuffer& b, int line, int column) {
  if (!isEditable(b, line, column) || isBlankChar(cellOf(b, line, column))) return false;
  if (column == 1 || !isEditable(b, line, column - 1)) return true;
  return isBlankChar(cellOf(b, line, column - 1));
}

void wordRight(EditBuffer& b) {
  int l = b.line, c = b.column;
  while (findNextEditable(b, l, c)) {
    if (isWordStart(b, l, c)) {
      b.line = l;
      b.column = c;
      return;
    }
  }
}

void wordLeft(EditBuffer& b) {
  int l = b.line, c = b.column;
  while (findPreviousEditable(b, l, c)) {
    if (isWordStart(b, l, c)) {
      b.line = l;
      b.column = c;
      return;
    }
  }
}

void blankLine(std::string& s, int width) { s.assign(static_cast<size_t>(width), ' '); }

}  // namespace

EditBuffer makeEditBuffer(const std::vector<std::string>& lines, const std::vector<std::string>& fixed,
                          int lineCount, int lineWidth) {
  EditBuffer b;
  b.lineCount = std::max(0, lineCount);
  b.lineWidth = std::max(0, lineWidth);
  b.lines.resize(static_cast<size_t>(b.lineCount));
  for (int i = 0; i < b.lineCount; ++i) {
    std::string s = i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : std::string();
    s.resize(static_cast<size_t>(b.lineWidth), ' ');
    b.lines[static_cast<size_t>(i)] = s;
  }
  if (!fixed.empty()) {
    b.fixed.resize(static_cast<size_t>(b.lineCount));
    for (int i = 0; i < b.lineCount; ++i) {
      std::string s = i < static_cast<int>(fixed.size()) ? fixed[static_cast<size_t>(i)] : std::string();
      s.resize(static_cast<size_t>(b.lineWidth), ' ');
      b.fixed[static_cast<size_t>(i)] = s;
    }
  }
  return b;
}

bool isEditable(const EditBuffer& b, int line, int column) {
  if (line < 1 || line > b.lineCount || column < 1 || column > b.lineWidth) return false;
  return fixedBlank(b, line, column);
}

bool findNextEditable(const EditBuffer& b, int& line, int& column) {
  int c = column + 1;
  for (int l = std::max(line, 1); l <= b.lineCount; ++l, c = 1) {
    for (; c <= b.lineWidth; ++c) {
      if (isEditable(b, l, c)) {
        line = l;
        column = c;
        return true;
      }
    }
  }
  return false;
}

bool findPreviousEditable(const EditBuffer& b, int& line, int& column) {
  int c = column - 1;
  for (int l = std::min(line, b.lineCount); l >= 1; --l, c = b.lineWidth) {
    for (; c >= 1; --c) {
      if (isEditable(b, l, c)) {
        line = l;
        column = c;
        return true;
      }
    }
  }
  return false;
}

int fieldEnd(const EditBuffer& b, int line, int column) {
  for (int c = std::max(column, 1); c <= b.lineWidth; ++c) {
    if (!fixedBlank(b, line, c)) return c;
  }
  return b.lineWidth + 1;
}

int fieldStart(const EditBuffer& b, int line, int column) {
  int c = std::min(column, b.lineWidth);
  while (c > 1 && fixedBlank(b, line, c - 1)) --c;
  return c;
}

void placeOnEditableCell(EditBuffer& b) {
  if (b.lineCount < 1 || b.lineWidth < 1) return;
  b.line = std::clamp(b.line, 1, b.lineCount);
  b.column = std::clamp(b.column, 1, b.lineWidth);
  if (isEditable(b, b.line, b.column)) return;
  int l = b.line, c = b.column;
  if (findNextEditable(b, l, c) || findPreviousEditable(b, l, c)) {
    b.line = l;
    b.column = c;
  }
}

void typeCharacter(EditBuffer& b, int code) {
  if (b.readOnly || !isEditable(b, b.line, b.column)) return;
  code &= 0xFF;
  if (b.extendedMode && code > 32 && code < 128) code += 128;
  int end = fieldEnd(b, b.line, b.column);
  if (b.insertMode) {
    for (int c = end - 1; c > b.column; --c) cell(b, b.line, c) = cellOf(b, b.line, c - 1);
  }
  cell(b, b.line, b.column) = static_cast<char>(code);
  b.changed = true;
  int l = b.line, c = b.column;
  if (findNextEditable(b, l, c)) {
    b.line = l;
    b.column = c;
  }
}

void centreField(EditBuffer& b) {
  if (b.readOnly || !isEditable(b, b.line, b.column)) return;
  int start = fieldStart(b, b.line, b.column);
  int end = fieldEnd(b, b.line, b.column);
  int length = end - start;
  std::string& s = b.lines[b.line - 1];
  std::string text = s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  size_t first = text.find_first_not_of(' ');
  std::string trimmed;
  if (first != std::string::npos) trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  int front = (length - static_cast<int>(trimmed.size())) / 2;
  std::string centred = std::string(static_cast<size_t>(front), ' ') + trimmed;
  centred.resize(static_cast<size_t>(length), ' ');
  if (centred != text) {
    s.replace(static_cast<size_t>(start - 1), static_cast<size_t>(length), centred);
    b.changed = true;
  }
}

bool applyEditKey(EditBuffer& b, int key) {
  if (b.lineCount < 1 || b.lineWidth < 1) return key != 0;
  if (b.literalNext) {
    b.literalNext = false;
    if (key > 0) typeCharacter(b, key);
    return true;
  }
  if (key >= 32) {
    typeCharacter(b, key);
    return true;
  }
  const bool edit = !b.readOnly;
  switch (key) {
    case kCtrlP:
      if (edit) b.literalNext = true;
      return true;
    case kCtrlE:
      typeCharacter(b, 27);
      return true;
    case key::kEnter: {
      int l = b.line, c = fieldEnd(b, b.line, b.column) - 1;
      if (findNextEditable(b, l, c)) {
        b.line = l;
        b.column = c;
      }
      return true;
    }
    case key::kTab:
      for (int i = 0; i < b.tabWidth; ++i) typeCharacter(b, ' ');
      return true;
    case key::kBackspace: {
      if (!edit) return true;
      int l = b.line, c = b.column;
      if (findPreviousEditable(b, l, c)) {
        b.line = l;
        b.column = c;
        deleteAt(b, l, c);
      }
      return true;
    }
    case key::kDel:
      if (edit) deleteAt(b, b.line, b.column);
      return true;
    case kCtrlK:
      if (edit && isEditable(b, b.line, b.column)) {
        int end = fieldEnd(b, b.line, b.column);
        for (int c = b.column; c < end; ++c) cell(b, b.line, c) = ' ';
        b.changed = true;
      }
      return true;
    case kCtrlY:
      if (edit && b.lineEditAllowed) {
        b.lines.erase(b.lines.begin() + (b.line - 1));
        b.lines.emplace_back();
        blankLine(b.lines.back(), b.lineWidth);
        b.changed = true;
      }
      return true;
    case key::kUp:
      moveToLine(b, b.line - 1, -1);
      return true;
    case key::kDown:
      moveToLine(b, b.line + 1, +1);
      return true;
    case key::kLeft: {
      int l = b.line, c = b.column;
      if (findPreviousEditable(b, l, c)) b.line = l, b.column = c;
      return true;
    }
    case key::kRight: {
      int l = b.line, c = b.column;
      if (findNextEditable(b, l, c)) b.line = l, b.column = c;
      return true;
    }
    case key::kHome:
      for (int c = 1; c <= b.lineWidth; ++c) {
        if (isEditable(b, b.line, c)) {
          b.column = c;
          break;
        }
      }
      return true;
    case key::kEnd: {
      if (!isEditable(b, b.line, b.column)) return true;
      int start = fieldStart(b, b.line, b.column);
      int end = fieldEnd(b, b.line, b.column);
      int target = start;
      for (int c = end - 1; c >= start; --c) {
        if (cellOf(b, b.line, c) != ' ') {
          target = std::min(c + 1, end - 1);
          break;
        }
      }
      b.column = target;
      return true;
    }
    case key::kPgUp:
    case key::kPgDn: {
      int step = key == key::kPgUp ? -1 : 1;
      int target = std::clamp(b.line + step * kPageLines, 1, b.lineCount);
      if (!moveToLine(b, target, step)) moveToLine(b, target, -step);
      return true;
    }
    case key::kCtrlHome: {
      int l = 1, c = 0;
      if (findNextEditable(b, l, c)) b.line = l, b.column = c;
      return true;
    }
    case key::kCtrlEnd: {
      int l = b.lineCount, c = b.lineWidth + 1;
      if (findPreviousEditable(b, l, c)) b.line = l, b.column = c;
      return true;
    }
    case key::kCtrlLeft:
      wordLeft(b);
      return true;
    case key::kCtrlRight:
      wordRight(b);
      return true;
    default:
      break;
  }
  if (key == key::altLetter('E')) return applyEditKey(b, kCtrlK);
  if (key == key::altLetter('R')) return applyEditKey(b, kCtrlY);
  if (key == key::altLetter('I')) {
    if (edit && b.lineEditAllowed) {
      b.lines.insert(b.lines.begin() + (b.line - 1), std::string());
      blankLine(b.lines[b.line - 1], b.lineWidth);
      b.lines.pop_back();
      b.changed = true;
    }
    return true;
  }
  if (key == key::altLetter('C')) {
    centreField(b);
    return true;
  }
  return false;
}

bool linesEqualTemplate(const EditBuffer& b) {
  for (int i = 0; i < b.lineCount; ++i) {
    std::string f = b.fixed.empty() ? std::string() : b.fixed[static_cast<size_t>(i)];
    f.resize(static_cast<size_t>(b.lineWidth), ' ');
    if (b.lines[static_cast<size_t>(i)] != f) return false;
  }
  return true;
}

int16_t templateInUseOf(const std::vector<std::string>& lines) {
  for (const std::string& s : lines) {
    if (s.find_first_not_of(' ') != std::string::npos) return -1;
  }
  return 0;
}

int16_t sequencePositionOf(const std::vector<std::string>& lines) {
  int position = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t at = lines[i].find("@SEQ");
    if (at != std::string::npos) position = static_cast<int>(i + 1) * 256 + static_cast<int>(at) + 1;
  }
  return static_cast<int16_t>(position);
}

}  // namespace vlr

// ---- The label box and the editor on screen ----

namespace vlr {

EditorState editor;

void resetEditorState() { editor = EditorState{}; }

namespace {

constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kTrack = 0xB0, kThumb = 0xDB;
constexpr uint8_t kMarkedSign = 0xFB;  // √
constexpr int kPanelTop = 22, kPanelBottom = 24;

int boxAttr() { return colourOf(kColEditor); }

// The inverse form used for the scroll-bar arrows.
int inverseAttr(int attr) { return ((attr & 0x0F) & 7) * 16 + ((attr >> 4) & 0x0F); }

void putCell(int row, int col, uint8_t ch, int attr) {
  if (onScreen(row, col)) cellAt(row, col) = makeCell(ch, static_cast<uint8_t>(attr));
}

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", std::clamp(n, 0, 99));
  return buf;
}

// Appends text to the pending input so the ordinary typing path types it. A
// caret there would start a control code: it goes in as "^" + (94 + 64).
void typeAhead(const std::string& text) {
  for (char ch : text) {
    if (ch == '^')
      screen.keyAhead += std::string("^") + static_cast<char>('^' + 64);
    else
      screen.keyAhead += ch;
  }
}

}  // namespace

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
    putCell(box.top + 1, box.right, kArrowUp, inverseAttr(attr));
    putCell(box.bottom - 1, box.right, kArrowDown, inverseAttr(attr));
    for (int r = box.top + 2; r <= box.bottom - 2; ++r) putCell(r, box.right, kTrack, attr);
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
    for (int r = box.top + 2; r <= box.bottom - 2; ++r) putCell(r, box.right, kTrack, attr);
    int offset = lineCount > 1 ? (line - 1) * track / (lineCount - 1) : 0;
    offset = std::clamp(offset, 0, track - 1);
    putCell(box.top + 2 + offset, box.right, kThumb, attr);
  }
  mouseShow();
}

void drawLabelBox() { drawLabelBoxFor(labelBoxGeometry(lineCount(), lineWidth()), boxAttr()); }

void showLabelInBox(int topLine) {
  LabelBox box = labelBoxGeometry(lineCount(), lineWidth());
  const int lastTop = std::max(1, lineCount() - kBoxMaxLines + 1);
  topLine = std::clamp(topLine, 1, lastTop);
  showLinesInBox(box, doc.currentLabel, topLine, boxAttr());
  if (box.scrollBar) {
    // Outside the editor the thumb tells how far the box is scrolled.
    box.showPosition = false;
    showBoxPosition(box, topLine, 0, lastTop, boxAttr());
  }
}

std::string labelStatusText(int currentLabel) {
  std::string s = currentLabel >= 1 && currentLabel <= labelCount() && isLabelMarked(currentLabel)
                      ? std::string(" ") + static_cast<char>(kMarkedSign)
                      : std::string("  ");
  s += " " + getTextWith(txt::kMarkedCount, std::to_string(doc.markedCount));
  s += "   Label# " + std::to_string(currentLabel) + " / " + std::to_string(labelCount());
  std::string free = std::to_string(static_cast<long>(freeBlocks()) * kBlockSize) + " bytes free ";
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

namespace {

struct EditorScreen {
  std::vector<uint16_t> panelSaved;
  bool frameMarkShown = false;
};

void showPanel(EditorScreen& s) {
  saveRect(s.panelSaved, kPanelTop, 1, kPanelBottom, kScreenCols);
  const int attr = colourOf(kColEditorInverse);
  mouseHide();
  fillRect(kPanelTop, 1, kPanelBottom, kScreenCols, attr);
  for (int i = 0; i < 3; ++i) {
    std::string text = getText(txt::kExtendedHelp1 + i);
    text.resize(std::min<size_t>(text.size(), kScreenCols));
    printAt(kPanelTop + i, 1, text, attr);
  }
  mouseShow();
  editor.panelShown = true;
}

void hidePanel(EditorScreen& s) {
  if (!editor.panelShown) return;
  restoreRect(s.panelSaved, kPanelTop, 1, kPanelBottom, kScreenCols);
  editor.panelShown = false;
}

// "^P" in the top border while Ctrl-P waits for its key.
void showLiteralMark(EditorScreen& s, bool on) {
  if (on == s.frameMarkShown) return;
  const LabelBox& box = editor.box;
  const int col = box.right - 3;
  if (col <= box.left) return;
  const int attr = boxAttr();
  mouseHide();
  if (on) {
    printAt(box.top, col, "^P", attr);
  } else {
    const uint8_t h = frameChars(1).h;
    putCell(box.top, col, h, attr);
    putCell(box.top, col + 1, h, attr);
  }
  mouseShow();
  s.frameMarkShown = on;
}

void keepCursorVisible() {
  EditorState& e = editor;
  if (e.text.line < e.topLine) e.topLine = e.text.line;
  if (e.text.line > e.topLine + e.box.shownLines - 1) e.topLine = e.text.line - e.box.shownLines + 1;
  e.topLine = std::clamp(e.topLine, 1, std::max(1, e.text.lineCount - e.box.shownLines + 1));
}

void refreshBox() {
  EditorState& e = editor;
  keepCursorVisible();
  showLinesInBox(e.box, e.text.lines, e.topLine, boxAttr());
  showBoxPosition(e.box, e.text.line, e.text.column, e.text.lineCount, boxAttr());
  locate(e.box.top + 1 + e.text.line - e.topLine, e.box.left + e.text.column);
  showCursor(true);
}

// A left click in the box: the cell when it is editable; the arrows of the
// scroll bar act as Up and Down.
int clickInBox(int row, int col) {
  EditorState& e = editor;
  const LabelBox& box = e.box;
  if (box.scrollBar && col == box.right) {
    if (row == box.top + 1) return key::kUp;
    if (row == box.bottom - 1) return key::kDown;
    return 0;
  }
  if (row <= box.top || row >= box.bottom || col <= box.left || col >= box.right) return 0;
  const int line = e.topLine + row - box.top - 1;
  const int column = col - box.left;
  if (isEditable(e.text, line, column)) {
    e.text.line = line;
    e.text.column = column;
  }
  return 0;
}

int helpContextOf(EditorMode mode) {
  if (editor.panelShown) return help::kExtendedMode;
  return mode == EditorMode::templateText ? help::kTemplateEditor : help::kLabelEditor;
}

}  // namespace

bool editLabel(EditorMode mode) {
  EditorState& e = editor;
  const bool templ = mode == EditorMode::templateText;
  const bool readOnly = mode == EditorMode::viewOnly || mode == EditorMode::positioning;
  const int lc = lineCount(), lw = lineWidth();
  fitLines(doc.currentLabel, lc, lw);
  e.mode = mode;
  e.text = makeEditBuffer(doc.currentLabel, templ ? std::vector<std::string>() : doc.labelTemplate, lc, lw);
  if (!templ && e.text.fixed.empty()) e.text.fixed.assign(static_cast<size_t>(lc), std::string(lw, ' '));
  e.text.readOnly = readOnly;
  e.text.lineEditAllowed = doc.layout.templateInUse == 0;
  e.text.tabWidth = std::max<int>(0, config.tabWidth);
  e.text.line = e.startLine > 0 ? e.startLine : 1;
  e.text.column = e.startColumn > 0 ? e.startColumn : 1;
  placeOnEditableCell(e.text);
  e.topLine = 1;
  e.panelShown = false;
  e.box = labelBoxGeometry(lc, lw);
  const int savedContext = screen.helpContext;

  EditorScreen s;
  drawLabelBoxFor(e.box, boxAttr());
  refreshBox();
  for (;;) {
    e.text.insertMode = screen.insertState;
    screen.helpContext = helpContextOf(mode);
    int k = getKey();
    if (k == 0) {
      int buttons = 0, clicked = 0, col = 0, row = 0;
      pollMouse(buttons, clicked, col, row);
      if (clicked == 0) continue;
      k = clickInBox(row, col);
      if (k == 0) {
        refreshBox();
        continue;
      }
    }
    if (e.text.literalNext) {
      applyEditKey(e.text, k);
      showLiteralMark(s, false);
      refreshBox();
      continue;
    }
    if (k == key::kEsc) {
      if (e.panelShown) {
        hidePanel(s);
        e.text.extendedMode = false;
        continue;
      }
      break;
    }
    if (k == key::kEnter && readOnly) break;
    if (k == key::kIns) {
      if (!readOnly) setInsertCursor(true);
    } else if (k == key::kF1) {
      if (!readOnly) {
        e.text.extendedMode = !e.text.extendedMode;
        if (e.text.extendedMode)
          showPanel(s);
        else
          hidePanel(s);
      }
    } else if (k == key::kF2) {
      if (templ) {
        static const std::vector<std::string> kFunctions = {"@DATE", "@SEQ", "@TIME"};
        const int chosen = pickFromPopup("Functions", kFunctions, e.box.top + 1, e.box.left + 2, 3,
                                         help::kTemplateEditor);
        if (chosen > 0) typeAhead(kFunctions[static_cast<size_t>(chosen - 1)]);
      }
    } else if (k == key::kF3) {
      if (mode == EditorMode::label) {
        const std::string name = pickPrinterCommand();
        if (!name.empty()) typeAhead("[" + name + "]");
      }
    } else if (k == key::altLetter('D')) {
      if (!readOnly) typeAhead(templ ? std::string("@DATE") : formattedDate());
    } else if (k == key::altLetter('T')) {
      if (!readOnly) typeAhead(templ ? std::string("@TIME") : formattedTime());
    } else if (k == key::altLetter('S')) {
      if (templ) typeAhead("@SEQ");
    } else {
      applyEditKey(e.text, k);
      if (e.text.literalNext) showLiteralMark(s, true);
    }
    refreshBox();
  }
  hidePanel(s);
  showCursor(false);
  screen.helpContext = savedContext;

  doc.currentLabel = e.text.lines;
  if (templ) {
    doc.layout.templateInUse = templateInUseOf(e.text.lines);
    doc.layout.sequencePosition = sequencePositionOf(e.text.lines);
  } else if (mode == EditorMode::label && linesEqualTemplate(e.text)) {
    e.text.changed = false;
  }
  e.resultLine = e.text.line;
  e.resultColumn = e.text.column;
  e.startLine = 0;
  e.startColumn = 0;
  return e.text.changed;
}

bool editTemplate() {
  const std::vector<std::string> saved = doc.currentLabel;
  doc.currentLabel = doc.labelTemplate;
  doc.templateMode = true;
  const bool changed = editLabel(EditorMode::templateText);
  if (changed) {
    doc.labelTemplate = doc.currentLabel;
    doc.modified = true;
  }
  doc.templateMode = false;
  doc.currentLabel = saved;
  return changed;
}

bool pickLabelPosition(int& line, int& column) {
  editor.startLine = std::max(0, line);
  editor.startColumn = std::max(0, column);
  editLabel(EditorMode::positioning);
  line = editor.resultLine;
  column = editor.resultColumn;
  return isEditable(editor.text, line, column);
}

}  // namespace vlr
