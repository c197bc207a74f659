// A program directory that cannot be written (an installation by root): the
// files users make go to $XDG_CONFIG_HOME/vlr, which the programs search
// first, and nothing fails for the directory being read-only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../support/headless.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

class ReadOnlyInstallation : public test::ProgramDirectoryTest {
 protected:
  void SetUp() override {
    test::ProgramDirectoryTest::SetUp();
    test::writeFileBytes(home + "/VLR.CNF", test::introductionSeenConfiguration());
    ::chmod(config_.path().c_str(), 0777);
    ::chmod(home.c_str(), 0555);
  }
  void TearDown() override { ::chmod(home.c_str(), 0755); }

  test::RunResult run(const std::string& program, const std::string& script, std::vector<std::string> args = {}) {
    test::RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.withAttributes = true;
    o.unprivileged = true;
    o.env["XDG_CONFIG_HOME"] = config_.path();
    return test::runProgram(program, script, o);
  }
  std::string userFile(const std::string& name) const { return config_.path() + "/vlr/" + name; }
  static bool showsAnywhere(const test::RunResult& r, const std::string& text) {
    for (const auto& d : r.dumps)
      if (test::shows(d, text)) return true;
    return false;
  }

  test::TempDir config_{"vlrxdg"};
};

TEST_F(ReadOnlyInstallation, SetupIsSavedInTheUsersDirectoryAndReadFromThere) {
  const std::string shipped = fileBytes("VLR.CNF");
  // Setup, Screen, Mono, back: leaving setup writes VLR.CNF.
  auto first = run("vlr", "x<F4><F1><F2><Esc><Esc><Screen>");
  EXPECT_EQ(first.status, 3) << first.errorText;
  EXPECT_FALSE(showsAnywhere(first, "access was denied"));
  ASSERT_TRUE(fs::exists(userFile("VLR.CNF"))) << "written to the user's directory";
  EXPECT_EQ(test::readFileText(userFile("VLR.CNF")).size(), kConfigurationFileSize);
  EXPECT_EQ(fileBytes("VLR.CNF"), shipped) << "the program directory's file is untouched";

  // The next start takes the user's settings: the monochrome colours.
  auto second = run("vlr", "x<Screen>");
  ASSERT_FALSE(second.dumps.empty());
  EXPECT_EQ(test::attrAt(second.dumps[0], 3, 2), 0x07);
}

TEST_F(ReadOnlyInstallation, ANewFormatIsSavedThereAndListedWithTheShippedOnes) {
  // Open DEMO.LAB, Save, Format: the name dialog, MINE; then leave.
  auto save = run("vlr", "x<F2>DEMO.LAB<Enter><Wait 5><F4><F3><Screen>MINE<Enter><Wait 5><Screen>");
  EXPECT_EQ(save.status, 3) << save.errorText;
  EXPECT_FALSE(showsAnywhere(save, "access was denied"));
  ASSERT_TRUE(fs::exists(userFile("MINE.LBF")));
  EXPECT_FALSE(fs::exists(home + "/MINE.LBF"));

  // New, Labels: the format picker lists it beside the shipped formats.
  auto pick = run("vlr", "x<F1><F1><Wait 5><End><Screen>");
  ASSERT_FALSE(pick.dumps.empty());
  EXPECT_TRUE(showsAnywhere(pick, "MINE.LBF"));
  EXPECT_TRUE(showsAnywhere(pick, "SHIPPING.LBF"));
}

TEST_F(ReadOnlyInstallation, APrinterDefinitionIsSavedThere) {
  // Open the first definition, save it under its own name, leave.
  auto save = run("vlrprint", "<F2><Enter><Wait 5><F9><Enter><Wait 5><Screen>");
  EXPECT_FALSE(showsAnywhere(save, "access was denied"));
  bool saved = false;
  if (fs::exists(config_.path() + "/vlr"))
    for (const auto& e : fs::directory_iterator(config_.path() + "/vlr"))
      saved = saved || e.path().extension() == ".PRD";
  EXPECT_TRUE(saved) << "a .PRD in the user's directory";
}

TEST_F(ReadOnlyInstallation, PrintingFromTheCommandLineNeedsNoWrite) {
  auto print = run("vlr", "", {"--print", "DEMO", "--to", "-"});
  EXPECT_EQ(print.status, 0) << print.errorText;
  EXPECT_FALSE(print.outputText.empty());
}

}  // namespace
}  // namespace vlr
