// Fuzz target for header files (.HDR) with their records (.DTA): the
// input's first two bytes give the length of the header file's text, the
// rest is the record file. Any bytes must be read or refused, never crash;
// widths beyond the record, names without widths and files shorter than a
// record included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datalink_fuzz_support.h"
#include "platform/bytes.h"
#include "platform/dos_file.h"

using namespace vlr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min<size_t>(getU16(bytes, 0), bytes.size() > 2 ? bytes.size() - 2 : 0);
  std::string_view header = bytes.size() > 2 ? bytes.substr(2, split) : std::string_view();
  std::string_view records = bytes.size() > 2 + split ? bytes.substr(2 + split) : std::string_view();

  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  const int error = decodeHeaderFile(header, info, fields);
  if (info.fieldCount != static_cast<int>(fields.size()) - 1 || info.fieldCount > kMaxFields) __builtin_trap();
  if (error == 0 && info.recordLength < 1) __builtin_trap();
  const int32_t count = recordsInRecordFile(static_cast<int64_t>(records.size()), info.recordLength);
  if (count < 0 || count > kMaxRecords) __builtin_trap();
  std::vector<std::string> values;
  for (int32_t n = 1; n <= std::min<int32_t>(count, 200); ++n) {
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(info.recordLength);
    splitRecordBytes(records.substr(at, static_cast<size_t>(info.recordLength)), kLinkHeaderFile, fields, false, values);
    if (values.size() != fields.size()) __builtin_trap();
  }

  const std::string path = fuzz::scratchPath("t.hdr");
  if (writeWholeFile(path, header) != 0 || writeWholeFile(recordFileName(path), records) != 0) return 0;
  fuzz::linkedDocument(kLinkHeaderFile, records);
  fuzz::openAndMergeAll(path);
  deleteFile(path);
  deleteFile(recordFileName(path));
  return 0;
}
