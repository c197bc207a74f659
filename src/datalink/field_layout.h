// The field layout of a linked document: the list of field placements
// (which field goes where on the label, and how wide it may be) and the
// screen on which the user builds it (menu 17: add, delete, move, change).
//
// The screen is a window over rows 4..14, columns 3..73: the column titles
// on row 5 and the slots 1..19 below them in two columns of 29 characters,
// seven blanks apart. A slot shows its number at column 2, the field name
// at 6, the line at 20, the column at 24 and the width at 28.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "datalink/data_file.h"
#include "labels/label_document.h"

namespace vlr {

constexpr int kLayoutSlots = 19;      // slots shown; the last is always empty
constexpr int kSlotTextWidth = 29;
constexpr int kFieldEntryWidth = 19;  // an entry of the "Fields" list

struct FieldLayoutState {
  // Where a new placement starts: the placement added or moved last (line
  // 0, column 0: the first free cell of the label).
  FieldPlacement scratch;
};
extern FieldLayoutState fieldLayout;
void resetFieldLayout();

// ---- the list and its texts ----

// Slot `slot` (1..19) of the list as shown: 29 characters.
std::string placementSlotText(int slot, const std::vector<FieldPlacement>& placements,
                              const std::vector<FieldDescriptor>& fields);
// A field of the "Fields" list: the name in columns 1..12, the type letter
// in 13, the length with a leading blank from column 16.
std::string fieldEntryText(const FieldDescriptor& field);
// The blanks of the template line from column on, up to its first other
// character, but no more than fieldLength (at least 1).
int defaultPlacementWidth(std::string_view templateLine, int column, int fieldLength);
// Slot `slot` taken out, the slots behind it moved up.
void removePlacement(std::vector<FieldPlacement>& placements, int slot);
// The placement of slot `from` taken out and put in at slot `to` (the slots
// from there moved down).
void movePlacement(std::vector<FieldPlacement>& placements, int from, int to);

// ---- the screens ----

// The field layout screen, until Esc. Every change makes the document
// modified; the document screen shows the result afterwards.
void editFieldLayout();
// The "Fields" list: the field number chosen, 0 on Esc.
int pickField();
// The place and width of the placement in `slot` (0: the scratch slot, for
// a new placement): the label editor in positioning mode, then the width.
// False, with nothing changed, when the label has no free cell.
bool editPlacement(int slot);

}  // namespace vlr
