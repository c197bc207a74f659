// The merge of a linked document: every label is the template with the
// values of one record written into it by the field placements, in list
// order. A value is cut to its placement's width and never overwrites fixed
// template text; a value longer than the gap to the next placement on its
// line pushes that one to the right (one blank behind it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "labels/label_document.h"

namespace vlr {

constexpr int kMaxPlacements = 18;

// A cell of the template that a value may take: a blank or a zero byte.
inline bool isFreeCell(char c) { return c == ' ' || c == '\0'; }
// The free cells of a template line from column (1-based) on, up to its
// first other character and no further than column width; cells behind the
// line's end count as free (the line is blank padded to the width).
int freeCellsFrom(std::string_view templateLine, int column, int width);

// The merged lines: lineCount lines of exactly lineWidth bytes. values[f]
// is the value of field f (values[0] the deletion mark). Placements whose
// field or line does not exist (after the data file or the layout changed)
// place nothing.
std::vector<std::string> mergeFields(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                                     const std::vector<FieldPlacement>& placements,
                                     const std::vector<std::string>& values);
// The same into lines (not templateLines itself), whose strings are used
// again: the merge runs for every record printed.
void mergeFieldsInto(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                     const std::vector<FieldPlacement>& placements, const std::vector<std::string>& values,
                     std::vector<std::string>& lines);
// currentLabel from the template, the document's placements and the
// fieldValue of the record last split.
void mergeFields();
// What fetchLabel does for a linked document: record n read, split and
// merged into currentLabel (the template alone when the data file is not
// open or there is no record n).
void loadRecordLabel(int n);

}  // namespace vlr
