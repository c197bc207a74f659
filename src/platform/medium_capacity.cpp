/*
 * Asks statvfs for the block size and block counts of the file system holding a directory, after
 * bringing its name into UTF-8.
 */
#include "platform/medium_capacity.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <string>

#include "platform/cp437.h"
#include "platform/dos_error.h"

namespace vlr {

namespace {

// A name that is not valid UTF-8 is a program name in CP437.
std::string fileSystemName(std::string_view name) {
  for (size_t pos = 0; pos < name.size();) {
    char32_t ch = 0;
    bool ok = true;
    pos += utf8DecodeOne(name, pos, ch, ok);
    if (!ok) return cp437ToUtf8(name);
  }
  return std::string(name);
}

}  // namespace

int mediumCapacity(std::string_view dir, MediumCapacity& out) {
  // Cleared first, so a failed look-up leaves zeros.
  out = MediumCapacity{};
  const std::string path = fileSystemName(dir.empty() ? std::string_view(".") : dir);
  struct statvfs fs {};
  if (::statvfs(path.c_str(), &fs) != 0) {
    const int err = errno;
    return err == ENOENT || err == ENOTDIR ? kErrPathNotFound : dosErrorFromErrno(err);
  }
  // statvfs counts f_blocks and f_bavail in units of f_frsize; f_bsize is used only when that is
  // zero.
  out.blockSize = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  out.totalBlocks = fs.f_blocks;
  out.freeBlocks = fs.f_bavail;
  return kOk;
}

}  // namespace vlr
