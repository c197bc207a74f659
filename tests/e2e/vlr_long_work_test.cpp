// Keys typed while vlr does long work reach it: a print preview of 9,999
// copies of every label looks for a pause key before each line, and the
// Esc typed after the copies (behind a screen dump) pauses it, a second Esc
// stops it. Found by the random-key run, where such a preview held up the
// rest of its script.
#include <gtest/gtest.h>

#include "../support/headless.h"

namespace vlr {
namespace {

using VlrLongWork = test::ProgramDirectoryTest;

TEST_F(VlrLongWork, KeysTypedAheadPauseAndStopALongPreview) {
  test::RunOptions o;
  o.home = home;
  o.args = {"DEMO"};
  o.timeoutSeconds = 20;  // the whole preview would take far longer
  const std::string markAllThenPreview = "<F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F2>";
  auto r = test::runProgram("vlr", markAllThenPreview + "9999<Enter><Screen><Esc><Screen><Esc><Screen>", o);
  EXPECT_EQ(r.status, 3) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "Printing label "));
  EXPECT_TRUE(shows(r.dumps[1], "Printing paused."));
  EXPECT_TRUE(shows(r.dumps[2], "F4 Align"));  // back in the print menu
}

}  // namespace
}  // namespace vlr
