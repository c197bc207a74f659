// Run-time error numbers. Every failure of a file or device operation is
// reported as one of these numbers (0 = ok); overlay text 200 + n holds the
// message for error n.
#pragma once

namespace vlr {

enum DosError : int {
  kOk = 0,
  kErrOutOfMemory = 7,
  kErrBadFileName = 52,   // bad file name or number
  kErrFileNotFound = 53,
  kErrDeviceIo = 57,
  kErrFileExists = 58,    // the file already exists
  kErrDiskFull = 61,      // disk full or short write
  kErrPastEnd = 62,       // input past end of file, or wrong file kind
  kErrTooManyFiles = 67,
  kErrNotLabelFile = 69,  // not a valid label file
  kErrAccessDenied = 75,  // path/file access error
  kErrPathNotFound = 76,
};

// Maps an errno value to the run-time error number the program reports.
int dosErrorFromErrno(int err);

}  // namespace vlr
