#include "platform/medium_capacity.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace vlr {

int mediumCapacity(std::string_view dir, MediumCapacity& out) {
  out = MediumCapacity{};
  // The directory as every file call finds it: the existing one whatever
  // its case, under its name on disk.
  std::string path;
  if (!nameToDisk(resolvePath(dir.empty() ? std::string_view(".") : dir), path) || path.empty())
    return kErrPathNotFound;
  struct statvfs fs {};
  if (::statvfs(path.c_str(), &fs) != 0) {
    const int err = errno;
    return err == ENOENT || err == ENOTDIR ? kErrPathNotFound : dosErrorFromErrno(err);
  }
  out.blockSize = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  out.totalBlocks = fs.f_blocks;
  return kOk;
}

}  // namespace vlr
