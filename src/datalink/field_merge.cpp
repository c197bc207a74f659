/*
 * Builds the text of one label from the template and the values of one record. loadRecordLabel()
 * reads and splits the record, then the mergeFields() without arguments hands the document's state
 * to the one that does the work and stores its lines in doc.currentLabel. That worker touches no
 * shared state.
 */
#include "datalink/field_merge.h"

#include <algorithm>

#include "datalink/data_file.h"

namespace vlr {

std::vector<std::string> mergeFields(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                                     const std::vector<FieldPlacement>& placements,
                                     const std::vector<std::string>& values) {
  std::vector<std::string> lines = templateLines;
  fitLines(lines, lineCount, lineWidth);
  // Free room is judged on this copy, since lines fills up with values during the loop.
  const std::vector<std::string> fixed = lines;  // the template, blank padded
  // One entry per line, indexed from 1: the first column a later placement on that line may use.
  std::vector<int> nextFree(static_cast<size_t>(std::max(lineCount, 0)) + 1, 0);
  const int fieldCount = static_cast<int>(values.size()) - 1;
  for (const FieldPlacement& p : placements) {
    if (p.fieldNumber < 1 || p.fieldNumber > fieldCount || p.line < 1 || p.line > lineCount || p.column < 1) continue;
    const std::string& templ = fixed[static_cast<size_t>(p.line - 1)];
    std::string& line = lines[static_cast<size_t>(p.line - 1)];
    int& next = nextFree[static_cast<size_t>(p.line)];
    const int start = std::max<int>(next, p.column);
    // The last column itself is never a start.
    if (start >= lineWidth) continue;
    const std::string& value = values[static_cast<size_t>(p.fieldNumber)];
    int n = std::min<int>(static_cast<int>(value.size()), std::max<int>(p.width, 0));
    int blanks = 0;
    while (start + blanks <= lineWidth && (templ[static_cast<size_t>(start + blanks - 1)] == ' ' ||
                                           templ[static_cast<size_t>(start + blanks - 1)] == '\0'))
      ++blanks;
    n = std::min(n, blanks);
    line.replace(static_cast<size_t>(start - 1), static_cast<size_t>(n), value, 0, static_cast<size_t>(n));
    // "Smith" at column 3 with width 10 gives 3 + 5 + 1 = 9, so a later placement at column 5
    // starts at 9. An empty value reserves no blank.
    next = start + n + (n > 0 ? 1 : 0);
  }
  return lines;
}

void mergeFields() {
  doc.currentLabel = mergeFields(doc.labelTemplate, lineCount(), lineWidth(), doc.link.placements, dataLink.fieldValue);
}

void loadRecordLabel(int n) {
  DataLinkState& d = dataLink;
  if (!dataFileOpen() || n < 1 || n > d.info.recordCount) {
    resetLabelToTemplate();
    fitLines(doc.currentLabel, lineCount(), lineWidth());
    return;
  }
  // The order is fixed: the merge uses the field values that splitting the record leaves behind.
  readRecord(n);
  splitRecord();
  mergeFields();
}

}  // namespace vlr
