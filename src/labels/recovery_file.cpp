/*
 * Names, recognises, finds and writes the numbered recovery copies of a label document.
 * recoveryFileName builds a name and recoveryNumber undoes it, so the two must change together.
 * Searching takes the highest number in the document's directory, while writing takes the lowest
 * free one.
 */
#include "labels/recovery_file.h"

#include <vector>

#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/label_file.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

RecoveryState recovery;

void resetRecovery() { recovery = RecoveryState{}; }

namespace {

constexpr std::string_view kMark = ".RECOVERED-";
constexpr const char* kUntitledName = "UNTITLED";
// More copies than anyone keeps: past this the writer gives up.
constexpr int kMaxCopies = 9999;

// NAME.EXT as NAME and .EXT (the extension "" when the name has none).
void splitName(std::string_view name, std::string_view& stem, std::string_view& ext) {
  // The last dot counts: "A.B.LAB" gives "A.B" and ".LAB". A name whose only dot comes first is
  // all stem.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    stem = name;
    ext = {};
  } else {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
}

}  // namespace

std::string recoveryFileName(const std::string& documentPath, int n, bool linked) {
  std::string dir, name;
  if (documentPath.empty()) {
    name = std::string(kUntitledName) + (linked ? ".LNK" : ".LAB");
  } else {
    dir = directoryOf(documentPath);
    name = fileNameOf(documentPath);
  }
  std::string_view stem, ext;
  splitName(name, stem, ext);
  return dir + std::string(stem) + std::string(kMark) + std::to_string(n) + std::string(ext);
}

int recoveryNumber(std::string_view name, std::string_view documentName) {
  std::string_view stem, ext;
  splitName(documentName, stem, ext);
  const size_t fixed = stem.size() + kMark.size() + ext.size();
  // At least one digit and at most four, the length of kMaxCopies. "ADDR.RECOVERED-12.LAB" against
  // "ADDR.LAB" has 21 characters, 4 + 11 + 4 = 19 of them fixed, which leaves the 2 digits of 12.
  if (name.size() <= fixed || name.size() > fixed + 4) return 0;
  if (!equalIgnoringCase(name.substr(0, stem.size()), stem) ||
      !equalIgnoringCase(name.substr(stem.size(), kMark.size()), kMark) ||
      !equalIgnoringCase(name.substr(name.size() - ext.size()), ext))
    return 0;
  std::string_view digits = name.substr(stem.size() + kMark.size(), name.size() - fixed);
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // std::to_string writes no leading zeros, so "01" is not a copy's number; "0" is refused too, as
  // copies start at 1.
  return digits[0] == '0' ? 0 : n;
}

std::string findRecoveredCopy(const std::string& documentPath) {
  if (documentPath.empty()) return "";
  const std::string dir = directoryOf(documentPath), name = fileNameOf(documentPath);
  std::vector<DirEntry> entries;
  if (listDirectory(dir, entries) != kOk) return "";
  int best = 0;
  std::string found;
  for (const DirEntry& e : entries) {
    // Directories and unrelated files count as 0 and so can never beat best.
    const int n = e.isFile ? recoveryNumber(e.name, name) : 0;
    if (n > best) {
      best = n;
      found = dir + e.name;
    }
  }
  return found;
}

int writeRecoveryCopy(std::string& path) {
  path.clear();
  if (!doc.open) return kOk;
  // This has to come before the test of doc.modified, or a change still held in the edit could be
  // missed.
  keepEditInProgress();  // the label being typed belongs to the copy too
  if (!doc.modified) return kOk;
  // The directory and the file name are joined without adding a separator, so currentDirectory()
  // has to supply it.
  const std::string base = doc.name.empty() ? currentDirectory() : doc.name;
  const std::string image = labelFileImage(false);
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string candidate =
        doc.name.empty() ? base + recoveryFileName("", n, isLinked()) : recoveryFileName(base, n, isLinked());
    if (fileExists(candidate) || directoryExists(candidate)) continue;
    const int err = writeNewFile(candidate, image);
    // The existence test above only skips known names; this result covers a file that appears
    // between the test and the write. Any other error ends the search with path still empty.
    if (err == kErrFileExists) continue;  // made meanwhile by someone else
    if (err == kOk) path = candidate;
    return err;
  }
  return kErrFileExists;
}

}  // namespace vlr
