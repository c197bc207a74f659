// A real program run headless: the key viewer, through the helper every
// end-to-end test uses.
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

// Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top two bits and are
// skipped. The box corner E2 95 94 is three bytes but counts as one column.
size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

class KeyViewerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests start this binary, so its absence stops them here with a clear message.
    ASSERT_TRUE(fileExists(test::distDir() + "/vlrkeys")) << "vlrkeys is not built";
  }
};

TEST_F(KeyViewerRun, UsedUpScriptEndsWithStatusThreeAfterAFinalDump) {
  test::RunOptions options;
  options.withAttributes = true;
  auto run = test::runProgram("vlrkeys", "a\n<A-x><Screen>", options);
  EXPECT_EQ(run.status, 3) << run.errorText;
  ASSERT_EQ(run.dumps.size(), 2u);  // the <Screen> and the final dump
  for (const test::Dump& d : run.dumps) {
    ASSERT_EQ(d.lines.size(), 25u);
    ASSERT_EQ(d.attrs.size(), 25u);
    for (const std::string& line : d.lines) EXPECT_EQ(utf8Length(line), 80u) << line;
    // The attribute text has two characters for each of the 80 columns.
    for (const std::string& a : d.attrs) EXPECT_EQ(a.size(), 160u);
  }
  std::string all;
  for (const std::string& line : run.dumps[0].lines) all += line + "\n";
  EXPECT_NE(all.find("<A-X>"), std::string::npos) << all;
}

TEST_F(KeyViewerRun, BadScriptIsRefusedBeforeTheProgramStarts) {
  auto run = test::runProgram("vlrkeys", "ab<Nonsense>");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.dumps.empty());
  // The offset counts from 0 and points at the opening bracket, after the two characters "ab".
  EXPECT_NE(run.errorText.find("\"<Nonsense>\" at offset 2"), std::string::npos) << run.errorText;
}

// The printed output of a run is split into lines by the tests; a last
// line without its "\n" must neither be lost nor keep the split going.
TEST(TestSupport, SplitLinesEndsOnALastLineWithoutNewline) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n\ntwo\n", {"one", "", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(test::splitLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace vlr
