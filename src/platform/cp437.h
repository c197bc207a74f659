// Code page 437, the PC's character set, and its mapping to Unicode. The
// program keeps text as CP437 bytes; only screen output and keyboard input
// (and features that read or write UTF-8 on purpose) convert.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

// The glyph a PC shows for the byte: 0x01..0x1F and 0x7F are the graphic
// symbols of the video ROM (smileys, card suits, arrows, the house). 0x00 is
// shown as a blank (U+0020), 0xFF is the no-break space (U+00A0).
char32_t cp437ToUnicode(uint8_t byte);

// The CP437 byte for a Unicode character; ok is false (and 0 returned) when
// the character set has no such character. U+0000..U+007F map to themselves,
// so control characters stay control characters; the graphic symbols of
// 0x01..0x1F and 0x7F map back to their bytes. A few look-alikes are accepted
// as well (Greek small beta for sharp s, micro sign variants, the Ohm sign).
uint8_t unicodeToCp437(char32_t ch, bool& ok);

// UTF-8. appendUtf8 writes one character (invalid code points and surrogates
// become U+FFFD). utf8DecodeOne reads one character at pos: it returns the
// number of bytes it used (at least 1 unless pos is at the end, then 0) and
// sets ok to false for a malformed sequence (overlong, surrogate, beyond
// U+10FFFF, truncated or a stray continuation byte), in which case exactly
// one byte is used.
void appendUtf8(std::string& out, char32_t ch);
std::string utf8Encode(char32_t ch);
size_t utf8DecodeOne(std::string_view text, size_t pos, char32_t& ch, bool& ok);

// Whole strings: CP437 bytes to UTF-8 (every byte as its glyph), and UTF-8
// to CP437 (characters the set lacks and malformed bytes become
// replacement).
std::string cp437ToUtf8(std::string_view cp437);
std::string utf8ToCp437(std::string_view utf8, char replacement = '?');

// The lines of a UTF-8 source file: a byte-order mark at the start is
// dropped, lines end at LF, and a CR before the LF is not part of the line.
// A final LF ends the last line (it starts no empty one).
std::vector<std::string_view> sourceLines(std::string_view text);

// Hands each line of a source file (sourceLines) to take(line, fail) until
// take returns false. fail(why) sets error to "fileName:N: why", N the
// line's number, and returns false, so that take can end with
// "return fail(...)". True when take took every line.
template <typename Take>
bool forEachSourceLine(std::string_view source, std::string_view fileName, std::string& error, Take take) {
  const std::vector<std::string_view> lines = sourceLines(source);
  for (size_t k = 0; k < lines.size(); ++k) {
    auto fail = [&](const std::string& why) {
      error = std::string(fileName) + ":" + std::to_string(k + 1) + ": " + why;
      return false;
    };
    if (!take(lines[k], fail)) return false;
  }
  return true;
}

// One UTF-8 character at pos as its CP437 byte, for the readers of source
// files, which refuse what the character set lacks. Returns the bytes used
// (0 at the end); why is "" or says what is wrong ("the text is not valid
// UTF-8", "character U+2603 is not in the PC character set").
size_t utf8ToCp437One(std::string_view text, size_t pos, uint8_t& byte, std::string& why);

}  // namespace vlr
