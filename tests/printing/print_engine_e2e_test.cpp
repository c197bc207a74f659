// The demo document printed: in process from the built DEMO.LAB, and by the
// real vlr program run headless (mark all, print to a file, then the screen
// preview), both compared with the golden printout.
#include <gtest/gtest.h>

#include <filesystem>

#include "labels/label_file.h"
#include "print_engine_support.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;
using test::PrintEngineTest;

TEST_F(PrintEngineTest, DemoDocumentInProcess) {
  const std::string demo = test::distDir() + "/DEMO.LAB";
  ASSERT_TRUE(fs::exists(demo)) << "DEMO.LAB is not built in " << test::distDir();
  ASSERT_TRUE(loadLabelFile(demo, true));
  for (int n = 1; n <= labelCount(); ++n) setLabelMarked(n, true);
  EXPECT_EQ(printToFile(), test::goldenFile("demo.txt"));
}

TEST(PrintEngineProgram, DemoDocumentPrintedAndPreviewed) {
  const std::string dist = test::distDir();
  ASSERT_TRUE(fs::exists(dist + "/vlr")) << "the vlr program is not built in " << dist;
  ASSERT_TRUE(fs::exists(dist + "/DEMO.LAB")) << "DEMO.LAB is not built in " << dist;
  const std::string home = test::makeTempDir("vlrdemo");
  for (const auto& entry : fs::directory_iterator(dist))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), home + "/" + entry.path().filename().string());
  const std::string out = home + "/OUT.TXT";

  // Print menu; mark all (menu 4 all, menu 7 mark); back to the document
  // menu whichever menu the marking returns to (a spare Esc only answers
  // the close question with no); print to a file; then print again to the
  // screen and look at the preview's end before a key closes it. A key
  // typed ahead would pause the printing, so the script waits for each run
  // to end before it types on.
  const std::string script = "<F2><F1><F1><F1><Esc><Esc><Esc>"
                             "<F2><F3><F3><Enter>" + out + "<Enter><Wait 5>"
                             "<F3><F2><Enter><Wait 300><Screen><Enter>";
  test::RunOptions options;
  options.home = home;
  options.args = {"DEMO.LAB"};
  auto run = test::runProgram("vlr", script, options);
  EXPECT_EQ(run.status, 3) << run.errorText;

  for (const auto& d : run.dumps)
    for (const auto& line : d.lines) EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;
  if (!fs::exists(out)) {
    fs::remove_all(home);
    FAIL() << "no output file was written";
  }
  const std::string golden = test::goldenFile("demo.txt");
  EXPECT_EQ(test::unixLines(test::readFileText(out)), golden);

  // The preview shows the last 24 printed lines above the closing prompt.
  ASSERT_GE(run.dumps.size(), 2u);
  const auto& preview = run.dumps[0].lines;
  ASSERT_EQ(preview.size(), 25u);
  std::vector<std::string> expected = test::splitLines(golden);
  expected.erase(expected.begin(), expected.end() - 24);
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(rightTrim(preview[row - 1]), expected[row - 1]) << "row " << row;
  test::installSourceOverlay();
  EXPECT_EQ(rightTrim(preview[24]), getText(txt::kPressAKey));
  fs::remove_all(home);
}

// A printer command that fails is a printer that is not ready: the question
// comes once for the print; cancel leaves the document on screen, retry
// sends the whole print again, once, in a new job.
TEST(PrintEngineProgram, AFailingPrinterCommandAsksInsteadOfLosingThePrint) {
  const std::string dist = test::distDir();
  const std::string home = test::makeTempDir("vlrlpt");
  const std::string out = home + "/printed.out", flag = home + "/second";
  const std::string markAllThenPrint = "<F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F1><Enter>";
  fs::copy_file(dist + "/DEMO.LAB", home + "/DEMO.LAB");
  test::RunOptions options;
  options.home = dist;
  options.cwd = home;
  options.args = {"DEMO.LAB"};

  options.env["VLR_LPT1"] = "|cat > /dev/null; exit 1";
  auto run = test::runProgram("vlr", markAllThenPrint + "<Screen><Esc><Screen>", options);
  EXPECT_EQ(run.status, 3) << run.errorText;
  ASSERT_GE(run.dumps.size(), 2u);
  auto shows = [](const test::Dump& d, const std::string& text) {
    for (const auto& line : d.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows(run.dumps[0], "The printer is not ready."));
  EXPECT_FALSE(shows(run.dumps[1], "The printer is not ready."));
  EXPECT_TRUE(shows(run.dumps[1], "Margaret Ellery"));

  // The first job fails having read everything; the second one prints.
  options.env["VLR_LPT1"] = "|if [ -e '" + flag + "' ]; then cat > '" + out + "'; else touch '" + flag +
                            "'; cat > /dev/null; exit 1; fi";
  run = test::runProgram("vlr", markAllThenPrint + "<Screen><Enter><Screen>", options);
  EXPECT_EQ(run.status, 3) << run.errorText;
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_TRUE(shows(run.dumps[0], "The printer is not ready."));
  EXPECT_FALSE(shows(run.dumps[1], "The printer is not ready."));
  EXPECT_EQ(test::unixLines(test::readFileText(out)), test::goldenFile("demo.txt"));
  fs::remove_all(home);
}

// The menus' printer keys in the real program, from its first menu on:
// Alt-L an empty line, Alt-P and Alt-F a form feed each, to LPT1.
TEST(PrintEngineProgram, PrinterKeysFromTheMenus) {
  const std::string dist = test::distDir();
  ASSERT_TRUE(fs::exists(dist + "/vlr")) << "the vlr program is not built in " << dist;
  const std::string home = test::makeTempDir("vlrkeys");
  const std::string printer = home + "/printer.out";
  test::RunOptions options;
  options.home = dist;
  options.cwd = home;
  options.env["VLR_LPT1"] = printer;
  auto run = test::runProgram("vlr", "<Enter><A-l><F1><A-p><Esc><A-f>", options);
  EXPECT_EQ(run.status, 3) << run.errorText;
  EXPECT_EQ(test::readFileText(printer), "\r\n\x0C\x0C");
  fs::remove_all(home);
}

}  // namespace
}  // namespace vlr
