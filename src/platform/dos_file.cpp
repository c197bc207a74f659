#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/text.h"

namespace vlr {

namespace {


// The byte in front of a disk byte that no character of a name stands for.
constexpr char kRawByteMark = kFileNameRawMark;

// Whether a disk character (decoded from UTF-8) is one a program name holds
// as its own byte: a character of code page 437 from 7Fh up, exactly as the
// set draws it (no look-alikes, no glyphs of the control codes).
bool nameByteFor(char32_t ch, uint8_t& byte) {
  bool ok = false;
  byte = unicodeToCp437(ch, ok);
  return ok && byte >= 0x7F && cp437ToUnicode(byte) == ch;
}

// The path on disk of a path in the program's form that nameToDisk accepts
// (every path that resolvePath gives back).
std::string onDisk(std::string_view name) {
  std::string disk;
  if (!nameToDisk(name, disk)) return std::string();
  return disk;
}

// Finds the entry of dir whose name equals component regardless of case;
// an exact match wins over others. Both are in the program's form.
std::string matchComponent(const std::string& dir, std::string_view component) {
  std::string exact = onDisk(dir + std::string(component));
  struct stat st;
  if (::lstat(exact.c_str(), &st) == 0) return std::string(component);
  DIR* d = ::opendir(dir.empty() ? "." : onDisk(dir).c_str());
  if (!d) return std::string(component);
  std::string found(component);
  while (dirent* e = ::readdir(d)) {
    std::string name = nameFromDisk(e->d_name);
    if (equalIgnoringCase(name, component)) {
      found = std::move(name);
      break;
    }
  }
  ::closedir(d);
  return found;
}

int lastError() { return dosErrorFromErrno(errno); }

// The error of a failed open or delete of path (program form): ENOENT means
// a missing directory (76) when the directory part does not exist, else a
// missing file (53).
int pathError(const std::string& path) {
  int err = errno;
  if (err == ENOENT) {
    std::string dir(path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    struct stat st;
    if (!dir.empty() && !(::stat(onDisk(dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return kErrPathNotFound;
  }
  return dosErrorFromErrno(err);
}

}  // namespace

std::string nameFromDisk(std::string_view disk) {
  std::string name;
  name.reserve(disk.size());
  size_t pos = 0;
  while (pos < disk.size()) {
    const uint8_t b = static_cast<uint8_t>(disk[pos]);
    if (b >= 0x20 && b < 0x7F) {
      name += static_cast<char>(b);
      ++pos;
      continue;
    }
    char32_t ch = 0;
    bool ok = false;
    const size_t used = utf8DecodeOne(disk, pos, ch, ok);
    uint8_t byte = 0;
    if (ok && nameByteFor(ch, byte)) {
      name += static_cast<char>(byte);
    } else {
      // Bytes no character of the program stands for travel as they are,
      // each behind the mark, so the name leads back to the same file.
      for (size_t i = 0; i < used; ++i) {
        name += kRawByteMark;
        name += disk[pos + i];
      }
    }
    pos += used;
  }
  return name;
}

bool nameToDisk(std::string_view name, std::string& disk) {
  disk.clear();
  disk.reserve(name.size() * 2);
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (b >= 0x20 && b < 0x7F) {
      disk += static_cast<char>(b);
    } else if (b >= 0x7F) {
      appendUtf8(disk, cp437ToUnicode(b));
    } else if (name[i] == kRawByteMark && i + 1 < name.size()) {
      disk += name[++i];
    } else {
      return false;  // a control character: no file name holds one
    }
  }
  // A marked byte stands only where nameFromDisk puts one: anything else
  // (a typed mark before a plain letter, say) is no name of a file.
  if (name.find(kRawByteMark) != std::string_view::npos && nameFromDisk(disk) != name) return false;
  return true;
}

std::string dosPathToLocal(std::string_view name) {
  std::string path(name);
  bool dos = path.find('\\') != std::string::npos ||
             (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])));
  if (!dos) return path;
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
  for (char& c : path)
    if (c == '\\') c = '/';
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  return path;
}

std::string resolvePath(std::string_view name) {
  std::string path = dosPathToLocal(name);
  std::string disk;
  if (path.empty() || !nameToDisk(path, disk)) return std::string();
  std::string result;
  size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string_view component(path.data() + pos, slash - pos);
    if (!component.empty()) {
      if (component == "." || component == "..")
        result += std::string(component);
      else
        result += matchComponent(result, component);
      if (slash < path.size()) result += '/';
    }
    pos = slash + 1;
  }
  return result;
}

std::string absolutePath(std::string_view name) {
  std::string path = resolvePath(name);
  if (!path.empty() && path[0] != '/') path = currentDirectory() + path;
  return path;
}

std::string withDefaultExtension(std::string_view name, std::string_view ext) {
  std::string named(name);
  if (fileNameOf(dosPathToLocal(name)).find('.') == std::string::npos) named += ext;
  return named;
}

bool fileExists(std::string_view name) {
  struct stat st;
  std::string p = resolvePath(name);
  return !p.empty() && ::stat(onDisk(p).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(std::string_view name) {
  struct stat st;
  std::string p = resolvePath(name);
  if (p.empty()) {
    if (!name.empty()) return false;  // no name of a directory
    p = ".";
  }
  return ::stat(onDisk(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string directoryOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  return std::string(path.substr(0, slash + 1));
}

std::string fileNameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(path.substr(slash + 1));
}

std::string joinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (!name.empty() && name[0] == '/') return std::string(name);
  std::string r(dir);
  if (r.back() != '/') r += '/';
  r += name;
  return r;
}

std::string programDirectory() {
  static std::string cached;
  if (const char* home = std::getenv("VLR_HOME"); home && *home) {
    std::string d = nameFromDisk(home);
    if (d.back() != '/') d += '/';
    return d;
  }
  if (cached.empty()) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
      buf[n] = '\0';
      cached = directoryOf(nameFromDisk(buf));
    } else {
      cached = currentDirectory();
    }
  }
  return cached;
}

std::string currentDirectory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "./";
  std::string d = nameFromDisk(buf);
  if (d.back() != '/') d += '/';
  return d;
}

