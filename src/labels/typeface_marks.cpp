/*
 * Lets the user place printer commands as marks between the characters of a label's lines. The
 * cursor line is composed into one text in which marks and characters are items, and the cursor
 * moves from item to item, not from column to column. Each pass of the editor loop draws, waits
 * for a key or click and acts on it. Changes go straight into doc.marks, after which the line must
 * be composed again, since items hold indexes into that vector.
 */
#include "labels/typeface_marks.h"

#include <algorithm>
#include <cstdio>

#include "labels/label_editor.h"
#include "labels/printer_command_pick.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "platform/text.h"

namespace vlr {

std::string markName(const TypefaceMark& mark) { return rightTrim(mark.commandName); }

// Marks come before the character at their column, in vector order when several share one. For
// "AB" with a mark "Bold" at column 2, the items are A at offset 0, the mark at offset 1 with
// length 7 (a zero byte, two brackets, four letters) and B at offset 8. Item marks are 1-based.
ComposedLine composeLine(const std::string& labelLine, const std::vector<TypefaceMark>& marks, int line) {
  ComposedLine out;
  auto addMarksAt = [&](int column, bool andBeyond) {
    for (size_t k = 0; k < marks.size(); ++k) {
      const TypefaceMark& m = marks[k];
      if (m.line != line || (andBeyond ? m.column < column : m.column != column)) continue;
      ComposedItem item;
      item.column = andBeyond ? column : m.column;
      item.mark = static_cast<int>(k) + 1;
      item.offset = static_cast<int>(out.text.size());
      const std::string name = markName(m);
      out.text += '\0';
      out.text += "[" + name + "]";
      item.length = static_cast<int>(name.size()) + 3;
      out.items.push_back(item);
    }
  };
  const int width = static_cast<int>(labelLine.size());
  for (int c = 1; c <= width; ++c) {
    addMarksAt(c, false);
    ComposedItem item;
    item.column = c;
    item.offset = static_cast<int>(out.text.size());
    out.text += labelLine[static_cast<size_t>(c - 1)];
    out.items.push_back(item);
  }
  // Marks behind the line's end (a layout made narrower) still show.
  addMarksAt(width + 1, true);
  return out;
}

int markInsertionIndex(const std::vector<TypefaceMark>& marks, int line, int textColumn, int markUnderCursor) {
  if (markUnderCursor >= 1 && markUnderCursor <= static_cast<int>(marks.size())) return markUnderCursor - 1;
  for (int k = static_cast<int>(marks.size()); k >= 1; --k) {
    const TypefaceMark& m = marks[static_cast<size_t>(k - 1)];
    if (m.line < line || (m.line == line && m.column <= textColumn)) return k;
  }
  return 0;
}

// Stores the name cut or blank-padded to kCommandNameSize; markName strips the blanks again. False
// means the list is full and unchanged.
bool addTypefaceMark(std::vector<TypefaceMark>& marks, const std::string& commandName, int line, int textColumn,
                     int markUnderCursor) {
  if (static_cast<int>(marks.size()) >= kMaxTypefaceMarks) return false;
  TypefaceMark m;
  m.commandName = commandName.substr(0, kCommandNameSize);
  m.commandName.resize(kCommandNameSize, ' ');
  m.line = static_cast<int16_t>(line);
  m.column = static_cast<int16_t>(textColumn);
  const int at = markInsertionIndex(marks, line, textColumn, markUnderCursor);
  marks.insert(marks.begin() + at, m);
  return true;
}

bool removeTypefaceMark(std::vector<TypefaceMark>& marks, int k) {
  if (k < 1 || k > static_cast<int>(marks.size())) return false;
  marks.erase(marks.begin() + (k - 1));
  return true;
}

namespace {

constexpr int kWindowLeft = kTypefaceWindowLeft;
constexpr int kInterior = kTypefaceWindowWidth - 1;
// Must match insDelRuler, which draw prints from kInsOffset: 2 + 5 characters of " Ins " + 2 line
// characters = 9.
constexpr int kInsOffset = 2, kDelOffset = 9;  // " Ins " and " Del " in the bottom border

}  // namespace

std::string insDelRuler() { return " Ins \xC4\xC4 Del "; }

int insDelClick(int col) {
  const int at = col - kWindowLeft;
  if (at >= kInsOffset && at < kInsOffset + 5) return key::kIns;
  if (at >= kDelOffset && at < kDelOffset + 5) return key::kDel;
  return 0;
}

namespace {

struct TypefaceScreen {
  int line = 1;
  int pos = 0;  // item of the composed line under the cursor
  int topLine = 1;
  int shift = 0;  // first composed character shown
  int top = 0, bottom = 0, shown = 0;
  ComposedLine composed;
};

// Needed after any change of line or marks, because draw and the key handling index items with
// pos. The clamp moves the cursor back when the last item has gone.
void compose(TypefaceScreen& s) {
  s.composed = composeLine(labelLine(s.line), doc.marks, s.line);
  s.pos = std::clamp(s.pos, 0, std::max(0, static_cast<int>(s.composed.items.size()) - 1));
}

void draw(TypefaceScreen& s) {
  const int attr = colourOf(kColEditor);
  if (s.line < s.topLine) s.topLine = s.line;
  if (s.line >= s.topLine + s.shown) s.topLine = s.line - s.shown + 1;
  const ComposedItem& at = s.composed.items[static_cast<size_t>(s.pos)];
  if (at.offset < s.shift) s.shift = at.offset;
  if (at.offset + at.length > s.shift + kInterior) s.shift = at.offset + at.length - kInterior;
  s.shift = std::max(0, s.shift);
  mouseHide();
  for (int i = 0; i < s.shown; ++i) {
    const int n = s.topLine + i;
    // Only the cursor line shows its marks and is shifted; the others appear as plain text from
    // their first column.
    std::string text = n == s.line ? s.composed.text.substr(std::min<size_t>(s.shift, s.composed.text.size()))
                                   : labelLine(n);
    text.resize(kInterior, ' ');
    for (int c = 0; c < kInterior; ++c)
      cellAt(s.top + 1 + i, kWindowLeft + 1 + c) = makeCell(static_cast<uint8_t>(text[c]), static_cast<uint8_t>(attr));
  }
  const std::string ruler = insDelRuler() + "\xC4\xC4\xC4\xC4\xC4 Lin:" + twoDigits(s.line) + " Pos:" +
                            twoDigits(at.column) + " ";
  printAt(s.bottom, kWindowLeft + kInsOffset, ruler, attr);
  mouseShow();
  locate(s.top + 1 + s.line - s.topLine, kWindowLeft + 1 + at.offset - s.shift);
  showCursor(true);
}

// The marks changed: the document keeps their count and is modified.
void marksChanged(TypefaceScreen& s) {
  doc.layout.markCount = static_cast<int16_t>(doc.marks.size());
  doc.modified = true;
  compose(s);
}

void addMark(TypefaceScreen& s) {
  // Tested before the picker opens, so a full list gets a message; addTypefaceMark would refuse
  // the choice silently.
  if (static_cast<int>(doc.marks.size()) >= kMaxTypefaceMarks) {
    showMessage(msg::kMsgTooManyMarks, 0);
    return;
  }
  const std::string name = pickPrinterCommand();
  if (name.empty()) return;
  const ComposedItem at = s.composed.items[static_cast<size_t>(s.pos)];
  if (!addTypefaceMark(doc.marks, name, s.line, at.column, at.mark)) return;
  // pos stays the same, and the new mark takes that place in the line, so the cursor now stands on
  // it.
  marksChanged(s);
}

void removeMark(TypefaceScreen& s) {
  const ComposedItem at = s.composed.items[static_cast<size_t>(s.pos)];
  if (at.mark == 0 || !removeTypefaceMark(doc.marks, at.mark)) return;
  marksChanged(s);
}

// A click: Ins and Del of the bottom border act as the keys; a click on a
// label line puts the cursor on the item under it.
int click(TypefaceScreen& s, int row, int col) {
  if (row == s.bottom) return insDelClick(col);
  if (row <= s.top || row >= s.bottom || col <= kWindowLeft || col > kWindowLeft + kInterior) return 0;
  const int line = s.topLine + row - s.top - 1;
  if (line < 1 || line > lineCount()) return 0;
  if (line != s.line) {
    s.line = line;
    // Reset before the offset is worked out below, because the old shift belongs to the line just
    // left.
    s.shift = 0;
    s.pos = 0;
    compose(s);
  }
  const int offset = col - kWindowLeft - 1 + s.shift;
  const auto& items = s.composed.items;
  // A click behind the text keeps this last item. Otherwise the first item ending beyond the
  // offset wins, so any cell of a mark's "[name]" selects the whole mark.
  s.pos = static_cast<int>(items.size()) - 1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (offset < items[i].offset + items[i].length) {
      s.pos = static_cast<int>(i);
      break;
    }
  }
  return 0;
}

}  // namespace

