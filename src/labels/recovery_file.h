// Recovery copies: when the program is told to end from outside (SIGTERM,
// SIGHUP) with unsaved changes, the document is written to a new label file
// beside its own file (an untitled one in the working directory), and the
// next time that document is opened the copy is offered.
//
// The copy of DIR/NAME.EXT is DIR/NAME.RECOVERED-n.EXT, n = 1, 2, ... the
// first number no file has (names compared without regard to case); an
// untitled document's copy is UNTITLED.RECOVERED-n.LAB (.LNK when linked).
// A copy never replaces a file.
#pragma once
#include <string>
#include <string_view>

namespace vlr {

// The name of copy n of the document at path ("" = untitled, in dir).
std::string recoveryFileName(const std::string& documentPath, int n, bool linked);
// n when name (a file name without directory) is copy n of the document
// named documentName (without directory), else 0.
int recoveryNumber(std::string_view name, std::string_view documentName);
// The newest copy (the highest number) of the document at path, "" none.
std::string findRecoveredCopy(const std::string& documentPath);

// Writes the open document to its next copy when it has unsaved changes.
// Returns 0 (written, or nothing to write) or the error; path receives the
// copy's name.
int writeRecoveryCopy(std::string& path);

// The copy the open document was read from, removed once the document has
// been saved ("" none).
struct RecoveryState {
  std::string openedCopy;
};
extern RecoveryState recovery;
void resetRecovery();

}  // namespace vlr
