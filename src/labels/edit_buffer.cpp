// The editing rules of the label editor: free functions over an EditBuffer,
// with no screen.
#include "labels/edit_buffer.h"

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
#include "platform/text.h"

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
  // The distance grows by one each round with the left cell tried first: from column 10, free
  // cells at 8 and 12 give 8, found at d = 2. The result 0 means that the line has no free cell.
  for (int d = 0; d < b.lineWidth; ++d) {
    if (column - d >= 1 && column - d <= b.lineWidth && isEditable(b, line, column - d)) return column - d;
    if (column + d >= 1 && column + d <= b.lineWidth && isEditable(b, line, column + d)) return column + d;
  }
  return 0;
}

// From line target onward in direction step (+1 / -1), the first line with an
// editable cell; the cursor keeps its column as far as possible.
bool moveToLine(EditBuffer& b, int target, int step) {
  // Lines without a free cell are passed over, and running off either end leaves the cursor where
  // it was. The column found replaces b.column, so after a detour through a narrow field the next
  // move starts from there, not from the old column.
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
  // Copying runs left to right so that each cell is read before it is overwritten, and it stops at
  // the field end so that fixed text stays put: deleting B in the field "ABCD" leaves "ACD ".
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

// The cursor to the next word start in the direction of step
// (findNextEditable or findPreviousEditable); it stays when there is none.
void moveToWordStart(EditBuffer& b, bool (*step)(const EditBuffer&, int&, int&)) {
  int l = b.line, c = b.column;
  // The step is taken before the test, so a cursor already on a word start goes on to another one,
  // while Ctrl-Left inside a word stops at that word's own start.
  while (step(b, l, c)) {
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
  b.lines = lines;
  // Both lists are fitted to the same size, which lets the other functions index them by any line
  // in 1..lineCount. The cursor stays at 1, 1, possibly on fixed text, until placeOnEditableCell
  // is called.
  fitLines(b.lines, b.lineCount, b.lineWidth);
  if (!fixed.empty()) {
    b.fixed = fixed;
    fitLines(b.fixed, b.lineCount, b.lineWidth);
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

// The result is one past the field, so a field covers start..end - 1 and its length is end -
// start. On a cell of fixed text the result is that column itself. The line must be valid, as only
// the column is bounded here.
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
  // Blanks and control codes are left alone in extended mode, so the blanks typed by Tab stay
  // blanks; 'A' (65) becomes 193.
  if (b.extendedMode && code > 32 && code < 128) code += 128;
  int end = fieldEnd(b, b.line, b.column);
  if (b.insertMode) {
    // Shifts from the right end so that no cell is overwritten before it is copied. The field
    // never grows and its last character drops out: typing x on the B of "ABCD" gives "AxBC".
    for (int c = end - 1; c > b.column; --c) cell(b, b.line, c) = cellOf(b, b.line, c - 1);
  }
  cell(b, b.line, b.column) = static_cast<char>(code);
  b.changed = true;
  int l = b.line, c = b.column;
  // After the last editable cell there is nowhere to go, so the cursor stays and the next
  // character typed replaces this one.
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
  const std::string trimmed = trimBothEnds(text);
  // An odd remainder goes to the right: "ABC" in a field of 10 gets (10 - 3) / 2 = 3 blanks before
  // it and 4 after.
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
    // The flag is cleared before the key is looked at, so it lasts for one key whatever that is; a
    // key of 0 or below is swallowed and types nothing. This stands ahead of the key table so that
    // a control code such as Ctrl-Y is stored and not carried out.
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
      // Searching from the field's last cell finds the first editable cell beyond this field, on
      // the same line or a later one; in the last field the cursor stays.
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
        // The number of lines must stay the same, so a blank line is added at the bottom for the
        // one removed. Whole lines move without regard to fixed cells, which is why
        // lineEditAllowed is required.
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
          // One past the last character, but never outside the field: "ABC" in columns 5..10 puts
          // the cursor at 8, a full field at 10. A blank field keeps target at its start.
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
      moveToWordStart(b, findPreviousEditable);
      return true;
    case key::kCtrlRight:
      moveToWordStart(b, findNextEditable);
      return true;
    default:
      break;
  }
  if (key == key::altLetter('E')) return applyEditKey(b, kCtrlK);
  if (key == key::altLetter('R')) return applyEditKey(b, kCtrlY);
  if (key == key::altLetter('I')) {
    if (edit && b.lineEditAllowed) {
      // The counterpart of Ctrl-Y: a blank line goes in at the cursor and the bottom line is
      // dropped, text and all, to keep the number of lines.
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

