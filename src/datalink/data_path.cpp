/*
 * Turns a data file's path into the text kept in a link record, and such a text back into the
 * places to look for the file. The functions build on normalPath, which folds a path as text
 * without asking the disk; findDataFile then tests the results for existence. Saving takes the way
 * through storedDataPath and relativePath, opening the one through findDataFile and
 * dataFileCandidates, whose order decides which of several existing files is taken.
 */
#include "datalink/data_path.h"

#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

namespace {

// Empty parts are dropped, so "/a//b/" gives "a" and "b". Whether the path began with "/" is lost
// here; normalPath notes it beforehand.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > pos) parts.emplace_back(path.substr(pos, slash - pos));
    pos = slash + 1;
  }
  return parts;
}

// An empty directory stays empty, so that it does not turn into the root.
std::string withSlash(std::string_view dir) {
  std::string d(dir);
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

// Compares plain text, so callers normalise a path first; a repeated path keeps its earlier place.
void addOnce(std::vector<std::string>& list, const std::string& path) {
  for (const std::string& p : list)
    if (p == path) return;
  list.push_back(path);
}

}  // namespace

std::string normalPath(std::string_view path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> kept;
  for (const std::string& part : components(path)) {
    if (part == ".") continue;
    // A ".." takes back a kept name but not another "..", so the relative path "a/../../b" becomes
    // "../b".
    if (part == ".." && !kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (part == ".." && absolute) {
      continue;  // above the root is the root
    } else {
      kept.push_back(part);
    }
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) out += (i ? "/" : "") + kept[i];
  return out;
}

std::string relativePath(std::string_view target, std::string_view directory) {
  const std::vector<std::string> to = components(normalPath(target));
  const std::vector<std::string> from = components(normalPath(directory));
  // The count stops short of the target's last component, so the file name is always written:
  // /a/b/x.dbf seen from /a/c shares one component and gives "../b/x.dbf".
  size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string out;
  for (size_t i = common; i < from.size(); ++i) out += "../";
  for (size_t i = common; i < to.size(); ++i) out += to[i] + (i + 1 < to.size() ? "/" : "");
  return out;
}

StoredPath storedDataPath(std::string_view dataFile, std::string_view documentDirectory) {
  const std::string absolute = normalPath(dataFile);
  std::string best = absolute;
  if (!documentDirectory.empty()) {
    const std::string relative = relativePath(absolute, documentDirectory);
    // At equal length the absolute path stays.
    if (relative.size() < best.size()) best = relative;
  }
  if (best.size() <= kStoredPathSize) return {best, true};
  // The name alone is found again beside the document.
  const std::string name = fileNameOf(absolute);
  return {name.size() <= kStoredPathSize ? name : std::string(), false};
}

std::vector<std::string> dataFileCandidates(std::string_view storedIn, std::string_view documentDirectory,
                                            std::string_view workingDirectory) {
  std::vector<std::string> list;
  const std::string stored = rightTrim(storedIn);
  if (stored.empty()) return list;
  const std::string here = withSlash(documentDirectory.empty() ? workingDirectory : documentDirectory);
  // dosPathToLocal leaves a Linux path as it is; a DOS path loses its drive
  // or its backslashes.
  const std::string local = dosPathToLocal(stored);
  if (local != stored) {
    // A DOS path means its components: below the document's directory or
    // one of the directories above it (where the old drive's tree was
    // copied to), or below the working directory.
    std::string dir = normalPath(here);
    // With the document in /home/a, data/x.dbf is tried as /home/a/data/x.dbf, /home/data/x.dbf
    // and /data/x.dbf; the root itself is still tried before the loop ends.
    for (;;) {
      addOnce(list, normalPath(withSlash(dir) + local));
      if (dir == "/" || dir.empty()) break;
      dir = normalPath(dir + "/..");
    }
    addOnce(list, normalPath(withSlash(workingDirectory) + local));
  } else if (local[0] == '/') {
    addOnce(list, normalPath(local));
  } else {
    addOnce(list, normalPath(here + local));
  }
  addOnce(list, normalPath(here + fileNameOf(local)));
  return list;
}

std::string findDataFile(std::string_view stored, std::string_view documentDirectory,
                         std::string_view workingDirectory) {
  const std::vector<std::string> list = dataFileCandidates(stored, documentDirectory, workingDirectory);
  for (const std::string& path : list)
    if (fileExists(path)) return resolvePath(path);
  return list.empty() ? std::string() : list.front();
}

}  // namespace vlr
