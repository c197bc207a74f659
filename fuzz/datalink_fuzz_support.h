// What the data link fuzz targets share: the bytes written to a scratch
// file, opened as the data file of a linked document, every record read
// and merged with placements taken from the bytes themselves.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "datalink/data_file.h"
#include "datalink/field_merge.h"
#include "labels/label_document.h"
#include "fuzz_support.h"
#include "platform/dos_file.h"
#include "screen/screen_services.h"

namespace vlr::fuzz {

inline std::string scratchPath(const char* name) {
  return "/tmp/vlr-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

// A linked document of 4 lines of 30 characters whose placements come from
// the first bytes of the input, so that odd field numbers, lines, columns
// and widths are tried too.
inline void linkedDocument(int kind, std::string_view bytes) {
  resetDocument();
  doc.layout.lineCount = 4;
  doc.layout.lineWidth = 30;
  doc.header.linkKind = static_cast<int16_t>(kind);
  doc.labelTemplate = {std::string(30, ' '), "Fixed" + std::string(25, ' '), std::string(30, ' '), std::string(30, ' ')};
  planCapacity();
  for (size_t i = 0; i + 4 <= bytes.size() && i < 4 * kMaxPlacements; i += 4) {
    FieldPlacement p;
    p.fieldNumber = static_cast<int16_t>(static_cast<int8_t>(bytes[i]) % 12);
    p.line = static_cast<int16_t>(static_cast<int8_t>(bytes[i + 1]) % 6);
    p.column = static_cast<int16_t>(static_cast<int8_t>(bytes[i + 2]) % 40);
    p.width = static_cast<int16_t>(static_cast<int8_t>(bytes[i + 3]));
    doc.link.placements.push_back(p);
  }
}

// Merges every record of the data file in use (the first 3000 of a larger
// one); traps when a merged label is not lineCount lines of lineWidth.
inline void mergeAll() {
  if (dataLink.info.recordCount < 0 || dataLink.info.recordCount > kMaxRecords) __builtin_trap();
  if (labelCount() != dataLink.info.recordCount) __builtin_trap();
  const int last = std::min<int>(labelCount(), 3000);
  for (int n = 0; n <= last + 1; ++n) {
    loadRecordLabel(n);
    if (static_cast<int>(doc.currentLabel.size()) != lineCount()) __builtin_trap();
    for (const std::string& line : doc.currentLabel)
      if (static_cast<int>(line.size()) != lineWidth()) __builtin_trap();
    if (n >= 1 && n <= last && static_cast<int>(dataLink.fieldValue.size()) != dataLink.info.fieldCount + 1)
      __builtin_trap();
    (void)recordDeleted(n);
  }
}

// Opens the data file and merges every record.
inline void openAndMergeAll(const std::string& path) {
  resetDataLink();
  dataLink.info.dataFileName = path;
  if (!openDataFile()) return;
  mergeAll();
  resetDataLink();
}

}  // namespace vlr::fuzz
