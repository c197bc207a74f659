// Export of the marked labels: the line of each label, the file written
// through a temporary one, and a failed write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "tools/label_export.h"
#include "tools_fixture.h"

namespace vlr {
namespace {

// The directory belongs to the fixture, so each test starts with an empty one, which the check for
// leftover files relies on.
class LabelExport : public test::ToolsTest {
 protected:
  test::TempDir dir;
};

TEST(ExportLine, QuotedTrimmedAndJoined) {
  // printLines is an upper limit: a label with fewer lines is not filled up with empty fields, and
  // 0 leaves just the line end. Trailing blanks go, leading ones stay.
  const struct {
    std::vector<std::string> lines;
    int printLines;
    std::string want;
  } cases[] = {
      {{"Ann Lee   ", "12 Main St  ", "   "}, 3, "\"Ann Lee\",\"12 Main St\",\"\"\r\n"},
      {{"Ann Lee", "12 Main St", "Town"}, 2, "\"Ann Lee\",\"12 Main St\"\r\n"},
      {{"  indented", "K\x94ln"}, 2, "\"  indented\",\"K\x94ln\"\r\n"},  // the label's own bytes
      {{"Ann"}, 5, "\"Ann\"\r\n"},
      {{"Ann"}, 0, "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(exportLine(c.lines, c.printLines), c.want);
}

TEST_F(LabelExport, MarkedLabelsInTheirOrder) {
  makeDocument({{"Carter   ", "1 Oak  "}, {"Adams", "2 Elm"}, {"Brown", "3 Ash"}, {}}, 3, 20);
  doc.layout.printLines = 2;
  labelSlot(1) = 2;  // shown order: Adams, Carter, Brown, (empty)
  labelSlot(2) = 1;
  setLabelMarked(1, true);
  setLabelMarked(2, true);
  setLabelMarked(4, true);
  // Building and marking may have set the flag; it is cleared so that the last check speaks for
  // the export alone.
  doc.modified = false;
  int written = 0;
  ASSERT_EQ(writeMarkedLabels(dir.file("OUT.TXT"), written), kOk);
  EXPECT_EQ(written, 3);
  // The empty label still gets a row, with one empty field for each of the two printed lines.
  EXPECT_EQ(test::readFileText(dir.file("OUT.TXT")), "\"Adams\",\"2 Elm\"\r\n\"Carter\",\"1 Oak\"\r\n\"\",\"\"\r\n");
  EXPECT_FALSE(doc.modified);
}

TEST_F(LabelExport, NoneMarkedWritesAnEmptyFile) {
  makeLines({"Adams", "Brown"});
  ASSERT_EQ(writeWholeFile(dir.file("OUT.TXT"), "old contents"), kOk);
  // Starts at -1 so that the 0 below must have been set by the call.
  int written = -1;
  ASSERT_EQ(writeMarkedLabels(dir.file("OUT.TXT"), written), kOk);
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(fileExists(dir.file("OUT.TXT")));
  EXPECT_EQ(test::readFileText(dir.file("OUT.TXT")), "");
}

TEST_F(LabelExport, AFailedWriteLeavesNoFile) {
  makeLines({"Adams"});
  setLabelMarked(1, true);
  int written = 0;
  EXPECT_EQ(writeMarkedLabels(dir.file("missing/OUT.TXT"), written), kErrPathNotFound);
  EXPECT_EQ(written, 0);
  EXPECT_FALSE(fileExists(dir.file("missing/OUT.TXT")));
  // Nothing half-written is left beside an old file either.
  std::vector<DirEntry> entries;
  // The listing would also show a temporary file under another name, which the check of the target
  // path cannot see.
  ASSERT_EQ(listDirectory(dir.path(), entries), kOk);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace vlr
