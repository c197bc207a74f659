// The daily work of vlr end to end: a new document, labels typed through
// Add, one marked and deleted through Labels, the document saved, and the
// saved file opened again from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "screen/message_box.h"

namespace vlr {
namespace {

class VlrLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    home = test::makeTempDir("vlrlabels");
    ASSERT_EQ(std::system(("cp -r '" + test::distDir() + "/.' '" + home + "/'").c_str()), 0);
  }
  void TearDown() override {
    std::system(("rm -rf '" + home + "'").c_str());
    screenHooks.showMessage = nullptr;
    resetDocument();
  }
  test::RunResult run(const std::string& script, std::vector<std::string> args = {}) {
    test::RunOptions o;
    o.home = home;
    o.args = std::move(args);
    return test::runProgram("vlr", script, o);
  }
  std::string home;
};

TEST_F(VlrLabels, TypeMarkDeleteSaveAndReopen) {
  const std::string script =
      // Title screen, New, Labels, the first label format.
      "x<F1><F1><Enter>"
      // Add: three new labels.
      "<F3><F1>Alpha<Esc><F1>Bravo<Esc><F1>Charlie<Esc><Esc><Screen>"
      // Labels, Mark, All, Unmark; back to Bravo and toggle its mark.
      "<F1><F1><F1><F2><PgUp><F2><Screen>"
      // Delete, Marked, confirm; back to the document menu.
      "<F6><F2>D<Esc><Esc><Screen>"
      // Save As THREE, close the document, leave the program.
      "<F4><F2>THREE<Enter><Screen><Esc>Y<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 5u);
  EXPECT_TRUE(shows(r.dumps[0], "Charlie"));
  EXPECT_TRUE(shows(r.dumps[0], "Label# 3 / 3"));
  EXPECT_TRUE(shows(r.dumps[0], "3 marked"));  // new labels are marked
  EXPECT_TRUE(shows(r.dumps[1], "Bravo"));
  EXPECT_TRUE(shows(r.dumps[1], "1 marked"));
  EXPECT_TRUE(shows(r.dumps[2], "Label# 2 / 2"));
  EXPECT_TRUE(shows(r.dumps[2], "0 marked"));
  EXPECT_TRUE(shows(r.dumps[3], "THREE.LAB"));

  // The saved file holds Alpha and Charlie, in that order.
  screenHooks.showMessage = [](int, int) { return 1; };
  ASSERT_TRUE(loadLabelFile(home + "/THREE.LAB", true));
  ASSERT_EQ(labelCount(), 2);
  const char* const want[] = {"Alpha", "Charlie"};
  for (int n = 1; n <= 2; ++n) {
    fetchLabel(n);
    EXPECT_EQ(doc.currentLabel[0].substr(0, doc.currentLabel[0].find_last_not_of(' ') + 1), want[n - 1]);
    for (int i = 2; i <= lineCount(); ++i)
      EXPECT_EQ(doc.currentLabel[static_cast<size_t>(i - 1)].find_first_not_of(' '), std::string::npos);
  }

  // Opened again from the command line: the same two labels on screen. The
  // wait lets PgDn look for typed-ahead keys before the dump is taken.
  auto again = run("<Screen><PgDn><Wait 1><Screen><PgDn><Wait 1><Screen><Esc>Y<Esc>Y", {"THREE"});
  EXPECT_EQ(again.status, 0) << again.errorText;
  ASSERT_GE(again.dumps.size(), 3u);
  EXPECT_TRUE(shows(again.dumps[0], "THREE.LAB"));
  EXPECT_TRUE(shows(again.dumps[0], "Alpha"));
  EXPECT_TRUE(shows(again.dumps[0], "Label# 1 / 2"));
  EXPECT_TRUE(shows(again.dumps[1], "Charlie"));
  EXPECT_TRUE(shows(again.dumps[1], "Label# 2 / 2"));
  EXPECT_TRUE(shows(again.dumps[2], "Charlie"));  // PgDn on the last label stays
}

TEST_F(VlrLabels, ListViewIsSavedWithTheDocument) {
  // Alt-V on the demo document, save it, reopen it: the list comes back.
  auto r = run("<A-V><F4><F1><Enter><Esc>Y<Esc>Y", {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  auto again = run("<Screen><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(again.dumps.size(), 1u);
  EXPECT_TRUE(shows(again.dumps[0], "    1 Margaret Ellery"));
  EXPECT_TRUE(shows(again.dumps[0], "   12 Benjamin Asher"));
}

}  // namespace
}  // namespace vlr
