/*
 * Checks how a date is written through a pattern, where the day and month names come from, and how
 * weekdays and today's date are found. The names are kept in the global dateNames, so the fixture
 * loads them from the source tree before each test and clears them afterwards, and a test that
 * needs other names loads over them.
 */
#include "labels/date_format.h"

#include <gtest/gtest.h>

#include "../support/headless.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"

using namespace vlr;
namespace fs = std::filesystem;

namespace {

// The weekday field stays 0, so formatDate can't take the day's name from it: 1993, 1, 5 gives 93,
// 0, 5, which must still come out as Tuesday.
std::tm dateOf(int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  return t;
}

class DateFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDateNames();
    loadDateNamesFrom(std::string(VLR_SOURCE_DIR) + "/data/VLRDATE.TXT");
  }
  void TearDown() override {
    resetDateNames();
    unsetenv("VLR_NOW");
  }
};

TEST_F(DateFormatTest, ShippedNamesLoad) {
  ASSERT_TRUE(dateNames.loaded);
  EXPECT_EQ(dateNames.dayNames[0], "Sunday");
  EXPECT_EQ(dateNames.dayNames[6], "Saturday");
  EXPECT_EQ(dateNames.monthNames[0], "January");
  EXPECT_EQ(dateNames.monthNames[11], "December");
}

// A keyword is matched in either case and only its first occurrence is replaced, so "DD DD" gives
// "05 DD". YYYY must win over YY.
TEST_F(DateFormatTest, PatternsOnTuesday5January1993) {
  struct Case {
    const char* pattern;
    const char* result;
  } cases[] = {
      {"DAY, MONTH DD, YYYY", "Tuesday, January 05, 1993"},
      {"dd.mm.yy", "05.01.93"},
      {"MM/DD/YYYY", "01/05/1993"},
      {"YY-YY", "93-YY"},
      {"YYYY", "1993"},
      {"Day mOnTh", "Tuesday January"},
      {"DD DD", "05 DD"},
      {"no keywords here", "no keywords here"},
      {"MM/DD/YY        ", "01/05/93"},  // trailing blanks of the pattern go
      {"", ""},
  };
  std::tm d = dateOf(1993, 1, 5);
  for (const Case& c : cases) EXPECT_EQ(formatDate(d, c.pattern), c.result) << c.pattern;
}

TEST_F(DateFormatTest, WithoutNamesTheRawFormIsUsed) {
  resetDateNames();
  EXPECT_EQ(formatDate(dateOf(1993, 1, 5), "DAY, MONTH DD, YYYY"), "01-05-1993");
}

TEST_F(DateFormatTest, ShortOrMissingNamesFile) {
  test::TempDir dir("vlr-dates");
  std::string p = dir.file("VLRDATE.TXT");
  std::string eighteen;
  // Seven days and eleven months, one name short of the nineteen needed.
  for (int i = 0; i < 18; ++i) eighteen += "Name" + std::to_string(i) + "\r\n";
  ASSERT_EQ(writeWholeFile(p, eighteen), 0);
  loadDateNamesFrom(p);
  EXPECT_FALSE(dateNames.loaded);
  // The nineteenth line without its line end still counts; names are whole lines.
  ASSERT_EQ(writeWholeFile(p, eighteen + "  Dec "), 0);
  loadDateNamesFrom(p);
  EXPECT_TRUE(dateNames.loaded);
  EXPECT_EQ(dateNames.monthNames[11], "  Dec ");
  // A failed load also clears the flag set by the good load before it.
  loadDateNamesFrom(dir.file("NONE.TXT"));
  EXPECT_FALSE(dateNames.loaded);
}

TEST_F(DateFormatTest, WeekdaysSundayIsOne) {
  struct Case {
    int y, m, d, weekday;
  } cases[] = {
      {1980, 1, 1, 3},    // a Tuesday
      {1993, 1, 5, 3},
      {2000, 2, 29, 3},
      {2024, 3, 3, 1},    // Sunday
      {2065, 12, 31, 5},  // Thursday
      {2026, 1, 10, 7},   // Saturday
  };
  for (const Case& c : cases) EXPECT_EQ(weekdayOf(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(DateFormatTest, TodayComesFromThePlatformClock) {
  setenv("VLR_NOW", "1993-01-05T10:20:30", 1);
  config.dateFormat = "DAY, MONTH DD, YYYY";
  EXPECT_EQ(formattedDate(), "Tuesday, January 05, 1993");
  setenv("VLR_NOW", "2001-12-24T00:00:00", 1);
  config.dateFormat = "MM/DD/YYYY";
  EXPECT_EQ(formattedDate(), "12/24/2001");
  unsetenv("VLR_NOW");
  // The fixture doesn't reset the configuration, so the changed dateFormat would reach later
  // tests.
  resetConfiguration();
}

}  // namespace
