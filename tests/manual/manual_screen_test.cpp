// The viewer's screen driven by keys in-process: the title row, the page
// number prompt, the search's marked hit and its messages.
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "manual/manual_program.h"
#include "manual_fixture.h"

namespace vlr {
namespace {

class ManualScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    resetManualProgram();
    dir = test::makeTempDir("docscreen");
  }
  void TearDown() override {
    test::stopHeadless();
    resetManualProgram();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  // Opens m and runs the viewer on the script; the dumps of its <Screen>s.
  std::vector<test::Dump> view(const ManualText& m, const std::string& script) {
    EXPECT_TRUE(test::openSample(manual.store, m));
    startViewer(manual.view, manual.store.pageCount);
    const std::string dumps = dir + "/screen.txt";
    EXPECT_EQ(test::startHeadless(script, dumps, true), "");
    EXPECT_FALSE(runViewer());  // Esc ends each script
    test::stopHeadless();
    return test::parseDumps(test::readFileText(dumps), true);
  }
  static int attr(const test::Dump& d, int row, int col) {
    return std::stoi(d.attrs[row - 1].substr((col - 1) * 2, 2), nullptr, 16);
  }
  std::string dir;
};

TEST_F(ManualScreen, TitleRowPageNumbersAndKeyLine) {
  auto d = view(test::sampleManual(12, 63), "<Screen><End><Screen><Esc>");
  ASSERT_EQ(d.size(), 2u);
  const std::string& row1 = d[0].lines[0];
  EXPECT_EQ(row1.substr(1, 13), "Sample Manual");
  EXPECT_EQ(attr(d[0], 1, 2), 0x74);
  EXPECT_EQ(row1.substr(61, 12), "Page 1    of");  // "Page" at 62, the number at 67
  EXPECT_EQ(row1.substr(75, 2), "12");             // the count at 76
  EXPECT_EQ(d[0].lines[1].substr(0, 14), "page 1 line 1 ");
  EXPECT_EQ(d[0].lines[24].rfind(" Up Dn PgUp PgDn Home End    F1-Page#   F3-Search   F10-Exit TSR   Esc-Menu", 0), 0u);
  EXPECT_EQ(attr(d[0], 25, 1), 0x70);
  // End: the last 23 positions, lines 41..63 of page 12.
  EXPECT_EQ(d[1].lines[0].substr(66, 2), "12");
  EXPECT_EQ(d[1].lines[1].substr(0, 15), "page 12 line 41");
  EXPECT_EQ(d[1].lines[23].substr(0, 15), "page 12 line 63");
}

TEST_F(ManualScreen, PageNumberZeroOrBlankKeepsThePosition) {
  auto d = view(test::sampleManual(4, 63),
                "<PgDn><F1><Screen>0<Enter><Screen><F1><Enter><Screen><F1>   <Enter><Screen>"
                "<F1>3<Enter><Screen><Esc>");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].lines[24].rfind(" Enter Page Number:", 0), 0u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(d[i].lines[1].substr(0, 14), "page 1 line 23") << i;
  // Page 3 starts at its blank position 0, then line 1.
  EXPECT_EQ(d[4].lines[1].substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(d[4].lines[2].substr(0, 13), "page 3 line 1");
}

TEST_F(ManualScreen, ASearchHitIsMarkedOnTheThirdRow) {
  ManualText m = test::sampleManual(4, 30);
  m.pages[2][4] = "Printing an envelope";  // page 3, line 5
  auto d = view(m, "<F3>envelope<Enter><Screen><Space><Screen><Enter><Screen><Esc>");
  ASSERT_EQ(d.size(), 3u);
  const test::Dump& hit = d[0];
  EXPECT_EQ(hit.lines[3].substr(0, 20), "Printing an envelope");  // screen row 4: the third text row
  for (int col = 13; col <= 20; ++col) EXPECT_EQ(attr(hit, 4, col), 0x70) << col;
  EXPECT_EQ(attr(hit, 4, 12), 0x07);
  EXPECT_EQ(attr(hit, 4, 21), 0x07);
  EXPECT_EQ(hit.lines[24].rfind("SPACE BAR-Continue Search    F1-Page#", 0), 0u);
  EXPECT_EQ(hit.lines[0].substr(66, 1), "3");
  // Space finds nothing more: the message, then the same place.
  EXPECT_EQ(d[1].lines[24].rfind("Search found no match.  Press Return.", 0), 0u);
  EXPECT_EQ(d[2].lines[3].substr(0, 20), "Printing an envelope");
  EXPECT_EQ(d[2].lines[24].rfind(" Up Dn", 0), 0u);
}

}  // namespace
}  // namespace vlr
