/*
 * Runs the screen on which the user places data fields on the label of a linked document.
 * editFieldLayout loops over the menu; its actions change doc.link.placements, and the slot list
 * is redrawn from there after each one. A new placement is built in fieldLayout.scratch and joins
 * the list only once editPlacement has given it a position and a width. layoutWindow.handle is
 * shared by the drawing and picking code, with 0 meaning that no window is open; editPlacement
 * closes the window while the label is in use and opens it again afterwards.
 */
#include "datalink/field_layout.h"

#include <algorithm>

#include "datalink/datalink_texts.h"
#include "datalink/field_merge.h"
#include "labels/document_screen.h"
#include "labels/label_editor.h"
#include "labels/printer_command_pick.h"
#include "platform/console.h"
#include "platform/text.h"
#include "screen/list_box.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/number_dialog.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

FieldLayoutState fieldLayout;

void resetFieldLayout() { fieldLayout = FieldLayoutState{}; }

namespace {

// Items of menu 17.
enum : int { kItemAdd = 1, kItemDelete, kItemMove, kItemChange };

// Row 4 is the top of the window, row 5 holds the column titles, rows 6 to 13 the list and row 14
// the bottom.
constexpr int kWindowTop = 4, kWindowLeft = 3, kWindowBottom = 14, kWindowRight = 73;
constexpr int kTitlesRow = kWindowTop + 1;
constexpr int kListTop = kWindowTop + 2;
constexpr int kListRows = kWindowBottom - kListTop;  // 8
constexpr int kListColumns = 2;
constexpr int kListGap = 7;
constexpr int kListLeft = kWindowLeft + 3;
constexpr int kMovePauseTicks = 2;
constexpr int kWidthDigits = 2;

// Columns count from 1. Text is cut at the end of the row, so the row keeps its length; a column
// outside it writes nothing.
void put(std::string& row, int column, const std::string& text) {
  if (column < 1 || column > static_cast<int>(row.size())) return;
  const size_t at = static_cast<size_t>(column - 1);
  row.replace(at, std::min(text.size(), row.size() - at), text.substr(0, row.size() - at));
}

// The window of the layout screen while it is open.
struct LayoutWindow {
  int handle = 0;
};
LayoutWindow layoutWindow;

int layoutAttr() { return colourOf(kColDialog); }

std::vector<std::string> slotTexts() {
  std::vector<std::string> rows;
  for (int slot = 1; slot <= kLayoutSlots; ++slot)
    rows.push_back(placementSlotText(slot, doc.link.placements, dataLink.fields));
  return rows;
}

void drawSlots() {
  if (layoutWindow.handle == 0) return;
  const std::vector<std::string> rows = slotTexts();
  // The list goes back to slot 1, which is why the thumb is set to 0 below.
  int current = 1, key = -1;
  listBox.firstVisible = 1;
  selectFromList(rows, layoutWindow.handle, kListTop, kListLeft, kLayoutSlots, current, kListNormal, key, kListRows,
                 kListColumns, kListGap, layoutAttr());
  setHorizontalThumb(layoutWindow.handle, 0, kLayoutSlots - 1);
}

void openLayoutWindow() {
  if (layoutWindow.handle != 0) return;
  WindowRecord r;
  r.row = kWindowTop;
  r.col = kWindowLeft;
  r.height = kWindowBottom - kWindowTop + 1;  // the shadow takes the row below
  r.width = kWindowRight - kWindowLeft + 2;   // and the two columns beside
  r.frame = -1;
  r.bodyAttr = layoutAttr();
  r.decoration = 2;  // the list scrolls by columns
  r.title = getText(txt::kFieldLayoutHeading);
  layoutWindow.handle = openWindow(r);
  // Without a window the handle stays 0: drawSlots does nothing and pickPlacement returns 0, so
  // delete, move and change leave the list alone.
  if (layoutWindow.handle == 0) return;
  std::string titles = padField(getText(txt::kLayoutColumnTitles), kSlotTextWidth);
  // The titles are repeated behind the same gap that the list uses, so that the second set stands
  // over the second column of slots.
  titles += std::string(kListGap, ' ') + titles;
  mouseHide();
  printAt(kTitlesRow, kListLeft, titles, layoutAttr());
  mouseShow();
  drawSlots();
}

void closeLayoutWindow() {
  if (layoutWindow.handle == 0) return;
  closeWindow(layoutWindow.handle);
  // Clearing the handle makes a second close harmless and lets openLayoutWindow open the window
  // again.
  layoutWindow.handle = 0;
}

int placementCount() { return static_cast<int>(doc.link.placements.size()); }

bool templateHasFreeCell() {
  for (int i = 1; i <= lineCount(); ++i) {
    const std::string& line = templateLine(i);
    if (std::any_of(line.begin(), line.end(), isFreeCell)) return true;
  }
  return false;
}

// A placement picked from the list with the prompt on the status line; a
// slot behind the last used one counts as Esc. 0 when none was picked.
int pickPlacement(int promptText) {
  if (layoutWindow.handle == 0) return 0;
  showStatus(getText(promptText));
  const std::vector<std::string> rows = slotTexts();
  int current = 1, chosen = 0;
  // Keys other than Enter and Esc go round again; current lives outside the loop, so the selection
  // is kept.
  for (;;) {
    int key = 0;
    selectFromList(rows, layoutWindow.handle, kListTop, kListLeft, kLayoutSlots, current, kListNormal, key, kListRows,
                   kListColumns, kListGap, layoutAttr());
    if (key == key::kEnter) {
      chosen = current <= placementCount() ? current : 0;
      break;
    }
    if (key == key::kEsc) break;
  }
  clearStatus();
  return chosen;
}

bool requirePlacements() {
  if (placementCount() > 0) return true;
  showMessage(msg::kMsgNoPlacements, 0);
  return false;
}

void addField() {
  if (placementCount() >= kMaxPlacements) return;
  const int field = pickField();
  if (field == 0) return;
  // Line and column are left as they were in scratch, so the search for a position starts where
  // the last added or moved field stood.
  fieldLayout.scratch.fieldNumber = static_cast<int16_t>(field);
  fieldLayout.scratch.reserved = 0;
  // When no position is found, the list has not been touched yet.
  if (!editPlacement(0)) return;
  doc.link.placements.push_back(fieldLayout.scratch);
  doc.modified = true;
}

void deleteField() {
  if (!requirePlacements()) return;
  const int slot = pickPlacement(txt::kPickToDelete);
  if (slot == 0) return;
  removePlacement(doc.link.placements, slot);
  doc.modified = true;
}

void moveField() {
  if (!requirePlacements()) return;
  const int from = pickPlacement(txt::kPickToMove);
  if (from == 0) return;
  delayTicks(kMovePauseTicks);  // the Enter that chose it is not taken for the target too
  const int to = pickPlacement(txt::kPickMoveTarget);
  if (to == 0) return;
  // movePlacement makes its own copy; this one hands the moved field's line and column to the next
  // addField as its starting position.
  fieldLayout.scratch = doc.link.placements[static_cast<size_t>(from - 1)];
  movePlacement(doc.link.placements, from, to);
  doc.modified = true;
}

void changeField() {
  if (!requirePlacements()) return;
  const int slot = pickPlacement(txt::kPickToChange);
  // editPlacement marks the document as modified itself.
  if (slot != 0) editPlacement(slot);
}

}  // namespace

