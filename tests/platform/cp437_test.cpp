#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace vlr {
namespace {

TEST(Cp437, GlyphsOfSelectedBytes) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '},     {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'},
      {0x0D, U'\u266A'}, {0x10, U'\u25BA'}, {0x14, U'\u00B6'}, {0x15, U'\u00A7'}, {0x1B, U'\u2190'},
      {0x1C, U'\u221F'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},
      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9E, U'\u20A7'}, {0x9F, U'\u0192'},
      {0xA9, U'\u2310'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xC4, U'\u2500'},
      {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xD9, U'\u2518'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'},
      {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xEE, U'\u03B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'},
      {0xFC, U'\u207F'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
}

// Every byte but 0 (shown as a blank) has its own glyph, and the glyph maps
// back to the byte; control characters 1..31 map to themselves as well.
TEST(Cp437, RoundTripOfAllBytes) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t u = cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(u).second) << "glyph of byte " << b << " used twice";
    bool ok = false;
    EXPECT_EQ(unicodeToCp437(u, ok), b);
    EXPECT_TRUE(ok);
  }
  for (char32_t c = 0; c < 0x80; ++c) {
    bool ok = false;
    EXPECT_EQ(unicodeToCp437(c, ok), c);
    EXPECT_TRUE(ok);
  }
}

TEST(Cp437, CharactersOutsideTheSet) {
  struct Case {
    char32_t ch;
    bool ok;
    uint8_t byte;
  };
  const Case cases[] = {
      {U'\u20AC', false, 0},  // euro sign
      {U'\u0080', false, 0},  // a C1 control
      {U'\u00C0', false, 0},  // A grave
      {U'\u4E2D', false, 0},
      {U'\U0001F600', false, 0},
      {U'\u03B2', true, 0xE1},  // look-alikes the PC draws with one glyph
      {U'\u03BC', true, 0xE6},
      {U'\u2126', true, 0xEA},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(unicodeToCp437(c.ch, ok), c.byte) << std::hex << uint32_t(c.ch);
    EXPECT_EQ(ok, c.ok) << std::hex << uint32_t(c.ch);
  }
}

TEST(Utf8, EncodeAndDecodeBoundaries) {
  struct Case {
    char32_t ch;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8Encode(c.ch), c.bytes);
    char32_t out = 0;
    bool ok = false;
    EXPECT_EQ(utf8DecodeOne(c.bytes, 0, out, ok), c.bytes.size());
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, c.ch);
  }
  EXPECT_EQ(utf8Encode(0xD800), "\xEF\xBF\xBD");    // a surrogate is no character
  EXPECT_EQ(utf8Encode(0x110000), "\xEF\xBF\xBD");  // nor is anything past U+10FFFF
}

TEST(Utf8, MalformedInputUsesOneByte) {
  const std::string cases[] = {
      "\x80",              // stray continuation byte
      "\xC3",              // truncated
      "\xE2\x94",          // truncated
      "\xC3\x41",          // continuation missing
      "\xC0\xAF",          // overlong
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
  };
  for (const std::string& s : cases) {
    char32_t out = 1;
    bool ok = true;
    EXPECT_EQ(utf8DecodeOne(s, 0, out, ok), 1u) << s;
    EXPECT_FALSE(ok) << s;
  }
  char32_t out;
  bool ok;
  EXPECT_EQ(utf8DecodeOne("", 0, out, ok), 0u);
}

TEST(Cp437, WholeStrings) {
  EXPECT_EQ(cp437ToUtf8(std::string("\xC9\xCD\xBB a\x82\x00", 7)), "\u2554\u2550\u2557 a\u00E9 ");
  EXPECT_EQ(utf8ToCp437("\u2554\u2550\u2557 caf\u00E9 \u20AC \xFF!"), "\xC9\xCD\xBB caf\x82 ? ?!");
  EXPECT_EQ(utf8ToCp437("\u20AC", '_'), "_");
  // The whole set survives the trip there and back, but for byte 0.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

}  // namespace
}  // namespace vlr
