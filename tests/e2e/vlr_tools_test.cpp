// The sort and the search through the real menus: the demo document sorted
// by the last word of its first line and saved, Find in the labels menu with
// its Found menu, and marking by a search from the print menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/program_home.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

namespace vlr {
namespace {

// Every run opens the demo document.
class VlrTools : public test::ProgramHome {
 protected:
  test::RunResult run(const std::string& script) { return ProgramDirectoryTest::run(script, {"DEMO"}); }
};

std::string lastWord(const std::string& line) {
  const std::string trimmed = rightTrim(line);
  return trimmed.substr(trimmed.find_last_of(' ') + 1);
}

TEST_F(VlrTools, SortByTheLastWordOfLineOneAndSave) {
  const std::string original = test::readFileText(home + "/DEMO.LAB");
  // Tools, Sort, Last word, OK; the finished message; Save over its own
  // file (Yes to the question); close; quit.
  auto r = run("<F5><F2><A-l><Screen><Enter><Wait 1><Screen><Enter><Screen><F4><F1><Enter>Y<Esc>Y<Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_TRUE(shows(r.dumps[0], "(•) - Last word"));
  EXPECT_TRUE(shows(r.dumps[1], "The labels are sorted."));
  EXPECT_TRUE(shows(r.dumps[2], "Benjamin Asher"));  // label 1 now
  EXPECT_TRUE(shows(r.dumps[2], "Label# 1 / 12"));

  // The file written is the demo document with its slots in the order of
  // the last words of the first lines: only the labelSlot words differ.
  screenHooks.showMessage = [](int, int) { return 1; };
  ASSERT_TRUE(loadLabelImage(original, true));
  std::vector<std::pair<std::string, int>> keyed;
  for (int n = 1; n <= labelCount(); ++n) {
    fetchLabel(n);
    keyed.emplace_back(lastWord(doc.currentLabel[0]), labelSlot(n));
  }
  std::sort(keyed.begin(), keyed.end());
  ASSERT_EQ(keyed.front().first, "Asher");
  for (int n = 1; n <= labelCount(); ++n) labelSlot(n) = keyed[static_cast<size_t>(n - 1)].second;
  const std::string written = test::readFileText(home + "/DEMO.LAB");
  EXPECT_TRUE(written == labelFileImage(false)) << "DEMO.LAB as saved differs from the expected image";
  EXPECT_NE(written, original);
}

TEST_F(VlrTools, ANewDocumentStartsWithTheDefaultSortKeys) {
  // Sort by the last word, leave the sorted demo without saving, start a
  // new document: its sort dialog shows the whole line again.
  auto r = run("<F5><F2><A-l><Enter><Wait 1><Enter><F5><F2><Screen><Esc><Esc>D"
               "<F1><F1><Enter><F5><F2><Screen><Esc><Esc>Y<Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "(•) - Last word"));
  EXPECT_TRUE(shows(r.dumps[1], "Sort Labels"));
  EXPECT_FALSE(shows(r.dumps[1], "(•) - Last word"));
  EXPECT_TRUE(shows(r.dumps[1], "(•) - Whole line               (•) - Whole line"));
}

TEST_F(VlrTools, FindWalksThroughTheMatches) {
  const std::string script =
      // Labels, Find, Text: "road" (the case does not matter).
      "<F1><F3><F1>road<Enter><Screen>"
      // Toggle its mark, then the next match, then none is left.
      "<F2><F1><Screen><F1><Screen><Enter><Screen>"
      // Again from the first label: delete the first match; Next finds the
      // second one, which moved up to label 8.
      "<F3><F1><Enter><F4>D<Screen><F1><Screen>"
      // Leave the Found and labels menus, discard the change, quit.
      "<Wait 1><Esc><Esc><Esc>D<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 7u);
  EXPECT_TRUE(shows(r.dumps[0], "455 West Harbor Road"));
  EXPECT_TRUE(shows(r.dumps[0], "Label# 5 / 12"));
  EXPECT_TRUE(shows(r.dumps[0], "F1 Next  F2 Toggle  F3 Edit  F4 Delete"));
  EXPECT_TRUE(shows(r.dumps[1], "16 Chapel Hill Road"));
  EXPECT_TRUE(shows(r.dumps[1], "Label# 9 / 12"));
  EXPECT_TRUE(shows(r.dumps[1], "1 marked"));
  EXPECT_TRUE(shows(r.dumps[2], "No label matches the search from here to the last label."));
  EXPECT_TRUE(shows(r.dumps[3], "F1 Mark  F2 Toggle  F3 Find"));  // back in the labels menu
  EXPECT_TRUE(shows(r.dumps[4], "Label# 5 / 11"));
  EXPECT_TRUE(shows(r.dumps[4], "Harold & June Fitch"));  // label 6 moved up
  EXPECT_TRUE(shows(r.dumps[5], "16 Chapel Hill Road"));
  EXPECT_TRUE(shows(r.dumps[5], "Label# 8 / 11"));
}

TEST_F(VlrTools, MarkingBySearchFromTheLabelsAndThePrintMenus) {
  const std::string script =
      // Labels, Mark, Search, Text: "road" marks two labels.
      "<F1><F1><F3><F1>road<Enter><Screen><Enter><Screen><Esc>"
      // Print, Mark, Search, Range: last words from A to C are marked too.
      "<F2><F1><F3><F3>A<Tab>C<A-l><Enter><Screen><Enter><Screen>"
      // Leave; marks do not change the document.
      "<Esc><Esc>Y<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 5u);
  EXPECT_TRUE(shows(r.dumps[0], "Labels found: 2"));
  EXPECT_TRUE(shows(r.dumps[1], "2 marked"));
  EXPECT_TRUE(shows(r.dumps[2], "Labels found: 3"));  // Asher, Blackwood, Clare
  EXPECT_TRUE(shows(r.dumps[3], "4 marked"));  // Sister Mary Clare of Chapel Hill Road was marked
}

}  // namespace
}  // namespace vlr
