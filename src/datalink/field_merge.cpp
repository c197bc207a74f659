/*
 * Builds label lines by laying the values of one record over a template. Loading a label runs
 * read, split and merge in that order, because the merge takes the field values left by the last
 * split. The core merge works on its arguments alone, and the document's own merge feeds it the
 * shared document and data link state.
 */
#include "datalink/field_merge.h"

#include <algorithm>

#include "datalink/data_file.h"

namespace vlr {

// With the line "AB", column 5 and width 10 the scan stops at once, c becomes 11 and the result is
// 6, for columns 5 to 10. A column beyond the width gives 0.
int freeCellsFrom(std::string_view templateLine, int column, int width) {
  if (column < 1) return 0;
  const int end = std::min(width, static_cast<int>(templateLine.size()));
  int c = column;
  while (c <= end && isFreeCell(templateLine[static_cast<size_t>(c - 1)])) ++c;
  // Behind the line's end every cell up to the width is free.
  if (c > end) c = std::max(c, width + 1);
  return c - column;
}

void mergeFieldsInto(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                     const std::vector<FieldPlacement>& placements, const std::vector<std::string>& values,
                     std::vector<std::string>& lines) {
  // The template, blank padded, in the strings lines already has.
  const size_t count = static_cast<size_t>(std::max(lineCount, 0));
  const size_t width = static_cast<size_t>(std::max(lineWidth, 0));
  lines.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (i < templateLines.size())
      lines[i].assign(templateLines[i], 0, width);
    else
      lines[i].clear();
    lines[i].resize(width, ' ');
  }
  // Indexed by the 1-based line number, hence the extra element. The initial 0 lets the first
  // placement on a line start at its own column.
  std::vector<int> nextFree(count + 1, 0);
  const int fieldCount = static_cast<int>(values.size()) - 1;
  for (const FieldPlacement& p : placements) {
    if (p.fieldNumber < 1 || p.fieldNumber > fieldCount || p.line < 1 || p.line > lineCount || p.column < 1) continue;
    const size_t at = static_cast<size_t>(p.line - 1);
    const std::string_view templ = at < templateLines.size() ? std::string_view(templateLines[at]) : std::string_view();
    int& next = nextFree[static_cast<size_t>(p.line)];
    const int start = std::max<int>(next, p.column);
    // The last column itself is never a start.
    if (start >= lineWidth) continue;
    const std::string& value = values[static_cast<size_t>(p.fieldNumber)];
    int n = std::min<int>(static_cast<int>(value.size()), std::max<int>(p.width, 0));
    // Room is measured in the template, so fixed text stops a value while earlier values do not
    // count; next keeps clear of those. An 8 character value at column 5 sets next to 14, so a
    // placement at column 10 starts at 14.
    n = std::min(n, freeCellsFrom(templ, start, lineWidth));
    lines[at].replace(static_cast<size_t>(start - 1), static_cast<size_t>(n), value, 0, static_cast<size_t>(n));
    next = start + n + (n > 0 ? 1 : 0);
  }
}

std::vector<std::string> mergeFields(const std::vector<std::string>& templateLines, int lineCount, int lineWidth,
                                     const std::vector<FieldPlacement>& placements,
                                     const std::vector<std::string>& values) {
  std::vector<std::string> lines;
  mergeFieldsInto(templateLines, lineCount, lineWidth, placements, values, lines);
  return lines;
}

void mergeFields() {
  mergeFieldsInto(doc.labelTemplate, lineCount(), lineWidth(), doc.link.placements, dataLink.fieldValue,
                  doc.currentLabel);
}

void loadRecordLabel(int n) {
  DataLinkState& d = dataLink;
  if (!dataFileOpen() || n < 1 || n > d.info.recordCount) {
    resetLabelToTemplate();
    fitLines(doc.currentLabel, lineCount(), lineWidth());
    return;
  }
  readRecord(n);
  splitRecord();
  mergeFields();
}

}  // namespace vlr