std::string placementSlotText(int slot, const std::vector<FieldPlacement>& placements,
                              const std::vector<FieldDescriptor>& fields) {
  std::string row(kSlotTextWidth, ' ');
  put(row, 2, std::to_string(slot));
  if (slot < 1 || slot > static_cast<int>(placements.size())) return row;
  const FieldPlacement& p = placements[static_cast<size_t>(slot - 1)];
  // fields[0] is unused, so a table of 5 fields has size 6 and numbers 1 to 5 are known. A
  // placement whose field the data file lacks shows "?".
  const bool known = p.fieldNumber >= 1 && p.fieldNumber < static_cast<int>(fields.size());
  put(row, 6, known ? rightTrim(fields[static_cast<size_t>(p.fieldNumber)].fieldName) : std::string("?"));
  put(row, 20, std::to_string(p.line));
  put(row, 24, std::to_string(p.column));
  put(row, 28, std::to_string(p.width));
  return row;
}

std::string fieldEntryText(const FieldDescriptor& field) {
  std::string entry = padField(field.fieldName, kFieldNameSize);
  entry += field.fieldType;
  entry += "   " + std::to_string(field.fieldLength);
  // Only lengthens the entry; a longer one is not cut.
  if (entry.size() < kFieldEntryWidth) entry.resize(kFieldEntryWidth, ' ');
  return entry;
}

// The smaller of the free cells from column on and the field's length: 8 free cells and a field of
// 12 give 8, 20 free cells give 12. The result is at least 1, so that the range 1 to most in
// editPlacement is never empty.
int defaultPlacementWidth(std::string_view templateLine, int column, int fieldLength) {
  const int blanks = freeCellsFrom(templateLine, column, static_cast<int>(templateLine.size()));
  return std::max(1, std::min(blanks, fieldLength));
}