int changeDirectory(std::string_view dir) {
  std::string p = resolvePath(dir);
  if (p.empty() && !dir.empty()) return kErrBadFileName;
  if (::chdir(p.empty() ? "." : onDisk(p).c_str()) != 0) return errno == ENOENT ? kErrPathNotFound : lastError();
  return kOk;
}

int openRead(DosFile& file, std::string_view name) {
  closeFile(file);
  std::string p = resolvePath(name);
  if (p.empty()) return kErrBadFileName;
  // Opened without waiting, and then asked what it is: a FIFO or a device
  // named like a data file would otherwise block the open (or the first
  // read) until something is written to it. Only a regular file is read.
  int fd = ::open(onDisk(p).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return pathError(p);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.fd = fd;
  file.path = p;
  return kOk;
}

static int openWith(DosFile& file, std::string_view name, int flags) {
  closeFile(file);
  std::string p = resolvePath(name);
  if (p.empty() || p.back() == '/') return kErrBadFileName;
  int fd = ::open(onDisk(p).c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return pathError(p);
  file.fd = fd;
  file.path = p;
  return kOk;
}

int createFile(DosFile& file, std::string_view name) {
  return openWith(file, name, O_WRONLY | O_CREAT | O_TRUNC);
}

int openAppend(DosFile& file, std::string_view name) {
  return openWith(file, name, O_WRONLY | O_CREAT | O_APPEND);
}

int readBytes(DosFile& file, void* buffer, size_t count) {
  if (!file.isOpen()) return kErrBadFileName;
  char* p = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(file.fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return kErrPastEnd;
    done += static_cast<size_t>(n);
  }
  return kOk;
}

int readString(DosFile& file, std::string& out, size_t count) {
  out.assign(count, '\0');
  return readBytes(file, out.data(), count);
}

int writeBytes(DosFile& file, const void* buffer, size_t count, size_t* written) {
  if (written) *written = 0;
  if (!file.isOpen()) return kErrBadFileName;
  const char* p = static_cast<const char*>(buffer);
  size_t done = 0;
  int err = kOk;
  while (done < count) {
    ssize_t n = ::write(file.fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = lastError();
      break;
    }
    if (n == 0) {
      err = kErrDiskFull;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (written) *written = done;
  return err;
}

int writeString(DosFile& file, std::string_view bytes) {
  return writeBytes(file, bytes.data(), bytes.size());
}

int seekTo(DosFile& file, int64_t position) {
  if (!file.isOpen()) return kErrBadFileName;
  if (::lseek(file.fd, position, SEEK_SET) < 0) return lastError();
  return kOk;
}

int64_t fileLength(DosFile& file) {
  struct stat st;
  if (!file.isOpen() || ::fstat(file.fd, &st) != 0) return -1;
  return st.st_size;
}

void closeFile(DosFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
}

int beginReplace(DosFile& file, std::string_view target) {
  closeFile(file);
  std::string t = resolvePath(target);
  if (t.empty() || t.back() == '/') return kErrBadFileName;
  const std::string diskTarget = onDisk(t);
  struct stat st;
  if (::stat(diskTarget.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrAccessDenied;
  std::string dir = directoryOf(t);
  if (!dir.empty() && !directoryExists(dir)) return kErrPathNotFound;
  std::string tmpl = onDisk(dir) + ".vlr-XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  // A directory that exists but takes no new files (/proc, say) answers
  // ENOENT; the user is told it cannot be written, not that it is missing.
  if (fd < 0) return errno == ENOENT ? kErrAccessDenied : lastError();
  // Keep the permissions of the file being replaced, or the usual ones.
  mode_t mode = 0666;
  if (::stat(diskTarget.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode);
  file.fd = fd;
  file.path = nameFromDisk(tmpl);
  file.targetPath = t;
  return kOk;
}

namespace {

// Puts the finished temporary file from in the place of to: over the file
// there, or (overExisting false) only where there is none (58 otherwise).
int moveIntoPlace(const std::string& from, const std::string& to, bool overExisting) {
  if (overExisting) return ::rename(from.c_str(), to.c_str()) == 0 ? kOk : lastError();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kOk;
  if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST ? kErrFileExists : lastError();
  // A file system without the no-replace rename still has hard links.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? kErrFileExists : lastError();
  ::unlink(from.c_str());
  return kOk;
}

// The end of a replacing write: the temporary file synced (when asked),
// closed and moved into place; removed when any step fails.
int finishReplace(DosFile& file, bool synced, bool overExisting) {
  if (!file.isOpen()) return kErrBadFileName;
  int err = kOk;
  if (synced && ::fsync(file.fd) != 0 && errno != EINVAL) err = lastError();
  if (::close(file.fd) != 0 && err == kOk) err = lastError();
  file.fd = -1;
  const std::string from = onDisk(file.path);
  if (err == kOk) err = moveIntoPlace(from, onDisk(file.targetPath), overExisting);
  if (err != kOk) ::unlink(from.c_str());
  return err;
}

}  // namespace

int commitReplace(DosFile& file, bool synced) { return finishReplace(file, synced, true); }

void abandonReplace(DosFile& file) {
  closeFile(file);
  if (!file.path.empty()) ::unlink(onDisk(file.path).c_str());
}

int deleteFile(std::string_view name) {
  std::string p = resolvePath(name);
  if (p.empty()) return kErrBadFileName;
  if (::unlink(onDisk(p).c_str()) != 0) return pathError(p);
  return kOk;
}

bool isCharacterDevice(std::string_view name) {
  struct stat st;
  std::string p = resolvePath(name);
  return !p.empty() && ::stat(onDisk(p).c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

namespace {

int readAll(DosFile& f, std::string& out) {
  int err = kOk;
  out.clear();
  const int64_t length = fileLength(f);
  if (length > 0) out.reserve(static_cast<size_t>(length));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = lastError();
      break;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  closeFile(f);
  return err;
}

}  // namespace

int readWholeFile(std::string_view name, std::string& out) {
  DosFile f;
  int err = openRead(f, name);
  if (err) return err;
  return readAll(f, out);
}

int readWholeStream(std::string_view name, std::string& out) {
  DosFile f;
  std::string p = resolvePath(name);
  if (p.empty()) return kErrBadFileName;
  f.fd = ::open(onDisk(p).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (f.fd < 0) return pathError(p);
  f.path = p;
  return readAll(f, out);
}

int readStandardInput(std::string& out) {
  DosFile f;
  f.fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
  if (f.fd < 0) return lastError();
  f.path = "-";
  return readAll(f, out);
}

int openStandardOutput(DosFile& file) {
  closeFile(file);
  file.fd = ::fcntl(1, F_DUPFD_CLOEXEC, 0);
  if (file.fd < 0) return lastError();
  file.path = "-";
  return kOk;
}

namespace {

// A whole file through a replacing write, synced: over the file there, or
// (overExisting false) only where there is none.
int writeThroughReplace(std::string_view name, std::string_view bytes, bool overExisting) {
  DosFile f;
  int err = beginReplace(f, name);
  if (err) return err;
  err = writeString(f, bytes);
  if (err) {
    abandonReplace(f);
    return err;
  }
  return finishReplace(f, true, overExisting);
}

}  // namespace

int writeWholeFile(std::string_view name, std::string_view bytes) { return writeThroughReplace(name, bytes, true); }

int writeNewFile(std::string_view name, std::string_view bytes) { return writeThroughReplace(name, bytes, false); }

namespace {

// Matches one part (name or extension) of a DOS pattern: "*" takes the rest,
// "?" takes one character or nothing at the end.
bool matchPart(std::string_view pat, std::string_view text) {
  size_t i = 0;
  for (size_t p = 0; p < pat.size(); ++p) {
    char c = pat[p];
    if (c == '*') return true;
    if (c == '?') {
      if (i < text.size()) ++i;
      continue;
    }
    if (i >= text.size() || upperAscii(c) != upperAscii(text[i])) return false;
    ++i;
  }
  return i == text.size();
}

bool matchOne(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  // A dot that starts the name (".profile") starts no extension, in the
  // pattern as in the name.
  size_t pd = pattern.rfind('.');
  size_t nd = name.rfind('.');
  std::string_view pn = pd == std::string_view::npos || pd == 0 ? pattern : pattern.substr(0, pd);
  std::string_view pe = pd == std::string_view::npos || pd == 0 ? std::string_view() : pattern.substr(pd + 1);
  std::string_view nn = nd == std::string_view::npos || nd == 0 ? name : name.substr(0, nd);
  std::string_view ne = nd == std::string_view::npos || nd == 0 ? std::string_view() : name.substr(nd + 1);
  return matchPart(pn, nn) && matchPart(pe, ne);
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  size_t start = 0;
  while (start <= pattern.size()) {
    size_t slash = pattern.find('/', start);
    if (slash == std::string_view::npos) slash = pattern.size();
    if (matchOne(pattern.substr(start, slash - start), name)) return true;
    start = slash + 1;
  }
  return false;
}

int listDirectory(std::string_view dir, std::vector<DirEntry>& out) {
  out.clear();
  std::string p = resolvePath(dir);
  if (p.empty()) {
    if (!dir.empty()) return kErrPathNotFound;
    p = ".";
  }
  std::string base = onDisk(p);
  DIR* d = ::opendir(base.c_str());
  if (!d) return kErrPathNotFound;
  if (base.back() != '/') base += '/';
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st;
    DirEntry entry;
    entry.name = nameFromDisk(n);
    if (::stat((base + e->d_name).c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      entry.isFile = S_ISREG(st.st_mode);
    }
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  return kOk;
}

}  // namespace vlr
