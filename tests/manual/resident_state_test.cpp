// The resident viewer's state file: read back as written, and anything
// damaged in it falls back to a fresh start instead of a wrong place.
#include "manual/resident_state.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

TEST(ResidentState, ReadBackAsWritten) {
  ResidentState st;
  st.viewing = true;
  st.top = 1234;
  st.searchText = "ENVELOPE \xC9";
  const std::string text = formatResidentState(st);
  EXPECT_EQ(text, "viewing 1\ntop 1234\nsearch ENVELOPE \xC9\n");
  ResidentState back = parseResidentState(text);
  EXPECT_TRUE(back.viewing);
  EXPECT_EQ(back.top, 1234);
  EXPECT_EQ(back.searchText, st.searchText);
}

TEST(ResidentState, DamagedLinesAreIgnored) {
  struct Case {
    const char* text;
    bool viewing;
    int top;
    const char* search;
  };
  const Case cases[] = {
      {"", false, 1, ""},
      {"viewing 1\r\ntop 70\r\n", true, 70, ""},  // CR LF lines
      {"viewing yes\ntop -5\n", false, 1, ""},
      {"top 12x\nsearch lower\n", false, 1, "LOWER"},
      {"top 99999999\n", false, 1, ""},  // more digits than any manual has lines
      {"top 99999999999999999999999\n", false, 1, ""},  // more than a long holds
      {"top 7\ntop ~~~~~~~~~~~~~~~~~~~~~~~~~\n", false, 7, ""},
      {"search dos\r\r\n", false, 1, "DOS"},  // a CR too many at the line end
      {"search 123456789012345678901234567890\n", false, 1, "1234567890123456789012345"},
      {"colour blue\nviewing 1\n", true, 1, ""},
  };
  for (const Case& c : cases) {
    ResidentState st = parseResidentState(c.text);
    EXPECT_EQ(st.viewing, c.viewing) << c.text;
    EXPECT_EQ(st.top, c.top) << c.text;
    EXPECT_EQ(st.searchText, c.search) << c.text;
  }
  EXPECT_EQ(readResidentState("/nonexistent/vlrdoc/state").top, 1);
  EXPECT_FALSE(writeResidentState("", ResidentState{}));
}

// A state directory whose name is not ASCII (a home of "/home/José"): the
// place is kept there, in the directory the variable names.
TEST(ResidentState, KeptUnderANonAsciiStateDirectory) {
  test::TempDir dir;
  const std::string stateHome = dir.file("Jos\xc3\xa9");  // as the disk spells it
  test::ScopedEnv env("XDG_STATE_HOME", stateHome.c_str());
  const std::string path = residentStatePath();
  ASSERT_FALSE(path.empty());
  ResidentState st;
  st.viewing = true;
  st.top = 88;
  ASSERT_TRUE(writeResidentState(path, st));
  EXPECT_EQ(test::readFileText(stateHome + "/vlrdoc/state"), "viewing 1\ntop 88\n");
  EXPECT_EQ(readResidentState(residentStatePath()).top, 88);
}

}  // namespace
}  // namespace vlr
