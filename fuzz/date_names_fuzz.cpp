// Any bytes as the date names file VLRDATE.TXT, the same file read from
// disk, and dates of any day written by patterns taken from the input: the
// file reads the same both ways, every date is written, and "@DATE" on a
// label line never makes the line longer, however long the names are.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "labels/date_format.h"
#include "platform/dos_file.h"
#include "printing/print_lines.h"

using namespace vlr;

namespace {

bool sameNames(const DateNames& a, const DateNames& b) {
  if (a.loaded != b.loaded) return false;
  for (int i = 0; i < 7; ++i)
    if (a.dayNames[i] != b.dayNames[i]) return false;
  for (int i = 0; i < 12; ++i)
    if (a.monthNames[i] != b.monthNames[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The last 40 bytes (at most) are a date pattern and a date.
  const size_t split = size > 40 ? size - 40 : 0;
  std::string_view file = bytes.substr(0, split), tail = bytes.substr(split);

  DateNames parsed;
  parseDateNames(file, parsed);
  static const std::string path = "/tmp/vlr-fuzz-" + std::to_string(::getpid()) + "-VLRDATE.TXT";
  if (writeWholeFile(path, file) != 0) return 0;
  resetDateNames();
  loadDateNamesFrom(path);
  deleteFile(path);
  if (!sameNames(parsed, dateNames)) __builtin_trap();

  std::tm d{};
  const uint8_t* t = reinterpret_cast<const uint8_t*>(tail.data());
  if (tail.size() >= 4) {
    d.tm_year = static_cast<int16_t>(t[0] | (t[1] << 8));
    d.tm_mon = t[2] % 14 - 1;  // one month before January and after December too
    d.tm_mday = t[3] % 33;
  }
  std::string_view pattern = tail.size() > 4 ? tail.substr(4) : std::string_view();
  const std::string date = formatDate(d, pattern);
  size_t longest = 0;
  for (const std::string& n : parsed.dayNames) longest = std::max(longest, n.size());
  for (const std::string& n : parsed.monthNames) longest = std::max(longest, n.size());
  // Each keyword is replaced once, by at most the longest name (or 4 digits).
  if (date.size() > pattern.size() + 6 * std::max<size_t>(longest, 4) + 16) __builtin_trap();

  const std::string line = "Printed @DATE at @TIME";
  if (expandDateTimeWith(line, date, "10:30").size() != line.size()) __builtin_trap();
  return 0;
}
