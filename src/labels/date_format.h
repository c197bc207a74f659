// Today's date for labels: the names of days and months from VLRDATE.TXT and
// the date pattern of the configuration.
#pragma once
#include <ctime>
#include <string>
#include <string_view>

namespace vlr {

struct DateNames {
  std::string dayNames[7];     // 1 = Sunday .. 7 = Saturday at [0..6]
  std::string monthNames[12];  // 1 = January .. 12 = December at [0..11]
  bool loaded = false;         // all 19 names were read
};
extern DateNames dateNames;
void resetDateNames();

constexpr const char* kDateNamesFile = "VLRDATE.TXT";

// Reads VLRDATE.TXT of the program directory; a missing file leaves the
// names unloaded.
void loadDateNames();
void loadDateNamesFrom(const std::string& path);
// The names of a VLRDATE.TXT image: seven days, then twelve months, a line
// each; loaded only when all 19 are there.
void parseDateNames(std::string_view text, DateNames& names);

// Today's date (the platform clock, which VLR_NOW fixes) by the configured
// pattern (config.dateFormat).
std::string formattedDate();
// The time now as "HH:MM:SS" (what "@TIME" stands for).
std::string formattedTime();
// The date d (year, month, day of a std::tm) by pattern; the raw MM-DD-YYYY
// form when the names are not loaded.
std::string formatDate(const std::tm& d, std::string_view pattern);
// Day of the week of a date: 1 = Sunday .. 7 = Saturday.
int weekdayOf(int year, int month, int day);

}  // namespace vlr
