/*
 * Keeps the numbered texts of the programs in one packed block and turns them into plain strings
 * on request. Loading checks the header and, if asked, the checksum, then install copies the block
 * into the shared overlay and notes where each record starts; getText expands one record per call,
 * so an overlay must be installed first. The other direction parses a UTF-8 source into texts, and
 * buildOverlayImage packs texts into a file image. Packing, expanding and splitting must agree on
 * the lead bytes, and a text's number is its record's position counted from 1.
 */
#include "texts/text_overlay.h"

#include <cstdio>
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

// The record tables hold offsets into block, so the three change together, in install or by a full
// reset.
TextOverlay overlay;

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;
// The next byte is taken as it stands, which lets bytes from 0x80 up appear in a text.
constexpr uint8_t kEscape = 0xFC;
// Followed by a count and the byte to repeat: 0xFD 5 '-' is "-----".
constexpr uint8_t kRun = 0xFD;
// Read exactly like kRun; compressText writes only kRun.
constexpr uint8_t kRunAlt = 0xFE;
// Followed by a count of blanks: 0xFF 10 is ten blanks in two bytes.
constexpr uint8_t kSpaces = 0xFF;
// The header counts the block in 16-bit words, so 65535 words is the limit.
constexpr size_t kMaxBlockBytes = 2 * 65535;

// The header text is not read by the programs; it makes the file say what it
// is when someone types it at a prompt.
constexpr std::string_view kHeaderText = "Tallowbrindle IV text overlay";

