// Setup, deleting a file, the command prompt and help, through the real
// menus of vlr, judged by the screen and by the VLR.CNF it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

class VlrSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    home = test::makeTempDir("vlrsetup");
    ASSERT_EQ(std::system(("cp -r '" + test::distDir() + "/.' '" + home + "/'").c_str()), 0);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  test::RunResult run(const std::string& script, std::vector<std::string> args = {}, bool firstStart = false,
                      std::map<std::string, std::string> env = {}) {
    test::RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.firstStart = firstStart;
    o.withAttributes = true;
    o.env = std::move(env);
    return test::runProgram("vlr", script, o);
  }
  std::string cnf() { return test::readFileText(home + "/VLR.CNF"); }
  // VLR.CNF of these settings: the defaults, changed by change.
  static std::string expected(const std::function<void(Configuration&)>& change) {
    resetConfiguration();
    config.firstRun = 1;
    change(config);
    std::string image = configurationImage(config);
    resetConfiguration();
    return image;
  }
  static std::string colours(const std::string& image) { return image.substr(17, 30); }
  static std::string coloursOf(const int16_t* set) {
    std::string s;
    for (int k = 0; k < kColourSlots; ++k) appendI16(s, set[k]);
    return s;
  }

  std::string home;
};

TEST_F(VlrSetup, FirstStartShowsTheIntroductionAndLeavingSetupWritesTheSettings) {
  auto first = run("x<Screen><Esc><Screen><F4><Esc>", {}, true);
  ASSERT_GE(first.dumps.size(), 2u);
  EXPECT_TRUE(shows(first.dumps[0], "Welcome to Tallowbrindle IV"));
  EXPECT_FALSE(shows(first.dumps[1], "Welcome to Tallowbrindle IV"));
  EXPECT_TRUE(shows(first.dumps[1], "F1 New"));
  // Nothing changed: the defaults, with the introduction marked as shown.
  const std::string written = cnf();
  EXPECT_EQ(written.size(), 420u);
  EXPECT_EQ(written, expected([](Configuration&) {}));
  EXPECT_EQ(getI16(written, 59), 1);

  auto second = run("x<Screen>", {}, true);
  ASSERT_FALSE(second.dumps.empty());
  EXPECT_FALSE(shows(second.dumps[0], "Welcome to Tallowbrindle IV"));
}

TEST_F(VlrSetup, TheMonochromeChoiceIsRememberedAndSlashBIsNot) {
  // /B shows the monochrome colours, but leaving setup keeps the colour set.
  auto withB = run("x<Screen><F4><Esc>", {"/B"});
  ASSERT_FALSE(withB.dumps.empty());
  EXPECT_EQ(attrAt(withB.dumps[0], 3, 2), 0x07);
  EXPECT_EQ(colours(cnf()), coloursOf(kColourSet));

  // Setup, Screen, Mono: stored, and the screen is drawn in it at once.
  auto mono = run("x<F4><F1><F2><Screen><Esc><Esc>");
  ASSERT_FALSE(mono.dumps.empty());
  EXPECT_EQ(attrAt(mono.dumps[0], 3, 2), 0x07);
  EXPECT_EQ(colours(cnf()), coloursOf(kMonochromeSet));
  auto next = run("x<Screen>");
  ASSERT_FALSE(next.dumps.empty());
  EXPECT_EQ(attrAt(next.dumps[0], 3, 2), 0x07);
}

TEST_F(VlrSetup, TheColourEditorChangesASlotOnlyWhenConfirmed) {
  // Cancelled: nothing changes. Confirmed: the main area becomes Black on
  // Green (text colour White + 1 = Black, background Blue + 1 = Green).
  run("x<F4><F1><F1><Right><PgDn><Esc><Esc><Esc>");
  EXPECT_EQ(colours(cnf()), coloursOf(kColourSet));
  auto r = run("x<F4><F1><F1><Right><PgDn><Screen><Enter><Screen><Esc><Esc>");
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Main work area"));
  EXPECT_TRUE(shows(r.dumps[0], "Black on Green"));
  EXPECT_EQ(attrAt(r.dumps[1], 3, 2), 0x20);  // the screen in the new colours
  EXPECT_EQ(getI16(cnf(), 17), 0x20);
}

TEST_F(VlrSetup, ThePrinterAndItsPortAreStoredAndNoPortBeyondThreeIsTaken) {
  // The list is sorted: ESCP, PCL, TEXTONLY. PCL on port "7", which the
  // field turns into 3.
  auto r = run("x<F4><F2><Screen><Down><Tab>7<Enter><Esc>");
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "Choose a Printer"));
  EXPECT_TRUE(shows(r.dumps[0], "PCL.PRD      HP PCL laser printer"));
  EXPECT_EQ(cnf(), expected([](Configuration& c) {
              c.printerFile = "PCL.PRD";
              c.printerPort = 3;
            }));
}

