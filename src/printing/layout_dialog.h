// The layout dialog: the size of a label stock (description, characters per
// line, lines per label, lines not printed), its gap after each row, the
// labels across with the space between them and the left margin. Used for
// the formats of the library and for the layout of the open document.
#pragma once
#include <string>
#include <vector>

#include "labels/label_document.h"

namespace vlr {

// The eight values of the dialog as the user sees them. unprintedLines is
// lineCount - printLines: the lines at the end of a label that are not sent
// to the printer.
struct LayoutFields {
  std::string description;  // at most 40 characters
  int lineWidth = 30;       // 8..74
  int lineCount = 5;        // 1..60
  int unprintedLines = 0;   // 0..lineCount - 1
  int gapLines = 1;         // 1..66
  int labelsAcross = 1;     // 1..12
  int acrossGap = 1;        // 1..99
  int leftMargin = 0;       // 0..99
};

constexpr int kLayoutMinWidth = 8;
constexpr int kLayoutMaxGapLines = 66;
constexpr int kLayoutMaxAcross = 12;
constexpr int kLayoutMaxSpace = 99;

// The dialog's values for a layout record, each limited to its range.
LayoutFields layoutFieldsOf(const LabelLayout& layout);

// Applies confirmed values to the layout record, its typeface marks and its
// template: every template line becomes exactly lineWidth characters (a line
// ending in "^" grows with "^" when the width grows), marks behind the old
// or the new line end move to lineWidth + 1, marks on lines that are gone
// are deleted, printLines is lineCount - unprintedLines, and the template's
// in-use flag and "@SEQ" position are taken from the lines as they are now.
// Returns true when the description, the width or the line count changed.
bool applyLayoutFields(const LayoutFields& fields, LabelLayout& layout, std::vector<TypefaceMark>& marks,
                       std::vector<std::string>& templateLines);

// Dialog 277 on the record (the document's marks and template go with it).
// OK applies the values, sets formatModified when the description or the
// size changed, and makes currentLabel the template. Cancel sets the
// record's lineCount to 0: the caller puts the previous count back.
void editLayout(LabelLayout& layout);

}  // namespace vlr
