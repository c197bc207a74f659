// Sort and search keys: the part of one label line that labels are ordered
// or compared by. A key is taken from the line by one of four modes and held
// left-aligned and blank padded in a buffer of lineWidth bytes, so two keys
// compare byte by byte (unsigned) over the same width.
//
// The functions work on caller-owned buffers of `width` bytes: the sort and
// the search take thousands of keys and allocate nothing per label.
#pragma once
#include <cstdint>
#include <string_view>

namespace vlr {

enum KeyMode : int16_t {
  kKeyWholeLine = 0,
  kKeyFirstWord = 1,  // without leading blanks (and zero bytes), up to the first blank
  kKeyLastWord = 2,   // without trailing blanks, behind the last blank
  kKeyFromColumn = 3, // from the key column to the end of the line
};

// Line `line` (1-based) of packed label text into out: the bytes up to its
// CR (a zero byte, the padding of the packed text, also ends it), cut or
// blank padded to width. A line the text does not have is blank.
void packedLine(std::string_view packed, int line, int width, char* out);

// The key of a line of width bytes by mode (column 1..width for the mode
// from column) into key, left-aligned and blank padded to width. With
// upperCase, a..z become A..Z.
void takeKey(const char* line, int width, int mode, int column, bool upperCase, char* key);

// a..z to A..Z over n bytes, in place.
void upperCaseBytes(char* bytes, int n);

}  // namespace vlr
