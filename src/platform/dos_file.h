// The file services the programs use in place of DOS's. Names are matched
// case-insensitively against existing names, one path component at a time
// (a request for VLRTXT.OVL finds vlrtxt.ovl); new files keep the name as
// typed. Every operation reports a run-time error number (0 = ok).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

// File names are code page 437 in the program and UTF-8 on disk; every
// function here takes and gives names in the program's form and converts at
// the system call. A disk name that is not UTF-8, or holds a character code
// page 437 lacks or a control character, still has a program form: each such
// byte stands behind the mark byte 10h, so that the name leads back to the
// same file (docs/decisions.md, "File names").
constexpr char kFileNameRawMark = '\x10';
std::string nameFromDisk(std::string_view diskName);
// False for a name no file can have: a control character (typed with
// Ctrl-E, say) or a mark that nameFromDisk would not have written. Every
// operation below answers such a name with error 52.
bool nameToDisk(std::string_view name, std::string& diskName);

// Turns a stored DOS path (drive letter, backslashes) into a local relative
// path of its components; a Linux path is returned unchanged.
std::string dosPathToLocal(std::string_view name);

// The existing file or directory that a name means, matching components
// case-insensitively; components that do not exist are kept as typed, so the
// result is also the name under which a new file is created. "" for a name
// that nameToDisk refuses.
std::string resolvePath(std::string_view name);

// The full path a name means: resolved as above, and in the current
// directory when it is not absolute. "" for a name that nameToDisk refuses.
std::string absolutePath(std::string_view name);
// A typed name with ext (".LAB") added when its file name has none: no "."
// after its last separator ("\" of a DOS path as well as "/").
std::string withDefaultExtension(std::string_view name, std::string_view ext);

bool fileExists(std::string_view name);       // an existing regular file
bool directoryExists(std::string_view name);  // an existing directory ("" the current one)
// A character device (a printer named as an output file is written to
// directly, never through a replacing write).
bool isCharacterDevice(std::string_view name);

// Directory part of a path including its final "/" ("" when there is none),
// and the name part behind it.
std::string directoryOf(std::string_view path);
std::string fileNameOf(std::string_view path);
std::string joinPath(std::string_view dir, std::string_view name);

// The directory of the program's own files, with a final "/": VLR_HOME when
// set, else the directory of the running executable.
std::string programDirectory();
std::string currentDirectory();  // with a final "/"
int changeDirectory(std::string_view dir);

struct DosFile {
  int fd = -1;
  std::string path;        // the resolved path that is open
  std::string targetPath;  // for a replacing write: the file replaced at commit
  bool isOpen() const { return fd >= 0; }
};

// Opens a regular file for reading; it never waits for a FIFO or a device:
// a name that is no regular file is error 75 (a directory too).
int openRead(DosFile& file, std::string_view name);
int createFile(DosFile& file, std::string_view name);  // create or truncate
int openAppend(DosFile& file, std::string_view name);  // create or append
int readBytes(DosFile& file, void* buffer, size_t count);   // 62 on a short read
int readString(DosFile& file, std::string& out, size_t count);
// 61 on a short write; written (when given) is how many bytes went out.
int writeBytes(DosFile& file, const void* buffer, size_t count, size_t* written = nullptr);
int writeString(DosFile& file, std::string_view bytes);
int seekTo(DosFile& file, int64_t position);
int64_t fileLength(DosFile& file);  // -1 on error
void closeFile(DosFile& file);

// A replacing write: the new content goes to a temporary file in the target's
// directory and is renamed over the target only by commitReplace, so that a
// failed write never destroys the file that was there before.
int beginReplace(DosFile& file, std::string_view target);
// Close, then rename over the target; synced first puts the new content on
// the disk (a document, a settings file), so that not even a crash between
// the two loses both.
int commitReplace(DosFile& file, bool synced = true);
void abandonReplace(DosFile& file); // close and remove the temporary file

int deleteFile(std::string_view name);
int readWholeFile(std::string_view name, std::string& out);  // through openRead
// Reads whatever a name gives until its end, a pipe or FIFO too (the key
// script a user names, which a shell may hand over as a pipe).
int readWholeStream(std::string_view name, std::string& out);
int writeWholeFile(std::string_view name, std::string_view bytes);  // a replacing write
// The program's standard streams for the command line's "-": all of
// standard input, and a file of its own on standard output (a duplicate of
// it, written directly; closing it leaves standard output open).
int readStandardInput(std::string& out);
int openStandardOutput(DosFile& file);
// Writes a file that must not exist yet: complete or not at all, and never
// over an existing file (error 58 when there is one, also when it appears
// during the write).
int writeNewFile(std::string_view name, std::string_view bytes);

// DOS wildcard matching ("*.LAB", "A?C.*", "*.*"), case-insensitive.
// A pattern with several extensions separated by "/" (the combined mask
// "*.LAB/*.LNK") matches any of them.
bool wildcardMatch(std::string_view pattern, std::string_view name);

struct DirEntry {
  std::string name;
  bool isDirectory = false;
  bool isFile = false;  // a regular file (FIFOs, sockets and devices are neither)
};
// Entries of a directory (without "." and ".."), in no particular order.
// Error 76 when the directory cannot be read.
int listDirectory(std::string_view dir, std::vector<DirEntry>& out);

}  // namespace vlr