// A number outside 1..labelCount shows the template instead. Esc and Enter both just close the
// window: marks already added or removed stay, with no way to cancel them here.
void editTypefaces(int currentLabel) {
  if (currentLabel >= 1 && currentLabel <= labelCount())
    fetchLabel(currentLabel);
  else
    resetLabelToTemplate();
  fitLines(doc.currentLabel, lineCount(), lineWidth());

  TypefaceScreen s;
  s.shown = std::clamp<int>(lineCount(), 1, kBoxMaxLines);
  WindowRecord r;
  r.row = kWorkTop + (kWorkBottom - kWorkTop + 1 - (s.shown + 2)) / 2;
  r.col = kWindowLeft;
  r.width = kTypefaceWindowWidth;
  r.height = s.shown + 1;
  r.frame = 1;
  r.bodyAttr = colourOf(kColEditor);
  r.title = "Edit Typeface";
  const int handle = openWindow(r);
  if (handle == 0) return;
  s.top = r.row;
  // This is the bottom border's row: with top 8 and 5 lines shown, the text fills rows 9 to 13 and
  // the border is row 14.
  s.bottom = r.row + r.height;
  const HelpContextScope scope(help::kTypefaceMarks);
  compose(s);
  for (;;) {
    screen.helpContext = help::kTypefaceMarks;
    draw(s);
    const InputEvent input = waitForKeyOrClick();
    int k = input.key;
    if (k == 0) {
      k = click(s, input.row, input.col);
      if (k == 0) continue;
    }
    // Taken after click, which may have composed another line with a different number of items.
    const int last = static_cast<int>(s.composed.items.size()) - 1;
    if (k == key::kEsc || k == key::kEnter) break;
    if (k == key::kUp || k == key::kDown) {
      const int line = std::clamp(s.line + (k == key::kUp ? -1 : 1), 1, static_cast<int>(lineCount()));
      if (line != s.line) {
        s.line = line;
        s.pos = 0;
        s.shift = 0;
        compose(s);
      }
    } else if (k == key::kLeft) {
      s.pos = std::max(0, s.pos - 1);
    } else if (k == key::kRight) {
      s.pos = std::min(last, s.pos + 1);
    } else if (k == key::kHome) {
      s.pos = 0;
    } else if (k == key::kEnd) {
      s.pos = last;
    } else if (k == key::kIns) {
      addMark(s);
    } else if (k == key::kDel) {
      removeMark(s);
    }
  }
  showCursor(false);
  closeWindow(handle);
}

}  // namespace vlr
