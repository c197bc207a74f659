// Menu entries that lead from one feature to another, through the real
// menus: the layout menu's printer setup and the printer functions' design
// print with the typeface marks.
#include <gtest/gtest.h>

#include <string>

#include "../support/program_home.h"

namespace vlr {
namespace {

using VlrMenuEntries = test::ProgramHome;

TEST_F(VlrMenuEntries, LayoutMenuSetupChoosesThePrinter) {
  // Tools, Layout; yes to refitting the labels; Setup.
  auto r = run("<F5><F3>Y<F5><Screen>", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "Choose a Printer"));
  EXPECT_FALSE(shows(r.dumps[0], "not available yet"));
}

TEST_F(VlrMenuEntries, PrinterFunctionsPrintTheDesignWithItsMarks) {
  // Print, Layout, Printer, Marks: the template as a test pattern goes to
  // the printer port.
  test::RunOptions o;
  o.home = home;
  o.args = {"DEMO"};
  o.env["VLR_LPT1"] = home + "/lpt1.out";
  auto r = test::runProgram("vlr", "<F2><F6><F5><F2><Wait 2><Screen>", o);
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_FALSE(shows(r.dumps[0], "not available yet"));
  const std::string printed = fileBytes("lpt1.out");
  EXPECT_FALSE(printed.empty()) << "nothing reached the printer";
  EXPECT_NE(printed.find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vlr
