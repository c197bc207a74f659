#include "tools/import_source.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/dos_error.h"

namespace vlr {

namespace {

constexpr size_t kPieceSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool allAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// Valid UTF-8 throughout; sets beyondAscii when a character above 127 is seen.
bool validUtf8(std::string_view text, bool& beyondAscii) {
  if (allAscii(text)) return true;
  beyondAscii = true;
  for (size_t pos = 0; pos < text.size();) {
    char32_t ch = 0;
    bool ok = true;
    pos += utf8DecodeOne(text, pos, ch, ok);
    if (!ok) return false;
  }
  return true;
}

// The whole characters of carry (a sequence cut at the end of the piece
// before) and piece; a sequence cut at the end of piece stays in carry for
// the next one, unless more is false (the file's last piece).
std::string wholeCharacters(std::string& carry, std::string_view piece, bool more) {
  std::string text = carry;
  text += piece;
  const size_t complete = more ? completeUtf8Length(text) : text.size();
  carry = text.substr(complete);
  text.resize(complete);
  return text;
}

// The encoding test over the whole file, piece by piece; the file is read
// from its start again afterwards.
int scanFile(ImportSource& s, int64_t length, bool& utf8) {
  bool beyond = false;
  bool valid = true;
  std::string carry, piece;
  for (int64_t left = length; left > 0 && valid;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(kPieceSize)));
    const int err = readString(s.file, piece, n);
    if (err == kErrPastEnd) break;  // the file became shorter: what is there is all
    if (err) return err;
    left -= static_cast<int64_t>(n);
    valid = validUtf8(wholeCharacters(carry, piece, left > 0), beyond);
  }
  utf8 = valid && beyond && carry.empty();
  return seekTo(s.file, 0);
}

// Reads the next piece of the file into data (decoded when the source is
// UTF-8). 62 when the file has nothing more.
int fill(ImportSource& s) {
  if (s.at > 0) {
    s.data.erase(0, s.at);
    s.at = 0;
  }
  if (s.unread <= 0 || !s.file.isOpen()) return kErrPastEnd;
  const size_t n = static_cast<size_t>(std::min<int64_t>(s.unread, static_cast<int64_t>(kPieceSize)));
  std::string piece;
  const int err = readString(s.file, piece, n);
  if (err == kErrPastEnd) {
    s.unread = 0;
    return kErrPastEnd;
  }
  if (err) return err;
  s.unread -= static_cast<int64_t>(n);
  if (!s.utf8) {
    s.data += piece;
    return kOk;
  }
  s.data += utf8ToCp437(wholeCharacters(s.carry, piece, s.unread > 0));
  return kOk;
}

size_t available(const ImportSource& s) { return s.data.size() - s.at; }

// The first CR or LF at or after from (npos when none): one pass over the
// bytes, where find_first_of would look up each byte in the set.
size_t lineEnd(const std::string& data, size_t from) {
  const char* p = data.data();
  for (size_t i = from, n = data.size(); i < n; ++i)
    if (p[i] == '\n' || p[i] == '\r') return i;
  return std::string::npos;
}

}  // namespace

size_t completeUtf8Length(std::string_view text) {
  // A cut sequence is at most three bytes long: find its lead byte.
  const size_t size = text.size();
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char c = static_cast<unsigned char>(text[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t length = 1;
    if ((c & 0xE0) == 0xC0)
      length = 2;
    else if ((c & 0xF0) == 0xE0)
      length = 3;
    else if ((c & 0xF8) == 0xF0)
      length = 4;
    return length > back ? size - back : size;
  }
  return size;
}

bool isUtf8BeyondAscii(std::string_view text) {
  bool beyond = false;
  return validUtf8(text, beyond) && beyond;
}

int openImportSource(ImportSource& source, const std::string& path) {
  closeImportSource(source);
  source = ImportSource{};
  int err = openRead(source.file, path);
  if (err) return err;
  const int64_t length = fileLength(source.file);
  if (length < 0) {
    closeFile(source.file);
    return kErrDeviceIo;
  }
  bool utf8 = false;
  err = scanFile(source, length, utf8);
  if (err) {
    closeFile(source.file);
    return err;
  }
  source.utf8 = utf8;
  source.unread = length;
  if (utf8) {
    // A byte-order mark is no text of the source.
    std::string head;
    if (length >= 3 && readString(source.file, head, 3) == kOk && head == kByteOrderMark) {
      source.unread -= 3;
    } else if ((err = seekTo(source.file, 0)) != kOk) {
      closeFile(source.file);
      return err;
    }
  }
  return kOk;
}

void openMemorySource(ImportSource& source, std::string_view bytes) {
  closeImportSource(source);
  source = ImportSource{};
  source.utf8 = isUtf8BeyondAscii(bytes);
  if (!source.utf8) {
    source.data.assign(bytes);
    return;
  }
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  source.data = utf8ToCp437(bytes);
}

void closeImportSource(ImportSource& source) { closeFile(source.file); }

int readSourceLine(ImportSource& s, std::string& line) {
  line.clear();
  bool got = false;  // some of a line (or its end) was read
  while (true) {
    const size_t end = lineEnd(s.data, s.at);
    const size_t stop = end == std::string::npos ? s.data.size() : end;
    if (stop > s.at) {
      got = true;
      if (line.size() < kMaxSourceLine)
        line.append(s.data, s.at, std::min(stop - s.at, kMaxSourceLine - line.size()));
      s.taken += stop - s.at;
      s.at = stop;
    }
    if (end != std::string::npos) {
      // A CR at the end of what was read may have its LF in the next piece.
      if (s.data[end] == '\r' && end + 1 == s.data.size()) {
        const int err = fill(s);
        if (err && err != kErrPastEnd) return err;
      }
      size_t length = 1;
      if (s.data[s.at] == '\r' && s.at + 1 < s.data.size() && s.data[s.at + 1] == '\n') length = 2;
      s.at += length;
      s.taken += length;
      return kOk;
    }
    const int err = fill(s);
    if (err == kErrPastEnd) return got ? kOk : kErrPastEnd;
    if (err) return err;
  }
}

int readSourceBytes(ImportSource& s, std::string& out, size_t count) {
  while (available(s) < count) {
    const int err = fill(s);
    if (err == kErrPastEnd) {
      out.assign(s.data, s.at, std::string::npos);
      s.taken += available(s);
      s.at = s.data.size();
      return kErrPastEnd;
    }
    if (err) return err;
  }
  out.assign(s.data, s.at, count);
  s.at += count;
  s.taken += count;
  return kOk;
}

int skipSourceBytes(ImportSource& s, uint64_t count) {
  while (count > 0) {
    if (available(s) == 0) {
      const int err = fill(s);
      if (err) return err;
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, available(s)));
    s.at += n;
    s.taken += n;
    count -= n;
  }
  return kOk;
}

}  // namespace vlr
