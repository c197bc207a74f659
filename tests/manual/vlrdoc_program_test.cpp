// The real vlrdoc end to end, headless: it reads the manual from its own
// program file, shows the title screen and the menu, views, searches and
// prints through the dialog, keeps its place between resident pop-ups, and
// refuses a damaged manual with a clear message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "../support/headless.h"
#include "manual/manual_print.h"
#include "manual/manual_viewer.h"
#include "manual/page_store.h"
#include "platform/bytes.h"

namespace vlr {
namespace {

class Vlrdoc : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::makeTempDir("vlrdoc");
    ASSERT_EQ(openPageStore(store, program()), kStoreOk) << program();
  }
  void TearDown() override {
    closePageStore(store);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  static std::string program() { return test::distDir() + "/vlrdoc"; }
  test::RunResult run(const std::string& script, std::vector<std::string> args = {}, bool attrs = false,
                      const std::string& exe = "vlrdoc") {
    test::RunOptions o;
    o.cwd = dir;
    o.args = std::move(args);
    o.withAttributes = attrs;
    // Never the tmux session the tests may run in, never the user's own state.
    o.env = {{"TMUX", ""}, {"XDG_STATE_HOME", dir + "/state"}};
    return test::runProgram(exe, script, o);
  }
  static bool shows(const test::Dump& d, const std::string& text) {
    for (const auto& line : d.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string line(int page, int k) {
    std::vector<std::string> lines;
    readPage(store, page, lines);
    return k <= static_cast<int>(lines.size()) ? lines[k - 1] : "";
  }
  std::string dir;
  PageStore store;
};

TEST_F(Vlrdoc, TitleScreenMenuAndExit) {
  auto r = run("<Screen>x<Screen>4");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  for (const char* text : {"Users Manual", "for", "Tallowbrindle IV Label System"})
    EXPECT_TRUE(shows(r.dumps[0], text)) << text;
  EXPECT_NE(r.dumps[0].lines[24].find("Press a key to continue,  Esc to Quit"), std::string::npos);
  for (const char* text : {"1) - View Manual on Screen", "2) - Print Manual", "3) - Install as TSR",
                           "4) - Exit Program", "Enter Selection:"})
    EXPECT_TRUE(shows(r.dumps[1], text)) << text;
  EXPECT_EQ(run("<Esc>").status, 0);  // Esc on the title screen ends it
  EXPECT_EQ(run("", {"extra"}).status, 2);
}

TEST_F(Vlrdoc, ViewsItsOwnManualAndSearchesIt) {
  auto r = run("x1<Screen><End><Screen><Home><F3>VLR_LPT1<Enter><Screen><Esc><Screen>4");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 4u);
  const std::string count = std::to_string(store.pageCount);
  EXPECT_EQ(r.dumps[0].lines[0].substr(61, 12), "Page 1    of");
  EXPECT_EQ(r.dumps[0].lines[0].substr(75, count.size()), count);
  EXPECT_EQ(rightTrim(r.dumps[0].lines[1]), rightTrim(cp437ToUtf8(line(1, 1))));
  EXPECT_EQ(r.dumps[1].lines[0].substr(66, count.size()), count);  // End: the last page
  // The manual tells where the printer ports go: the hit on the third row.
  EXPECT_NE(r.dumps[2].lines[3].find("VLR_LPT1"), std::string::npos);
  EXPECT_EQ(r.dumps[2].lines[24].rfind("SPACE BAR-Continue Search", 0), 0u);
  EXPECT_TRUE(shows(r.dumps[3], "Enter Selection:"));  // Esc: back at the menu
}

TEST_F(Vlrdoc, PrintsPagesToAFileThroughTheDialog) {
  // Device MANUAL.TXT, ASCII, margin 5, pages 1..2; then the key to start.
  auto r = run("x2<Screen>MANUAL.TXT<Enter>A<Enter>5<Enter>1<Enter>2<Enter><Screen>x<Screen>4");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  const auto& dialog = r.dumps[0];
  for (const char* text : {"Print Manual", "Device or File Name:", "PRN", "ASCII or IBM Char Set? (A/I)",
                           "Left Margin:", "First Page:", "Last Page:"})
    EXPECT_TRUE(shows(dialog, text)) << text;
  EXPECT_NE(r.dumps[1].lines[24].find("Press a key to continue,  Esc to Quit"), std::string::npos);
  EXPECT_TRUE(shows(r.dumps[2], "Enter Selection:"));

  std::string expected;
  for (int page = 1; page <= 2; ++page) {
    std::vector<std::string> lines;
    ASSERT_EQ(readPage(store, page, lines), kStoreOk);
    for (const std::string& l : lines) expected += printedLine(l, 5, true) + "\r\n";
    expected += "\f";
  }
  const std::string printed = test::readFileText(dir + "/MANUAL.TXT");
  EXPECT_EQ(printed, expected);
  for (char c : printed) ASSERT_LT(static_cast<uint8_t>(c), 0x80);
}

TEST_F(Vlrdoc, APageRangeOutsideTheManualPrintsNothing) {
  auto r = run("x2TEST.TXT<Enter><Enter><Enter>0<Enter><Enter>x<Screen><Enter><Screen>4");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_NE(r.dumps[0].lines[24].find("no such page range"), std::string::npos);
  EXPECT_TRUE(shows(r.dumps[1], "Enter Selection:"));
  EXPECT_FALSE(test::readFileText(dir + "/TEST.TXT").size());
}

TEST_F(Vlrdoc, InstallOutsideTmuxSaysWhatItNeeds) {
  auto r = run("x3<Screen><Enter><Screen>4");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_NE(r.dumps[0].lines[24].find("needs a tmux session"), std::string::npos);
  EXPECT_TRUE(shows(r.dumps[1], "3) - Install as TSR"));
  EXPECT_EQ(r.outputText.find("TSR Installed"), std::string::npos);
}

TEST_F(Vlrdoc, TheResidentPopUpOpensWhereItWasLeft) {
  // First pop-up: straight to the menu, which offers the removal.
  auto r = run("<Screen>1<PgDn><PgDn><PgDn><F10>", {"--resident"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "3) - Remove TSR"));
  EXPECT_FALSE(shows(r.dumps[0], "Users Manual"));
  EXPECT_EQ(test::readFileText(dir + "/state/vlrdoc/state"), "viewing 1\ntop 67\n");

  // Next pop-up: the viewer at the same place; Esc and 4 leave from the menu.
  r = run("<Screen><Esc>4", {"--resident"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_EQ(rightTrim(r.dumps[0].lines[1]), rightTrim(cp437ToUtf8(line(2, 3))));
  EXPECT_EQ(test::readFileText(dir + "/state/vlrdoc/state"), "viewing 0\ntop 67\n");

  // Left from the menu: the next pop-up shows the menu.
  r = run("<Screen>4", {"--resident"});
  EXPECT_TRUE(shows(r.dumps[0], "Enter Selection:"));
}

TEST_F(Vlrdoc, TheContentsNameThePagesTheChaptersStartOn) {
  std::vector<std::string> contents;
  ASSERT_EQ(readPage(store, 1, contents), kStoreOk);
  const std::regex entry(R"(^ +(\d+) +(.+?) \.+ +(\d+)$)");
  int chapters = 0;
  for (const std::string& l : contents) {
    std::smatch m;
    if (!std::regex_match(l, m, entry)) continue;
    ++chapters;
    const int page = std::stoi(m[3]);
    ASSERT_LE(page, store.pageCount) << l;
    std::vector<std::string> lines;
    ASSERT_EQ(readPage(store, page, lines), kStoreOk);
    ASSERT_GE(lines.size(), 2u) << "page " << page;
    // "  4   TYPEFACES AND PRINTER COMMANDS" under the page's top rule.
    const std::string heading = "  " + std::string(m[1]) + "   " + searchUpper(std::string(m[2]));
    EXPECT_EQ(lines[1], heading) << "page " << page;
  }
  EXPECT_GE(chapters, 17);
}

TEST_F(Vlrdoc, ADamagedManualIsRefusedWithAMessage) {
  const std::string copy = dir + "/vlrdoc";
  std::string bytes = test::readFileText(program());
  ASSERT_GT(bytes.size(), 100u);
  bytes.resize(bytes.size() - 20);  // the trailer cut short
  test::writeFileBytes(copy, bytes);
  ASSERT_EQ(::chmod(copy.c_str(), 0755), 0);
  auto r = run("<Screen>", {}, false, copy);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.outputText, "The manual in " + copy + " is missing or damaged.\n");
  EXPECT_TRUE(r.dumps.empty());  // no screen was opened
}

}  // namespace
}  // namespace vlr
