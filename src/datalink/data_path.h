// Where a linked document keeps its data file: the 64 bytes of the link
// record hold the path, and the path has to lead back to the file when the
// document is opened again, also one written on DOS (drive letter,
// backslashes) or moved to another directory together with its data.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

constexpr size_t kStoredPathSize = 64;

// A path with "." and ".." components folded away ("/a/b/../c" -> "/a/c");
// a relative path stays relative.
std::string normalPath(std::string_view path);
// target (an absolute file path) as seen from directory (absolute, with or
// without a final "/"): "x.dbf", "data/x.dbf", "../data/x.dbf".
std::string relativePath(std::string_view target, std::string_view directory);

// The form stored for a data file when the document is saved in
// documentDirectory: the path relative to it when that is shorter, else the
// absolute path; when neither fits the 64 bytes, the file name alone (then
// fitted is false; a name that does not fit either stores nothing). A path
// is never cut.
struct StoredPath {
  std::string stored;
  bool fitted = true;
};
StoredPath storedDataPath(std::string_view dataFile, std::string_view documentDirectory);

// The places a stored path may mean, in the order they are tried: a local
// path as it stands (relative ones from the document's directory); a DOS
// path by its components below the document's directory, each directory
// above it and the working directory; and last the file name beside the
// document.
std::vector<std::string> dataFileCandidates(std::string_view stored, std::string_view documentDirectory,
                                            std::string_view workingDirectory);
// The first candidate that exists; the first candidate when none does
// ("" when nothing is stored).
std::string findDataFile(std::string_view stored, std::string_view documentDirectory,
                         std::string_view workingDirectory);

}  // namespace vlr
