// Opening a document that has a recovered copy (labels/recovery_file.h):
// the copy is offered before the document is read.
#pragma once
#include <string>

namespace vlr {

// Asks about the newest recovered copy of the document at path, when there
// is one. Returns the file to read: path, or the copy (recovery.openedCopy
// then names it). Deleting the copy is one of the answers.
std::string offerRecoveredCopy(const std::string& path);

// The termination hook of vlr: writes a changed document to its recovery
// copy and returns the line that tells where it went ("" when nothing was
// written).
std::string recoverOnEnd();

}  // namespace vlr
