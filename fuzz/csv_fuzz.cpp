// Fuzz target for comma-separated data files: any bytes must be read as a
// table or refused, never crash; the records made must have the layout the
// fields announce, and every record must merge into a whole label.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datalink/csv_table.h"
#include "datalink/relink.h"
#include "datalink_fuzz_support.h"

using namespace vlr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  CsvTable table;
  if (decodeCsvTable(bytes, table) == 0) {
    const DataFileInfo& info = table.info;
    if (info.fieldCount != static_cast<int>(table.fields.size()) - 1 || info.fieldCount > kMaxFields) __builtin_trap();
    int length = 1;
    for (int f = 1; f <= info.fieldCount; ++f) {
      const int w = table.fields[static_cast<size_t>(f)].fieldLength;
      if (w < 1 || w > kMaxCsvValueWidth) __builtin_trap();
      length += w;
    }
    if (length != info.recordLength || info.recordCount > kMaxRecords || info.recordCount > table.rowsInFile) __builtin_trap();
    if (table.records.size() != static_cast<size_t>(info.recordCount) * static_cast<size_t>(info.recordLength))
      __builtin_trap();
  }

  // The same bytes as the new data file of a linked document whose
  // placements come from them, every record merged.
  fuzz::linkedDocument(kLinkDbf, bytes);
  resetDataLink();
  if (relinkToCsvText(bytes, "fuzz.csv").error == 0) fuzz::mergeAll();
  resetDataLink();
  return 0;
}