TEST_F(VlrSetup, APrinterChosenFromTheToolsMenuHoldsForTheSessionOnly) {
  // Tools, Printer, PCL: then the dialog again shows PCL as the printer in
  // use; closing the document and leaving writes no VLR.CNF.
  const std::string before = cnf().empty() ? test::introductionSeenConfiguration() : cnf();
  auto r = run("<F5><F5><Down><Enter><F5><F5><Screen><Esc><Esc>Y<Esc>Y", {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_FALSE(r.dumps.empty());
  const auto& d = r.dumps[0];
  int row = 0, col = 0;
  for (int i = 0; i < 25 && row == 0; ++i)
    if (size_t at = d.lines[i].find("PCL.PRD"); at != std::string::npos) {
      row = i + 1;
      col = static_cast<int>(utf8ToCp437(d.lines[i].substr(0, at)).size()) + 1;
    }
  ASSERT_NE(row, 0);
  EXPECT_EQ(attrAt(d, row, col), 0x03);  // highlighted: the one in use
  EXPECT_EQ(cnf(), before);
}

TEST_F(VlrSetup, TheDocumentMenuReachesSetupForMacrosAndOptions) {
  // Macro 0 typed in the editor; the options: speed 5, option 42, tab 7,
  // sound and mouse off, dates as DD.MM.YY.
  auto r = run("<F6><F3>Hello^M<Enter>"
               "<F4>5<Tab>42<Tab>7<Tab><Space><Tab><Space><Tab>DD.MM.YY<Enter><Esc>"
               "<Esc>Y<Esc>Y",
               {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(cnf(), expected([](Configuration& c) {
              c.macros[0] = "Hello^M";
              c.displaySpeed = 5;
              c.option = 42;
              c.tabWidth = 7;
              c.sound = 0;
              c.mouse = 0;
              c.dateFormat = "DD.MM.YY";
            }));
}

TEST_F(VlrSetup, DeletingAFileAsksAndRemovesExactlyTheChosenOne) {
  std::filesystem::create_directory(home + "/trash");
  std::ofstream(home + "/trash/a*b.txt") << "star";
  std::ofstream(home + "/trash/axb.txt") << "x";
  // In trash/ the list is "..", "a*b.txt", "axb.txt". First No, then Yes
  // (the picker opens where it was left).
  auto r = run("x<F3>trash/<Enter><Tab><Down><Enter><Screen>N<F3><Tab><Down><Enter>Y<Screen>");
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Delete this file? It cannot be brought back."));
  EXPECT_TRUE(shows(r.dumps[0], "trash/a*b.txt"));
  EXPECT_FALSE(std::filesystem::exists(home + "/trash/a*b.txt"));
  EXPECT_TRUE(std::filesystem::exists(home + "/trash/axb.txt"));  // never read as a pattern
  EXPECT_TRUE(shows(r.dumps[1], "F1 New"));
}

TEST_F(VlrSetup, CancellingTheDeleteQuestionKeepsTheFile) {
  std::filesystem::create_directory(home + "/trash");
  std::ofstream(home + "/trash/keep.txt") << "keep";
  for (const char* answer : {"N", "<Esc>"}) {
    run(std::string("x<F3>trash/<Enter><Tab><Down><Enter>") + answer);
    EXPECT_EQ(test::readFileText(home + "/trash/keep.txt"), "keep") << answer;
  }
}

TEST_F(VlrSetup, HelpOnEveryScreen) {
  // Shift-F1 at the main menu (the index), the help hint, the picker's own
  // topic; Alt-F1 and the editor's topic in a document.
  auto main = run("x<S-F1><Screen><Esc><Click 1 70><Wait 2><Screen><Esc><F2><S-F1><Screen><Esc><Esc>");
  ASSERT_GE(main.dumps.size(), 3u);
  EXPECT_TRUE(shows(main.dumps[0], "Tallowbrindle IV Help"));
  EXPECT_TRUE(shows(main.dumps[1], "Tallowbrindle IV Help"));
  EXPECT_TRUE(shows(main.dumps[2], "Opening a file"));
  auto document = run("<A-F1><Screen><Esc><A-e><S-F1><Screen><Esc><Esc>", {"DEMO"});
  ASSERT_GE(document.dumps.size(), 2u);
  EXPECT_TRUE(shows(document.dumps[0], "Tallowbrindle IV Help"));
  EXPECT_TRUE(shows(document.dumps[1], "Typing a label"));
  // The hint at the top right is shown.
  EXPECT_TRUE(shows(document.dumps[0], "Shift-F1 Help"));
}

TEST_F(VlrSetup, WithoutTheHelpFileAnErrorBoxNamesIt) {
  std::filesystem::remove(home + "/VLR.HLP");
  auto r = run("x<S-F1><Screen><Enter><Screen>");
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], " Error "));
  EXPECT_TRUE(shows(r.dumps[0], "VLR.HLP"));
  EXPECT_TRUE(shows(r.dumps[1], "F1 New"));
}

TEST_F(VlrSetup, TheCommandPromptComesBackOrSaysWhyItCouldNot) {
  auto ran = run("x<A-d><Screen>Y<Screen>", {}, false, {{"COMSPEC", "/bin/true"}});
  ASSERT_GE(ran.dumps.size(), 2u);
  EXPECT_TRUE(shows(ran.dumps[0], "work at the command prompt?"));
  EXPECT_TRUE(shows(ran.dumps[1], "F1 New"));  // the screen is back
  EXPECT_FALSE(shows(ran.dumps[1], "command prompt"));
  EXPECT_NE(ran.outputText.find("Type EXIT to return to Tallowbrindle IV."), std::string::npos);

  auto failed = run("x<A-d>Y<Screen>", {}, false, {{"COMSPEC", home + "/no-such-shell"}});
  ASSERT_FALSE(failed.dumps.empty());
  EXPECT_TRUE(shows(failed.dumps[0], "The file was not found."));
}

}  // namespace
}  // namespace vlr
