/*
 * Translates the errno of a failed system call into the program's run-time error numbers, with
 * several causes sharing one number.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace vlr {

int dosErrorFromErrno(int err) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return kErrAccessDenied;
    case EIO: return kErrDeviceIo;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kErrBadFileName;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case ENOMEM: return kErrOutOfMemory;
    // A value without its own case still gives a nonzero error, so it cannot pass for kOk.
    default: return kErrDeviceIo;
  }
}

}  // namespace vlr
