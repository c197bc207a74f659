/*
 * Cuts single lines out of packed text and reduces a line to a blank-padded key. Both steps fill
 * the whole width, so keys taken at the same width can be compared with one memcmp.
 */
#include "tools/label_keys.h"

#include <algorithm>
#include <cstring>

namespace vlr {

void upperCaseBytes(char* bytes, int n) {
  for (int i = 0; i < n; ++i)
    if (bytes[i] >= 'a' && bytes[i] <= 'z') bytes[i] = static_cast<char>(bytes[i] - 32);
}

void packedLine(std::string_view packed, int line, int width, char* out) {
  size_t pos = 0;
  for (int i = 1; i < line && pos < packed.size(); ++i) {
    const void* cr = std::memchr(packed.data() + pos, '\r', packed.size() - pos);
    pos = cr ? static_cast<size_t>(static_cast<const char*>(cr) - packed.data()) + 2 : packed.size();
  }
  size_t n = 0;
  if (line >= 1) {
    const size_t limit = std::min(packed.size(), pos + static_cast<size_t>(width));
    while (pos + n < limit && packed[pos + n] != '\r' && packed[pos + n] != '\0') ++n;
    if (n > 0) std::memcpy(out, packed.data() + pos, n);
  }
  std::memset(out + n, ' ', static_cast<size_t>(width) - n);
}

void takeKey(const char* line, int width, int mode, int column, bool upperCase, char* key) {
  // With width 8, "  AB CD " gives [2, 4) for the first word and [5, 7) for the last; a blank line
  // gives an empty range and so a blank key.
  int from = 0, to = width;  // the key is line[from, to)
  switch (mode) {
    case kKeyFirstWord:
      while (from < width && (line[from] == ' ' || line[from] == '\0')) ++from;
      to = from;
      while (to < width && line[to] != ' ') ++to;
      break;
    case kKeyLastWord:
      while (to > 0 && line[to - 1] == ' ') --to;
      from = to;
      while (from > 0 && line[from - 1] != ' ') --from;
      break;
    case kKeyFromColumn:
      from = std::clamp(column, 1, std::max(width, 1)) - 1;
      break;
    default:
      break;
  }
  const int n = std::max(to - from, 0);
  // memmove lets key and line be the same buffer.
  std::memmove(key, line + from, static_cast<size_t>(n));
  std::memset(key + n, ' ', static_cast<size_t>(width - n));
  if (upperCase) upperCaseBytes(key, n);
}

}  // namespace vlr
