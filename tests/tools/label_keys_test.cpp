// Keys taken from label lines: the four modes over a blank-padded line, and
// line L of packed label text.
#include <gtest/gtest.h>

#include <string>

#include "tools/label_keys.h"

namespace vlr {
namespace {

// Takes the key of text padded with blanks to width. The key starts out as '#' characters, so a
// position that takeKey fails to write shows up in the comparison.
std::string keyOf(const std::string& text, int mode, int column = 1, bool upper = false, int width = 12) {
  std::string line = text;
  line.resize(static_cast<size_t>(width), ' ');
  std::string key(static_cast<size_t>(width), '#');
  takeKey(line.data(), width, mode, column, upper, key.data());
  return key;
}

std::string padded(const std::string& s, int width = 12) {
  std::string p = s;
  p.resize(static_cast<size_t>(width), ' ');
  return p;
}

struct KeyCase {
  const char* line;
  int mode;
  int column;
  bool upper;
  const char* key;
};

TEST(LabelKeys, ModesTakeTheirPartOfTheLine) {
  // Columns count from 1. Column 40 of a 20-wide line falls back to column 20, a blank here, and
  // column 0 is taken as 1, giving the whole text.
  const KeyCase cases[] = {
      {"Mary Ann Jones", kKeyLastWord, 1, false, "Jones"},
      {"Smith", kKeyLastWord, 1, false, "Smith"},
      {"  Jones Mary", kKeyFirstWord, 1, false, "Jones"},
      {"1234ABCD", kKeyFromColumn, 5, false, "ABCD"},
      {"  Jones Mary", kKeyWholeLine, 1, false, "  Jones Mary"},
      {"", kKeyFirstWord, 1, false, ""},      // a blank line: a key of blanks
      {"", kKeyLastWord, 1, false, ""},
      {"   Jones", kKeyLastWord, 1, false, "Jones"},
      {"Smith   ", kKeyFirstWord, 1, false, "Smith"},
      {"abc Zebra", kKeyWholeLine, 1, true, "ABC ZEBRA"},
      {"1234ABCD", kKeyFromColumn, 40, false, ""},  // past the line: its last column, a blank
      {"1234ABCD", kKeyFromColumn, 0, false, "1234ABCD"},
      {"Ann-Marie O'Neil", kKeyLastWord, 1, false, "O'Neil"},
  };
  for (const KeyCase& c : cases) {
    // Wider than the default of 12 because "Ann-Marie O'Neil" has 16 characters and would lose its
    // end.
    const int width = 20;
    const std::string line = c.line;
    EXPECT_EQ(keyOf(line, c.mode, c.column, c.upper, width), padded(c.key, width))
        << "line \"" << c.line << "\" mode " << c.mode;
  }
}

TEST(LabelKeys, ZeroBytesBeforeTheFirstWordArePassedOver) {
  // The length must be given: without it the text would end at the first zero byte and be empty.
  // Two zeros, a blank and "Lee" make 6.
  std::string line("\0\0 Lee", 6);
  line.resize(12, ' ');
  std::string key(12, '#');
  takeKey(line.data(), 12, kKeyFirstWord, 1, false, key.data());
  EXPECT_EQ(key, padded("Lee"));
}

TEST(LabelKeys, PackedLinesAreCutAtTheirCarriageReturn) {
  std::string packed = std::string("Alpha\r\n\r\nCharlie Delta Echo\r\n", 30);
  packed.resize(32, '\0');
  struct {
    int line;
    const char* want;
  } cases[] = {{1, "Alpha"}, {2, ""}, {3, "Charlie Delt"}, {4, ""}, {9, ""}, {0, ""}};
  for (const auto& c : cases) {
    std::string out(12, '#');
    packedLine(packed, c.line, 12, out.data());
    EXPECT_EQ(out, padded(c.want)) << "line " << c.line;
  }
  std::string out(12, '#');
  packedLine("", 1, 12, out.data());  // an empty label
  EXPECT_EQ(out, padded(""));
  // Without a carriage return the line runs to the end of the text and is padded from there.
  packedLine("No line end", 1, 12, out.data());
  EXPECT_EQ(out, padded("No line end"));
}

}  // namespace
}  // namespace vlr
