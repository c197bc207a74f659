// Each screen of vlrprint opens help on its own topic: the real program
// run in-process with a stand-in for the help viewer that notes the topics.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/headless.h"
#include "screen/menu_bar.h"
#include "screen/screen_services.h"
#include "vlrprint/vlrprint_program.h"

namespace vlr {
namespace {

TEST(VlrprintHelp, EveryScreenOpensItsTopic) {
  test::TempDir home("vlrprint-help");
  ASSERT_EQ(std::system(("cp -r '" + test::distDir() + "/.' '" + home.path() + "/'").c_str()), 0);
  setenv("VLR_HOME", home.path().c_str(), 1);
  static std::vector<int> topics;
  topics.clear();
  screenHooks.openHelp = [](int topic) { topics.push_back(topic); };
  const std::string script =
      "<Screen><S-F1>"              // main menu
      "<F2><S-F1><Enter>"           // picker, then ESCP.PRD in the editor
      "<S-F1>"                      // editor menu
      "<F1><S-F1><Screen><A-h><Esc>"  // command dialog: Shift-F1 and its Help button
      "<F4><S-F1><Esc>"             // header dialog
      "<F9><S-F1>PCL<Enter><S-F1>hn<Esc>"  // save dialog, the replace question and its Help
      "<F1>X<Enter><F10><S-F1><Esc>"  // the question before leaving a changed definition
      "<F10>n<F10>y";
  test::TempDir dumps("vlrprint-help-dump");
  ASSERT_EQ(test::startHeadless(script, dumps.file("screen.txt")), "");
  EXPECT_EQ(runVlrprint(), 0);
  screenHooks.openHelp = nullptr;
  menuBarHooks = MenuBarHooks{};
  test::stopHeadless();
  unsetenv("VLR_HOME");
  EXPECT_EQ(topics, (std::vector<int>{166, 167, 165, 164, 164, 163, 48, 49, 49, 50}));
  // With a viewer to open, the hint and the Help buttons show.
  const auto shots = test::parseDumps(test::readFileText(dumps.file("screen.txt")), false);
  ASSERT_GE(shots.size(), 2u);
  EXPECT_NE(shots[0].lines[0].find("╡Shift+F1=Help╞"), std::string::npos);
  bool helpButton = false;
  for (const std::string& line : shots[1].lines) helpButton = helpButton || line.find("< Help >") != std::string::npos;
  EXPECT_TRUE(helpButton);
}

}  // namespace
}  // namespace vlr
