// The size of the file system that holds a directory: what a DOS program
// read from the drive's cluster count, here taken from the file system
// itself (statvfs).
#pragma once
#include <cstdint>
#include <string_view>

namespace vlr {

struct MediumCapacity {
  uint64_t blockSize = 0;   // bytes of one allocation unit (a cluster on a FAT medium)
  uint64_t totalBlocks = 0; // allocation units of the whole file system
  uint64_t totalBytes() const { return blockSize * totalBlocks; }
};

// The file system of directory dir, a name in the program's form as every
// file call takes (platform/dos_file.h). Returns 0, or the error number of
// the look-up (76 for a directory that is not there, or a name no directory
// can have).
int mediumCapacity(std::string_view dir, MediumCapacity& out);

}  // namespace vlr
