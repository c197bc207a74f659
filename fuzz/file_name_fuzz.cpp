// Names as they come from the disk (directory lists, the working and the
// program directory, VLR_HOME, the command line) and as they are typed:
// every disk name has a program form that leads back to exactly its bytes;
// a typed name the file services accept lists again as typed; stored DOS
// paths and wildcard masks of any bytes are read without fault, and a name
// without wildcards matches itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

using namespace vlr;

namespace {

bool hasWildcard(std::string_view s) { return s.find_first_of("*?/") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // A disk name: its program form holds no control character but the mark,
  // each mark followed by the byte it carries, and leads back to the disk.
  const std::string name = nameFromDisk(bytes);
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (name[i] == kFileNameRawMark) {
      if (++i >= name.size()) __builtin_trap();
    } else if (b < 0x20) {
      __builtin_trap();
    }
  }
  std::string disk;
  if (!nameToDisk(name, disk) || disk != bytes) __builtin_trap();

  // The same bytes typed: a name the services take lists again as typed.
  std::string typedDisk;
  if (nameToDisk(bytes, typedDisk) && nameFromDisk(typedDisk) != bytes) __builtin_trap();

  // A stored DOS path becomes a relative path without backslashes.
  const std::string local = dosPathToLocal(bytes);
  if (local != bytes && (local.find('\\') != std::string::npos || (!local.empty() && local[0] == '/')))
    __builtin_trap();

  // Masks: the first half of the input against the second.
  const std::string_view pattern = bytes.substr(0, size / 2), other = bytes.substr(size / 2);
  (void)wildcardMatch(pattern, other);
  if (!wildcardMatch("*", other) || !wildcardMatch("*.*", other)) __builtin_trap();
  if (!hasWildcard(other) && !wildcardMatch(other, other)) __builtin_trap();
  return 0;
}