// char may be signed; without the cast, bytes from 0x80 up could compare as negative and miss the
// lead byte tests.
uint8_t byteAt(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// Bytes one stored unit takes, starting with its lead byte.
size_t unitLength(uint8_t lead) {
  if (lead == kRun || lead == kRunAlt) return 3;
  if (lead == kEscape || lead == kSpaces) return 2;
  return 1;
}

// A space followed by c fits one byte when 0x80 | c is not one of the lead
// bytes 0xFC..0xFF.
bool pairsWithSpace(uint8_t c) { return c <= 0x7B; }

// A run count of 13 would look like a record end to a reader that only looks
// for CR, so such a run is cut one short.
size_t runCount(size_t available) {
  // The count is stored in one byte. The caller packs what is left in its next round: a run of 300
  // becomes 255 and 45, a run of 13 becomes 12 and a single byte.
  size_t k = available > 255 ? 255 : available;
  return k == kCR ? kCR - 1 : k;
}

void install(std::string_view block) {
  overlay.block.assign(block);
  overlay.recordStart.clear();
  overlay.recordLength.clear();
  // Splits the copy in overlay.block, not the argument, which may view a buffer that is gone after
  // the call.
  for (const StoredRecord& r : splitStoredRecords(overlay.block)) {
    overlay.recordStart.push_back(r.start);
    overlay.recordLength.push_back(r.length);
  }
  overlay.loaded = true;
}

std::string loadMessage(int result, const std::string& name) {
  // The line goes to the terminal: the name as the system spells it.
  std::string path;
  // When the name cannot be converted, it is shown unchanged rather than not at all.
  if (!nameToDisk(name, path)) path = name;
  if (result == kOverlayModified) return "Unable to run program.  " + path + " has been modified.";
  return "Error Loading " + path;
}

[[noreturn]] void failStart(const std::string& message) {
  std::fputs(message.c_str(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Valid only for characters that passed isHexDigit; anything else gives a meaningless number.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Two digits at all times, as the source parser reads exactly two after \x: 31 becomes \x1F.
std::string hexByte(uint8_t b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "\\x";
  s += digits[b >> 4];
  s += digits[b & 15];
  return s;
}

}  // namespace

void resetTextOverlay() { overlay = TextOverlay{}; }

// ---------------------------------------------------------------- stored form

std::string expandStoredText(std::string_view stored) {
  // Fixed result buffer: a damaged record cannot make a lookup grow without
  // bound.
  char buffer[kMaxTextLength];
  size_t used = 0;
  auto put = [&](char c, size_t count) {
    // used never exceeds the limit, so the subtraction cannot wrap; a count that does not fit is
    // cut to the room left.
    if (count > kMaxTextLength - used) count = kMaxTextLength - used;
    for (size_t k = 0; k < count; ++k) buffer[used++] = c;
  };
  size_t n = stored.size();
  for (size_t i = 0; i < n && used < kMaxTextLength;) {
    uint8_t b = byteAt(stored, i);
    size_t len = unitLength(b);
    if (i + len > n) break;  // an escape cut off by the end of the record
    if (b < 0x80) {
      put(static_cast<char>(b), 1);
    } else if (b < kEscape) {
      // Bytes 0x80 to 0xFB hold a blank and a character in one: 0xE1 gives a blank and 'a' (0x61).
      put(' ', 1);
      put(static_cast<char>(b & 0x7F), 1);
    } else if (b == kEscape) {
      put(stored[i + 1], 1);
    } else if (b == kSpaces) {
      put(' ', byteAt(stored, i + 1));
    } else {
      put(stored[i + 2], byteAt(stored, i + 1));
    }
    i += len;
  }
  return std::string(buffer, used);
}

std::string compressText(std::string_view text) {
  std::string out;
  size_t n = text.size();
  size_t i = 0;
  auto emit = [&](uint8_t b) { out.push_back(static_cast<char>(b)); };
  while (i < n) {
    uint8_t c = byteAt(text, i);
    size_t run = 1;
    while (i + run < n && byteAt(text, i + run) == c) ++run;
    if (c == ' ') {
      // Pairing pays for one or two blanks: two blanks and 'a' become ' ' 0xE1, two bytes, where a
      // blank run and the letter take three. From three blanks on the run is no longer and is used
      // instead.
      if (run <= 2 && i + run < n && pairsWithSpace(byteAt(text, i + run))) {
        if (run == 2) emit(' ');
        emit(static_cast<uint8_t>(0x80 | byteAt(text, i + run)));
        i += run + 1;
      } else if (run == 1) {
        emit(' ');
        i += 1;
      } else {
        size_t k = runCount(run);
        emit(kSpaces);
        emit(static_cast<uint8_t>(k));
        i += k;
      }
      continue;
    }
    if (c == kCR) {  // never part of a run: the pair 0xFC 13 is the one stored CR
      emit(kEscape);
      emit(kCR);
      i += 1;
      continue;
    }
    bool escaped = c >= 0x80;
    // A run unit costs three bytes. Bytes from 0x80 up cost two each when escaped, so two of them
    // already gain; plain bytes cost one each and gain only from four on.
    if ((escaped && run >= 2) || run >= 4) {
      size_t k = runCount(run);
      emit(kRun);
      emit(static_cast<uint8_t>(k));
      emit(c);
      i += k;
      continue;
    }
    if (escaped) emit(kEscape);
    emit(c);
    i += 1;
  }
  return out;
}

// Splits at each CR and skips one LF after it. An empty record between two line ends is kept,
// since dropping it would renumber the texts behind it. A line end that closes the block adds no
// record: "A" CR LF "B" CR gives two.
std::vector<StoredRecord> splitStoredRecords(std::string_view block) {
  std::vector<StoredRecord> records;
  size_t n = block.size();
  if (n == 0) return records;
  size_t pos = 0;
  for (;;) {
    size_t i = pos;
    // Operands of escapes are stepped over: the 13 of the CR escape (and a
    // run count) is text, not a record end.
    while (i < n && byteAt(block, i) != kCR) i += unitLength(byteAt(block, i));
    // A cut-off escape at the end can carry i past n; the record then ends with the block.
    size_t end = i < n ? i : n;
    records.push_back({static_cast<uint32_t>(pos), static_cast<uint32_t>(end - pos)});
    if (i >= n) break;
    pos = i + 1;
    // Only one LF belongs to the line end, so a text that itself begins with LF keeps it.
    if (pos < n && byteAt(block, pos) == kLF) ++pos;
    if (pos >= n) break;
  }
  return records;
}

// XOR over the 16-bit words: 0x1234 and 0x00FF give 0x12CB. A last odd byte would be left out, but
// built blocks have an even length.
uint16_t overlayChecksum(std::string_view block) {
  uint16_t sum = 0;
  for (size_t i = 0; i + 1 < block.size(); i += 2) sum ^= getU16(block, i);
  return sum;
}

bool buildOverlayImage(const std::vector<std::string>& texts, std::string& image,
                       std::string& error) {
  // Empty texts at the end need no record, as getText returns "" past the last one. Those in
  // between stay as bare line ends to hold their numbers.
  size_t last = texts.size();
  while (last > 0 && texts[last - 1].empty()) --last;
  std::string block;
  for (size_t k = 0; k < last; ++k) {
    if (texts[k].size() > kMaxTextLength) {
      error = "text " + std::to_string(k + 1) + " is longer than " +
              std::to_string(kMaxTextLength) + " characters";
      return false;
    }
    if (k > 0) {
      block.push_back(static_cast<char>(kCR));
      block.push_back(static_cast<char>(kLF));
    }
    block += compressText(texts[k]);
  }
  // The block is counted in words; a CR as the pad byte ends the last record
  // so the pad never shows up in its text.
  if (block.size() % 2) block.push_back(static_cast<char>(kCR));
  if (block.size() > kMaxBlockBytes) {
    error = "the texts need " + std::to_string(block.size()) + " bytes, more than the " +
            std::to_string(kMaxBlockBytes) + " a text overlay can hold";
    return false;
  }
  // 38 characters and the three that follow make 41 bytes, so the four words lie at offsets 41,
  // 43, 45 and 47, where the readers below expect the tag, the word count and the checksum. Byte
  // 0x1A ends the listing when the file is typed under DOS.
  std::string header = padField(kHeaderText, 38);
  header += "\r\n\x1a";
  appendI16(header, kOverlayFormatTag);
  appendI16(header, static_cast<int>(block.size() / 2));
  appendI16(header, 0);
  appendI16(header, overlayChecksum(block));
  // image is set only here, so a failed build leaves the caller's value alone.
  image = header + block;
  return true;
}

namespace {

// The text block of a file image: "" with the block, or what is wrong with
// the header (a short header, a wrong format tag or a short block).
std::string findTextBlock(std::string_view image, std::string_view& block) {
  // Comes first because the reads below need a whole header. The block found is a view into image
  // and is valid only as long as those bytes are; extra bytes after it are ignored.
  if (image.size() < kOverlayHeaderSize) return "the file is too short for a text overlay header";
  if (getU16(image, 41) != kOverlayFormatTag)
    return "the format tag is " + std::to_string(getU16(image, 41)) + ", not 40";
  size_t words = getU16(image, 43);
  if (image.size() < kOverlayHeaderSize + 2 * words) return "the text block is shorter than its word count says";
  block = image.substr(kOverlayHeaderSize, 2 * words);
  return "";
}

bool checksumMatches(std::string_view image, std::string_view block) {
  return overlayChecksum(block) == getU16(image, 47);
}

}  // namespace

bool overlayTexts(std::string_view image, std::vector<std::string>& texts, std::string& error,
                  bool* checksumOk) {
  texts.clear();
  std::string_view block;
  if (std::string why = findTextBlock(image, block); !why.empty()) {
    error = std::move(why);
    return false;
  }
  // A wrong checksum is only reported, not treated as a failure, so the texts can still be read
  // out.
  if (checksumOk) *checksumOk = checksumMatches(image, block);
  for (const StoredRecord& r : splitStoredRecords(block))
    texts.push_back(expandStoredText(block.substr(r.start, r.length)));
  return true;
}

// ---------------------------------------------------------------- loading

int setTextOverlayImage(std::string_view fileBytes, bool verifyChecksum) {
  // Nothing is installed until all checks have passed; after a failure the overlay held before
  // stays in use.
  std::string_view block;
  if (!findTextBlock(fileBytes, block).empty()) return kOverlayBadFormat;
  if (verifyChecksum && !checksumMatches(fileBytes, block)) return kOverlayModified;
  install(block);
  return kOverlayLoaded;
}

int loadTextOverlayFrom(const std::string& path, bool verifyChecksum, std::string& message) {
  message.clear();
  std::string bytes;
  int result = kOverlayLoaded;
  // A file that is absent and one that cannot be read give the same result. loadMessage words
  // both, like a bad format, as an error in loading; only a checksum mismatch gets its own
  // message.
  if (!fileExists(path) || readWholeFile(path, bytes) != kOk)
    result = kOverlayMissing;
  else
    result = setTextOverlayImage(bytes, verifyChecksum);
  if (result != kOverlayLoaded) message = loadMessage(result, path);
  return result;
}

std::string programOverlayPath() { return resolvePath(joinPath(programDirectory(), kOverlayFileName)); }

namespace {

void loadProgramOverlay(bool verifyChecksum) {
  std::string message;
  if (loadTextOverlayFrom(programOverlayPath(), verifyChecksum, message) != kOverlayLoaded) failStart(message);
}

}  // namespace

void loadTextOverlay() { loadProgramOverlay(true); }

// Leaves out only the checksum; the size and format tag are still checked.
void loadTextOverlayForPrinterProgram() { loadProgramOverlay(false); }

// ---------------------------------------------------------------- lookup

std::string getText(int n) {
  // Also covers an overlay that is not loaded: there are no records then, so each number gives "".
  if (n <= 0 || static_cast<size_t>(n) > overlay.recordStart.size()) return "";
  std::string_view block = overlay.block;
  return expandStoredText(block.substr(overlay.recordStart[n - 1], overlay.recordLength[n - 1]));
}

std::string getTextWith(int n, std::string_view value) {
  std::string text = getText(n);
  size_t at = text.find("&&");
  // Without "&&" in the text the value is not shown. A "&&" inside value stays, since the result
  // is not searched again.
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

int textCount() { return static_cast<int>(overlay.recordStart.size()); }

// ---------------------------------------------------------------- source form

bool parseOverlaySource(std::string_view source, std::string_view fileName,
                        std::map<int, std::string>& texts, std::string& error) {
  // Starts below the smallest valid number; as numbers must rise, a repeated number is refused
  // too.
  int previous = 0;
  return forEachSourceLine(source, fileName, error, [&](std::string_view line, auto& fail) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
    if (line[0] == '#') return true;
    size_t digits = 0;
    long number = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
      // Stops adding digits once past 99999, so a very long number cannot overflow and still fails
      // the range check below.
      if (number <= 99999) number = number * 10 + (line[digits] - '0');
      ++digits;
    }
    if (digits == 0) return fail("a line must start with a text number (or # for a comment)");
    if (number < 1 || number > 32767) return fail("text numbers run from 1 to 32767");
    if (number <= previous)
      return fail("text " + std::to_string(number) + " comes after text " +
                  std::to_string(previous) + "; numbers must ascend");
    previous = static_cast<int>(number);
    std::string_view raw;
    // A number alone on its line is an empty text, just like a number followed by "".
    if (digits < line.size()) {
      if (line[digits] != ' ') return fail("one blank must separate the number from the text");
      raw = line.substr(digits + 1);
      if (raw.empty()) return fail("blank at the end of the line; write an empty text as \"\"");
    }
    // Only the outer pair is taken off, and a single quote mark is ordinary text. A text that
    // itself begins and ends with quotes needs a second pair around it.
    bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
    if (quoted) {
      raw = raw.substr(1, raw.size() - 2);
    } else if (!raw.empty() && (raw.front() == ' ' || raw.back() == ' ')) {
      return fail("a text with blanks at its start or end must be written in double quotes");
    }
    std::string text;
    for (size_t i = 0; i < raw.size();) {
      uint8_t b = byteAt(raw, i);
      if (b == '\\') {
        char e = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (e == '\\') {
          text += '\\';
          i += 2;
        } else if (e == 'r') {
          text += '\r';
          i += 2;
        } else if (e == 'x' && i + 3 < raw.size() && isHexDigit(raw[i + 2]) &&
                   isHexDigit(raw[i + 3])) {
          text += static_cast<char>(hexValue(raw[i + 2]) * 16 + hexValue(raw[i + 3]));
          i += 4;
        } else {
          return fail("unknown escape; use \\\\, \\r or \\xNN");
        }
      } else if (b < 0x20 || b == 0x7F) {
        return fail("control character in the text; write it as \\xNN");
      } else if (b < 0x80) {
        text += static_cast<char>(b);
        ++i;
      } else {
        uint8_t pc = 0;
        std::string why;
        // Steps over all bytes of the UTF-8 character, which becomes a single CP437 byte.
        i += utf8ToCp437One(raw, i, pc, why);
        if (!why.empty()) return fail(why);
        text += static_cast<char>(pc);
      }
    }
    // Measured after decoding: \x41 counts as one character, not four.
    if (text.size() > kMaxTextLength)
      return fail("the text is longer than " + std::to_string(kMaxTextLength) + " characters");
    // Texts of earlier lines are already in the map when a later line fails.
    texts[static_cast<int>(number)] = std::move(text);
    return true;
  });
}

// Writes a line that parseOverlaySource reads back as the same text, so the escapes and the
// quoting rule here must change together with the parser.
std::string formatOverlaySourceLine(int number, std::string_view text) {
  std::string line = std::to_string(number);
  if (text.empty()) return line;
  std::string body;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t b = byteAt(text, i);
    if (b == '\\') {
      body += "\\\\";
    } else if (b == kCR) {
      body += "\\r";
    } else if (b < 0x20 || b == 0x7F || b == 0xFF) {
      body += hexByte(b);  // invisible in an editor: 0xFF is the no-break space
    } else if (b < 0x80) {
      body += static_cast<char>(b);
    } else {
      char32_t ch = cp437ToUnicode(b);
      bool ok = false;
      // The character is written only if it converts back to the same byte; otherwise \xNN keeps
      // the byte exact. ok is set by the call, so it has to be tested after it.
      if (unicodeToCp437(ch, ok) == b && ok)
        appendUtf8(body, ch);
      else
        body += hexByte(b);
    }
  }
  // The parser refuses bare blanks at either end and would strip a text's own pair of quotes; an
  // added pair prevents both. front and back are valid because empty texts returned above.
  bool quote = text.front() == ' ' || text.back() == ' ' ||
               (text.size() >= 2 && text.front() == '"' && text.back() == '"');
  line += ' ';
  if (quote) line += '"';
  line += body;
  if (quote) line += '"';
  return line;
}

std::string formatOverlaySource(const std::vector<std::string>& texts) {
  std::string out;
  for (size_t k = 0; k < texts.size(); ++k) {
    // Left out without loss: the numbers still ascend, and a missing number reads as an empty
    // text.
    if (texts[k].empty()) continue;
    out += formatOverlaySourceLine(static_cast<int>(k + 1), texts[k]);
    out += '\n';
  }
  return out;
}

}  // namespace vlr
