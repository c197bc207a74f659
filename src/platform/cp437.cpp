/*
 * Converts text between CP437 bytes and Unicode, using a table of 256 glyphs and a sorted reverse
 * table built from it. Going out, a byte indexes the glyph table and its code point is appended as
 * UTF-8. Coming in, the decoder yields one code point and a binary search finds its byte. The
 * whole-string functions repeat these steps and put a replacement where one fails, while
 * utf8ToCp437One hands the reason back as text. The reverse table is the only shared state,
 * constant once built.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace vlr {

namespace {

// The glyphs of the 256 bytes as the PC's video ROM draws them.
constexpr char16_t kGlyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct ReverseEntry {
  char32_t ch;
  uint8_t byte;
};

// Characters outside ASCII sorted by code point, for the reverse lookup,
// plus the look-alikes a keyboard or a file may send instead of the
// character the set holds.
struct ReverseTable {
  // 31 glyphs for 0x01..0x1F and 129 for 0x7F..0xFF make 160, plus the four look-alikes; a further
  // look-alike needs a larger array.
  std::array<ReverseEntry, 160 + 4> entries{};
  size_t count = 0;
  ReverseTable() {
    // Byte 0 is left out because its glyph is a space, which must map back to 0x20.
    for (int b = 1; b < 256; ++b) {
      if (b >= 0x20 && b < 0x7F) continue;
      entries[count++] = {kGlyphs[b], static_cast<uint8_t>(b)};
    }
    // The look-alikes work one way only: U+03B2 becomes 0xE1, but 0xE1 goes back out as U+00DF.
    entries[count++] = {0x03B2, 0xE1};  // Greek small beta drawn as sharp s
    entries[count++] = {0x03BC, 0xE6};  // Greek small mu for the micro sign
    entries[count++] = {0x2126, 0xEA};  // Ohm sign for capital omega
    entries[count++] = {0x2205, 0xED};  // empty set, drawn as phi on the PC
    // The binary search in unicodeToCp437 relies on this order.
    std::sort(entries.begin(), entries.begin() + count,
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.ch < b.ch; });
  }
};

const ReverseTable& reverseTable() {
  // Built on the first call; C++ guarantees one initialization even when threads race here.
  static const ReverseTable table;
  return table;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) { return kGlyphs[byte]; }

uint8_t unicodeToCp437(char32_t ch, bool& ok) {
  ok = true;
  // ASCII never reaches the table. U+0000 gives 0 with ok true, so a caller must test ok, not the
  // byte.
  if (ch < 0x80) return static_cast<uint8_t>(ch);
  const ReverseTable& t = reverseTable();
  auto end = t.entries.begin() + t.count;
  auto it = std::lower_bound(t.entries.begin(), end, ch,
                             [](const ReverseEntry& e, char32_t c) { return e.ch < c; });
  // lower_bound stops at the first entry not below ch, which may be a larger character or the end,
  // so both are checked.
  if (it != end && it->ch == ch) return it->byte;
  ok = false;
  return 0;
}

void appendUtf8(std::string& out, char32_t ch) {
  // Replaced before the length is chosen, so the output is well-formed UTF-8 for any input.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // For example, U+263A is written as E2 98 BA: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string utf8Encode(char32_t ch) {
  std::string s;
  appendUtf8(s, ch);
  return s;
}

size_t utf8DecodeOne(std::string_view text, size_t pos, char32_t& ch, bool& ok) {
  ch = 0;
  ok = false;
  if (pos >= text.size()) return 0;
  uint8_t b0 = static_cast<uint8_t>(text[pos]);
  if (b0 < 0x80) {
    ch = b0;
    ok = true;
    return 1;
  }
  size_t len;
  char32_t value;
  // The smallest value that needs this length; anything lower is an overlong form. C1 81 decodes
  // to 0x41, below 0x80, and is refused.
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, value = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, value = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, value = b0 & 0x07, minimum = 0x10000;
  } else {
    return 1;  // a continuation byte or 0xF8..0xFF cannot start a character
  }
  if (pos + len > text.size()) return 1;
  for (size_t i = 1; i < len; ++i) {
    uint8_t b = static_cast<uint8_t>(text[pos + i]);
    // Using only the lead byte lets the caller resume at the byte that broke the sequence: in E2
    // 41 the letter A survives.
    if ((b & 0xC0) != 0x80) return 1;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  ch = value;
  ok = true;
  return len;
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // Only an estimate, as a glyph takes one to three bytes; the string grows if needed.
  out.reserve(cp437.size() * 2);
  // Control bytes turn into glyphs too: a line feed (0x0A) comes out as U+25D9, not as a line
  // break.
  for (char c : cp437) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  // Each output byte uses up at least one input byte, so this is enough room.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    // ASCII stands for itself: whole runs of it are copied at once.
    size_t ascii = pos;
    while (ascii < utf8.size() && static_cast<uint8_t>(utf8[ascii]) < 0x80) ++ascii;
    if (ascii > pos) {
      out.append(utf8.substr(pos, ascii - pos));
      pos = ascii;
      continue;
    }
    char32_t ch;
    bool ok;
    // pos is inside the text here, so at least one byte is used and the loop advances. A cut-off
    // E2 98 yields two replacements, one per byte.
    pos += utf8DecodeOne(utf8, pos, ch, ok);
    if (!ok) {
      out += replacement;
      continue;
    }
    uint8_t b = unicodeToCp437(ch, ok);
    out += ok ? static_cast<char>(b) : replacement;
  }
  return out;
}

// The returned views point into text, whose characters must outlive them.
std::vector<std::string_view> sourceLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    // For "a\n" this sets pos to 2, the size, so no empty line follows.
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    // Removes one CR at most, also from a last line that has no LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

size_t utf8ToCp437One(std::string_view text, size_t pos, uint8_t& byte, std::string& why) {
  why.clear();
  byte = 0;
  char32_t ch = 0;
  bool ok = false;
  const size_t used = utf8DecodeOne(text, pos, ch, ok);
  // At the end why stays empty, so only the returned 0 tells the caller to stop.
  if (used == 0) return 0;
  if (!ok) {
    why = "the text is not valid UTF-8";
    return used;
  }
  byte = unicodeToCp437(ch, ok);
  if (!ok) {
    // The longest code, U+10FFFF, takes 8 characters and the terminator.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    why = std::string("character ") + code + " is not in the PC character set";
  }
  return used;
}

}  // namespace vlr
