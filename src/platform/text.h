// Small helpers on the program's text (code page 437 bytes): upper-casing of
// the ASCII letters (the only letters DOS upper-cases in names and
// keywords), comparisons without regard to case, trimming of blanks, padded
// fields and the number and time texts the screens and printouts show.
#pragma once
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace vlr {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string upperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = upperAscii(c);
  return s;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

// Position of the first occurrence of an upper-case keyword in text at or
// after from, letters compared without regard to case; npos when none.
inline size_t findIgnoringCase(std::string_view text, std::string_view keyword, size_t from = 0) {
  if (keyword.empty() || text.size() < keyword.size()) return std::string_view::npos;
  for (size_t i = from; i + keyword.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < keyword.size() && upperAscii(text[i + k]) == keyword[k]) ++k;
    if (k == keyword.size()) return i;
  }
  return std::string_view::npos;
}

// Length of text without its trailing blanks.
inline size_t trimmedLength(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return end;
}

inline std::string rightTrim(std::string_view text) { return std::string(text.substr(0, trimmedLength(text))); }

// text without its leading and trailing blanks ("" when it is all blanks).
inline std::string trimBothEnds(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : rightTrim(text.substr(first));
}

// A fixed-width, blank-padded text field: cut or padded to exactly width bytes.
inline std::string padField(std::string_view text, size_t width, char pad = ' ') {
  std::string field(text.substr(0, width));
  field.resize(width, pad);
  return field;
}

// A path as a message shows it: a long one by its end, which names the file.
inline std::string shortenedPath(std::string_view path, size_t width = 60) {
  if (path.size() <= width || width < 4) return std::string(path);
  return "..." + std::string(path.substr(path.size() - (width - 3)));
}

// The last two digits of n (0 for a negative n), padded with fill: " 7"
// for a line number on screen, "07" in a date.
inline std::string twoDigits(int n, char fill = ' ') {
  const int v = n < 0 ? 0 : n % 100;
  std::string s(2, fill);
  if (v >= 10) s[0] = static_cast<char>('0' + v / 10);
  s[1] = static_cast<char>('0' + v % 10);
  return s;
}

// "HH:MM:SS" of a time of day.
inline std::string timeText(const std::tm& t) {
  return twoDigits(t.tm_hour, '0') + ":" + twoDigits(t.tm_min, '0') + ":" + twoDigits(t.tm_sec, '0');
}

}  // namespace vlr
