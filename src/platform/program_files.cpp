/*
 * Chooses between two directories for each file users make: the user's own and the program
 * directory. Reading walks programFileDirectories with the user's directory first, while writing
 * prefers the program directory unless a copy already stands in the user's. Nothing is cached: the
 * environment and the disk are consulted on each call, so a directory made for one write is found
 * by the next search.
 */
#include "platform/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

namespace {

constexpr const char* kUserSubdirectory = "vlr/";

// A "\" of a DOS path separates directories too (resolvePath reads it so).
bool hasDirectoryPart(std::string_view name) { return name.find_first_of("/\\") != std::string_view::npos; }

std::string withSlash(std::string d) {
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

// Compares device and inode, so a symbolic link or another spelling of a directory still counts as
// the same one. A directory that is missing or cannot be examined equals nothing.
bool sameDirectory(const std::string& a, const std::string& b) {
  std::string da, db;
  if (!nameToDisk(resolvePath(a), da) || !nameToDisk(resolvePath(b), db)) return false;
  struct stat sa, sb;
  if (::stat(da.c_str(), &sa) != 0 || ::stat(db.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The last test keeps the program directory from being searched twice when both names lead to it.
bool userDirectoryInUse(const std::string& user) {
  return !user.empty() && directoryExists(user) && !sameDirectory(user, programDirectory());
}

// Makes the directory and those above it that are missing (only the user
// may read them). True when it exists afterwards.
bool makeDirectories(const std::string& dir) {
  if (directoryExists(dir)) return true;
  std::string disk;
  if (!nameToDisk(dir, disk)) return false;
  // Starting at 1 skips the root slash. For "/home/u/.config" this tries "/home" and "/home/u",
  // and the call after the loop makes the rest. Failures are ignored because existing parents fail
  // too; the final directoryExists decides.
  for (size_t slash = disk.find('/', 1); slash != std::string::npos; slash = disk.find('/', slash + 1))
    ::mkdir(disk.substr(0, slash).c_str(), 0700);
  ::mkdir(disk.c_str(), 0700);
  return directoryExists(dir);
}

// The user's directory, made when missing; the program directory when it
// cannot be made (the write then fails there, with its message).
std::string madeUserDirectory() {
  const std::string user = userFilesDirectory();
  if (!user.empty() && makeDirectories(user)) return user;
  return programDirectory();
}

}  // namespace

std::string userFilesDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return withSlash(nameFromDisk(xdg)) + kUserSubdirectory;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return withSlash(nameFromDisk(home)) + ".config/" + kUserSubdirectory;
  return "";
}

bool programDirectoryWritable() {
  std::string disk;
  const std::string dir = resolvePath(programDirectory());
  // An empty resolved name stands for the current directory, which access needs spelled as ".".
  return nameToDisk(dir.empty() ? "." : dir, disk) && ::access(disk.c_str(), W_OK) == 0;
}

std::vector<std::string> programFileDirectories() {
  std::vector<std::string> dirs;
  const std::string user = userFilesDirectory();
  if (userDirectoryInUse(user)) dirs.push_back(user);
  dirs.push_back(programDirectory());
  return dirs;
}

std::string findProgramFile(std::string_view name) {
  if (hasDirectoryPart(name)) return std::string(name);
  for (const std::string& dir : programFileDirectories()) {
    const std::string path = joinPath(dir, name);
    if (fileExists(path)) return resolvePath(path);
  }
  return resolvePath(joinPath(programDirectory(), name));
}

std::string programFileForWriting(std::string_view name) {
  if (hasDirectoryPart(name)) return std::string(name);
  const std::string user = userFilesDirectory();
  // An existing user copy is written in place even when the program directory is writable:
  // findProgramFile reads the user's copy first, so a newer file in the program directory would
  // stay hidden behind it.
  if (userDirectoryInUse(user) && fileExists(joinPath(user, name))) return resolvePath(joinPath(user, name));
  return resolvePath(joinPath(newFilesDirectory(), name));
}

std::string newFilesDirectory() {
  if (programDirectoryWritable()) return programDirectory();
  return madeUserDirectory();
}

std::string writablePath(std::string_view path) {
  const std::string dir = directoryOf(path);
  if (dir.empty() || !sameDirectory(dir, programDirectory()) || programDirectoryWritable()) return std::string(path);
  return programFileForWriting(fileNameOf(path));
}

std::vector<ProgramFile> listProgramFiles(std::string_view pattern) {
  std::vector<ProgramFile> files;
  for (const std::string& dir : programFileDirectories()) {
    std::vector<DirEntry> entries;
    listDirectory(dir, entries);
    for (const DirEntry& e : entries) {
      if (!e.isFile || !wildcardMatch(pattern, e.name)) continue;
      bool hidden = false;
      // Earlier entries win, and the user's directory is listed first. With a25.lbf there and
      // A25.LBF in the program directory, only a25.lbf is returned.
      for (const ProgramFile& f : files) hidden = hidden || equalIgnoringCase(f.name, e.name);
      if (!hidden) files.push_back({e.name, joinPath(dir, e.name)});
    }
  }
  return files;
}

}  // namespace vlr
