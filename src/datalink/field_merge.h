// The merge of a linked document: every label is the template with the
// values of one record written into it by the field placements, in list
// order. A value is cut to its placement's width and never overwrites fixed
// template text; a value longer than the gap to the next placement on its
// line pushes that one to the right (one blank behind it).
#pragma once
#include <string>
#include <vector>

#include "labels/label_document.h"

namespace vlr {

constexpr int kMaxPlacements = 18;

// The merged lines: lineCount lines of exactly lineWidth bytes. values[f]
// is the value of field f (values[0] the deletion mark). Placements whose
// field or line does not exist (after the data file or the layout changed)
// place nothing.
std::vector<std::string> mergeFields(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                                     const std::vector<FieldPlacement>& placements,
                                     const std::vector<std::string>& values);
// currentLabel from the template, the document's placements and the
// fieldValue of the record last split.
void mergeFields();
// What fetchLabel does for a linked document: record n read, split and
// merged into currentLabel (the template alone when the data file is not
// open or there is no record n).
void loadRecordLabel(int n);

}  // namespace vlr
