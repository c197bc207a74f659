// Another data file for a linked document, for one run (the command line's
// --data): the placements keep their places on the label and find their
// fields by name in the new file, which may be a .DBF table, a .HDR header
// file with its .DTA, or a comma-separated table (datalink/csv_table.h).
// The document on disk is not changed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

struct RelinkResult {
  // 0; a run-time error number of the new file (53 missing, 62 damaged or
  // no comma-separated table); -1 when the data link showed its own message.
  int error = 0;
  std::string missingField;  // a placed field the new file has no column of
  int64_t rowsInFile = 0;    // the records a comma-separated table holds
};

// The name of field f of the data file in use, without its padding ("" for
// a field number it does not have).
std::string dataFieldName(int f);
// The number of the field of that name in the data file in use (names
// compared without regard to case or padding); 0 when it has none.
int dataFieldNamed(std::string_view name);

// Links the open linked document, whose own data file is open, to the file
// at path: .DBF and .HDR by their extension, anything else read as a
// comma-separated table.
RelinkResult relinkToFile(const std::string& path);
// The same with a comma-separated table given as text (standard input);
// displayName stands for its file in the document's title.
RelinkResult relinkToCsvText(std::string_view text, const std::string& displayName);

}  // namespace vlr
