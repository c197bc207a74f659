// The source file of an import, read piece by piece as lines of text or as
// runs of bytes, so that a source of any size takes little memory.
//
// A source that is valid UTF-8 and holds characters beyond ASCII (as the
// programs of today write their text) is decoded as it is read: every
// character becomes its code-page-437 byte, "?" when code page 437 has no
// such character, and a byte-order mark at its start is dropped. Any other
// source is taken byte for byte, as the PC character set it was written in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace vlr {

// A line longer than this is cut there; the rest of it is passed over.
constexpr size_t kMaxSourceLine = 32767;

struct ImportSource {
  DosFile file;
  int64_t unread = 0;   // bytes of the file not read yet
  std::string data;     // bytes read (decoded) and not taken yet, from `at`
  size_t at = 0;
  std::string carry;    // a UTF-8 sequence cut at the end of the last piece
  bool utf8 = false;    // the source is decoded from UTF-8
  uint64_t taken = 0;   // bytes (characters) taken so far
};

// Opens a source file and looks at its encoding: 0, or the error of the
// open or of the first reading.
int openImportSource(ImportSource& source, const std::string& path);
// A source held in memory (tests and fuzzing), looked at the same way.
void openMemorySource(ImportSource& source, std::string_view bytes);
void closeImportSource(ImportSource& source);

// The next line without its line end (LF, CR LF or a CR alone). Returns 0,
// 62 at the end of the source (no line is left), or a read error.
int readSourceLine(ImportSource& source, std::string& line);
// The next count bytes. Returns 0 with all of them, 62 at the end of the
// source with the bytes that were left (perhaps none), or a read error.
int readSourceBytes(ImportSource& source, std::string& out, size_t count);
// Passes over count bytes; 62 when the source ends first.
int skipSourceBytes(ImportSource& source, uint64_t count);

// The encoding test over one whole text: valid UTF-8 with at least one
// character beyond ASCII.
bool isUtf8BeyondAscii(std::string_view text);
// The length of the part of text that does not end inside a UTF-8 sequence
// (the rest may be completed by the bytes that follow).
size_t completeUtf8Length(std::string_view text);

}  // namespace vlr