void removePlacement(std::vector<FieldPlacement>& placements, int slot) {
  if (slot < 1 || slot > static_cast<int>(placements.size())) return;
  placements.erase(placements.begin() + (slot - 1));
}

// The target is the slot the placement has afterwards: moving 1 to 3 in A B C D gives B C A D,
// moving 4 to 2 gives A D B C. After the erase, to - 1 is at most the new size, so the insert
// position is valid.
void movePlacement(std::vector<FieldPlacement>& placements, int from, int to) {
  const int count = static_cast<int>(placements.size());
  if (from < 1 || from > count || to < 1 || to > count) return;
  const FieldPlacement moved = placements[static_cast<size_t>(from - 1)];
  placements.erase(placements.begin() + (from - 1));
  placements.insert(placements.begin() + (to - 1), moved);
}

int pickField() {
  std::vector<std::string> entries;
  // Starting at field 1 makes the number of an entry in the popup equal to its field number.
  for (int i = 1; i < static_cast<int>(dataLink.fields.size()); ++i)
    entries.push_back(fieldEntryText(dataLink.fields[static_cast<size_t>(i)]));
  if (entries.empty()) return 0;
  showStatus(getText(txt::kPickFieldStatus));
  const int chosen = pickFromPopup("Fields", entries, kWindowTop + 1, 52, 15, txt::kHelpPickField);
  clearStatus();
  return chosen;
}

bool editPlacement(int slot) {
  if (slot < 0 || slot > placementCount()) return false;
  if (!templateHasFreeCell()) {
    showMessage(msg::kMsgNoFreeCell, 0);
    return false;
  }
  // p may refer into the placement list, so nothing may add or remove placements until its last
  // use below.
  FieldPlacement& p = slot == 0 ? fieldLayout.scratch : doc.link.placements[static_cast<size_t>(slot - 1)];
  const bool reopen = layoutWindow.handle != 0;
  closeLayoutWindow();
  bool changed = false;
  {
    const HelpContextScope help(txt::kHelpPlaceField);
    showStatus(getText(txt::kPlaceFieldStatus));
    // The label shows the current record with the fields placed so far.
    const std::vector<std::string> shown = doc.currentLabel;
    fetchLabel(docScreen.currentLabel);
    // Working on copies leaves the placement unchanged when no position is found.
    int line = p.line, column = p.column;
    const bool placed = pickLabelPosition(line, column);
    // fetchLabel has put a record into the current label; the saved lines go back whether or not a
    // position was found.
    doc.currentLabel = shown;
    clearStatus();
    if (!placed) {
      showMessage(msg::kMsgNoFreeCell, 0);
    } else {
      p.line = static_cast<int16_t>(line);
      p.column = static_cast<int16_t>(column);
      const int field = p.fieldNumber;
      // For an unknown field the line width stands in for the length, so the free cells set the
      // limit.
      const int length = field >= 1 && field < static_cast<int>(dataLink.fields.size())
                             ? dataLink.fields[static_cast<size_t>(field)].fieldLength
                             : lineWidth();
      const int most = defaultPlacementWidth(templateLine(line), column, length);
      // The width is proposed afresh from the new position, also when an existing placement is
      // changed; its old width is not used.
      int width = most;
      screen.helpContext = txt::kHelpFieldWidth;
      numberDialog(txt::kWidthTitle, txt::kWidthPrompt, kWidthDigits, 1, most, width);
      p.width = static_cast<int16_t>(width);
      doc.modified = true;
      changed = true;
    }
  }
  drawDocumentScreen();
  // Opened after the redraw, so that the document screen does not cover it.
  if (reopen) openLayoutWindow();
  return changed;
}

void editFieldLayout() {
  if (!isLinked()) return;
  {
    const HelpContextScope help(txt::kHelpFieldLayout);
    openLayoutWindow();
    int selection = kItemAdd;
    for (;;) {
      // Set on every pass, because editPlacement leaves other help topics behind it.
      screen.helpContext = txt::kHelpFieldLayout;
      runMenu(txt::kMenuFieldLayout, selection);
      switch (selection) {
        case kItemAdd: addField(); break;
        case kItemDelete: deleteField(); break;
        case kItemMove: moveField(); break;
        case kItemChange: changeField(); break;
        // The return item, or any other value outside the four actions, ends the loop.
        default: selection = 0; break;
      }
      if (selection == 0) break;
      drawSlots();
    }
    closeLayoutWindow();
  }
  drawDocumentScreen();
}

}  // namespace vlr
