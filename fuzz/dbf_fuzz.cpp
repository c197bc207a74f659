// Fuzz target for dBASE tables (.DBF): any bytes must be decoded, opened
// and read record by record, or refused with an error, never crash; a
// header count larger than the file, lengths beyond it, and descriptors
// cut short included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datalink_fuzz_support.h"
#include "platform/dos_file.h"

using namespace vlr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  decodeDbfHeader(bytes, info, fields);
  if (info.fieldCount != static_cast<int>(fields.size()) - 1 || info.fieldCount > kMaxFields) __builtin_trap();
  if (info.recordCount > kMaxRecords) __builtin_trap();
  const int32_t held = recordsInTable(info, static_cast<int64_t>(bytes.size()));
  if (held < 0 || held > info.recordCount) __builtin_trap();
  std::vector<std::string> values;
  for (int32_t n = 1; n <= std::min<int32_t>(held, 200); ++n) {
    const size_t at = static_cast<size_t>(info.headerLength) + static_cast<size_t>(n - 1) * info.recordLength;
    splitRecordBytes(bytes.substr(std::min(at, bytes.size()), static_cast<size_t>(info.recordLength)), kLinkDbf, fields,
                     info.ansiValues, values);
    if (values.size() != fields.size()) __builtin_trap();
  }

  const std::string path = fuzz::scratchPath("t.dbf");
  if (writeWholeFile(path, bytes) != 0) return 0;
  fuzz::linkedDocument(kLinkDbf, bytes.substr(std::min<size_t>(bytes.size(), 32)));
  fuzz::openAndMergeAll(path);
  deleteFile(path);
  return 0;
}
