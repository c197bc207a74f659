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

// The topic a dump of the help viewer shows, by its title (0: none).
int topicShown(const test::Dump& d) {
  static const std::pair<int, const char*> kTitles[] = {
      {167, "Choosing a printer definition"}, {165, "The printer definition editor"},
      {163, "Printer description and comments"}, {50, "Leaving a changed printer definition"},
      {48, "Saving a printer definition"}, {164, "A printer command"}, {49, "Replacing a file"},
      {166, "Printer definitions"}};
  for (const auto& [topic, title] : kTitles)
    if (test::shows(d, title)) return topic;
  return 0;
}

TEST(VlrprintHelp, EveryScreenOpensItsTopic) {
  test::TempDir home("vlrprint-help");
  ASSERT_TRUE(test::copyProgramDirectoryInto(home.path()));
  setenv("VLR_HOME", home.path().c_str(), 1);
  // Each help key is followed by a dump of the viewer and Esc to close it.
  const std::string help = "<S-F1><Screen><Esc>";
  const std::string script =
      "<Screen>" + help +                         // main menu
      "<F2>" + help + "<Enter>" +                 // picker, then ESCP.PRD in the editor
      help +                                      // editor menu
      "<F1>" + help + "<A-h><Screen><Esc><Esc>" +  // command dialog: Shift-F1 and its Help button
      "<F4>" + help + "<Esc>" +                   // header dialog
      "<F9>" + help + "PCL<Enter><Screen>" + help + "h<Screen><Esc>n<Esc>" +  // save dialog, the replace question and its Help
      "<F1>X<Enter><F10>" + help + "<Esc>" +      // the question before leaving a changed definition
      "<F10>n<F10>y";
  test::TempDir dumps("vlrprint-help-dump");
  ASSERT_EQ(test::startHeadless(script, dumps.file("screen.txt")), "");
  EXPECT_EQ(runVlrprint(), 0);
  screenHooks.openHelp = nullptr;
  menuBarHooks = MenuBarHooks{};
  test::stopHeadless();
  unsetenv("VLR_HOME");
  const auto shots = test::parseDumps(test::readFileText(dumps.file("screen.txt")), false);
  ASSERT_GE(shots.size(), 2u);
  std::vector<int> topics;
  for (size_t i = 1; i < shots.size(); ++i)
    if (int t = topicShown(shots[i])) topics.push_back(t);
  EXPECT_EQ(topics, (std::vector<int>{166, 167, 165, 164, 164, 163, 48, 49, 49, 50}));
  // With a viewer to open, the hint and the Help buttons show.
  EXPECT_NE(shots[0].lines[0].find("╡Shift+F1=Help╞"), std::string::npos);
  bool helpButton = false;
  for (const auto& shot : shots) helpButton = helpButton || test::shows(shot, "< Help >");
  EXPECT_TRUE(helpButton);
}

}  // namespace
}  // namespace vlr
