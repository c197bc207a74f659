/*
 * Turns a date into label text by replacing the keywords of a pattern one after another. The day
 * and month names sit in the shared dateNames, which loadDateNames or loadDateNamesFrom has to
 * fill beforehand; until 19 names are in, formatDate ignores the pattern and returns the numeric
 * form. formattedDate takes the clock and the configured pattern and hands both to formatDate,
 * which gets the day's name through weekdayOf.
 */
#include "labels/date_format.h"

#include <cstdio>

#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"
#include "platform/text.h"

namespace vlr {

DateNames dateNames;

void resetDateNames() { dateNames = DateNames{}; }

void loadDateNames() { loadDateNamesFrom(programDirectory() + kDateNamesFile); }

void loadDateNamesFrom(const std::string& path) {
  // Cleared before the file is looked for, so a missing or unreadable file leaves formatDate on
  // its numeric form even if names had been loaded earlier.
  dateNames.loaded = false;
  if (!fileExists(path)) return;
  std::string text;
  if (readWholeFile(path, text) != 0) return;
  parseDateNames(text, dateNames);
}

void parseDateNames(std::string_view text, DateNames& names) {
  // Text lines end in CR LF (a bare LF or CR ends one too); Ctrl-Z ends the
  // file. Each whole line is one name.
  names.loaded = false;
  int read = 0;
  size_t pos = 0;
  while (read < 19 && pos < text.size() && text[pos] != 26) {
    size_t end = text.find_first_of("\r\n\x1a", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string name(text.substr(pos, end - pos));
    if (read < 7) {
      names.dayNames[read] = name;
    } else {
      names.monthNames[read - 7] = name;
    }
    ++read;
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  names.loaded = read == 19;
}

int weekdayOf(int year, int month, int day) {
  // Days since 1 March of year 0 of the proleptic Gregorian calendar.
  int y = month <= 2 ? year - 1 : year;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  // Months count from March (March 0, February 11), which puts the leap day at the end of the
  // counted year. 1 January 2000 becomes year 1999, month 10, day 306, then 730425 days in total,
  // and 7 for Saturday.
  int mp = (month + 9) % 12;
  int doy = (153 * mp + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = static_cast<long>(era) * 146097 + doe;  // 0 = 1 March 0000, a Wednesday
  return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

namespace {

// Replaces the first case-insensitive occurrence of keyword.
void replaceFirst(std::string& text, std::string_view keyword, const std::string& value) {
  const size_t at = findIgnoringCase(text, keyword);
  if (at != std::string_view::npos) text.replace(at, keyword.size(), value);
}


}  // namespace

std::string formatDate(const std::tm& d, std::string_view pattern) {
  const int year = d.tm_year + 1900, month = d.tm_mon + 1, day = d.tm_mday;
  char raw[32];
  std::snprintf(raw, sizeof raw, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
  if (!dateNames.loaded) return raw;
  std::string text = rightTrim(pattern);
  std::string yyyy = std::string(raw + 6, 4);
  replaceFirst(text, "DAY", dateNames.dayNames[weekdayOf(year, month, day) - 1]);
  replaceFirst(text, "DD", twoDigits(day, '0'));
  replaceFirst(text, "MONTH", month >= 1 && month <= 12 ? dateNames.monthNames[month - 1] : std::string());
  replaceFirst(text, "MM", twoDigits(month, '0'));
  // YYYY goes before YY, which would otherwise match its first two letters.
  replaceFirst(text, "YYYY", yyyy);
  replaceFirst(text, "YY", yyyy.substr(2));
  return text;
}

std::string formattedDate() { return formatDate(localNow(), config.dateFormat); }

std::string formattedTime() { return timeText(localNow()); }

}  // namespace vlr
