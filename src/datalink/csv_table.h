// A comma-separated table (the form most address lists are kept in today)
// as the data file of a linked document: the first row names the columns,
// every further row is one record. The table is read whole and turned into
// records of the dBASE layout (a deletion byte, then each column blank
// padded to its widest value), which the data link serves from memory; the
// merge, the search and the print run then treat it as any other table.
//
// The text is UTF-8 (a byte-order mark is skipped) and is converted to code
// page 437, "?" standing for a character the set lacks. Values are
// separated by commas; a value that starts with a double quote runs to the
// closing quote, may hold commas and line breaks, and writes a quote as two.
// Rows end at LF or CR LF; blank rows (also rows of nothing but commas)
// are skipped. A row with fewer values
// than the header has blanks for the rest; values beyond the header's
// columns are not used. Control characters in values become blanks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datalink/data_file.h"

namespace vlr {

constexpr int kMaxCsvValueWidth = 254;  // a wider value is cut (no label line is that wide)

struct CsvTable {
  DataFileInfo info;                    // fieldCount, recordLength, recordCount (headerLength 0)
  std::vector<FieldDescriptor> fields;  // fields[i] is column i (1-based), type "C"
  std::string records;                  // recordCount records of recordLength bytes
  int64_t rowsInFile = 0;               // the records the text holds (recordCount is capped)
};

// 0, or 62 when the text has no header row, a header without any column
// name, or a quoted value that never ends.
int decodeCsvTable(std::string_view text, CsvTable& table);

// True for the name of a comma-separated file: anything but a .DBF or .HDR
// (the extension compared without regard to case).
bool isCsvDataFile(std::string_view path);

}  // namespace vlr
