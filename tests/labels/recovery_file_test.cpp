// Recovery copies of a changed document: their names, which copy is the
// newest, and the write that never replaces a file.
#include "labels/recovery_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/headless.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

// Checks how recovery copies are named, recognised and written. Names are first tested as plain
// strings in both directions, building a name from a document and a number and getting the number
// back. The RecoveryWrite fixture then prepares a changed one-label document in a scratch
// directory, writes copies beside files that are already there and loads one back. The last test
// covers writeNewFile alone.
TEST(RecoveryFile, Names) {
  EXPECT_EQ(recoveryFileName("/d/DEMO.LAB", 1, false), "/d/DEMO.RECOVERED-1.LAB");
  EXPECT_EQ(recoveryFileName("/d/linked.lnk", 12, true), "/d/linked.RECOVERED-12.lnk");
  EXPECT_EQ(recoveryFileName("/d/old.copy.lab", 2, false), "/d/old.copy.RECOVERED-2.lab");
  EXPECT_EQ(recoveryFileName("NOEXT", 3, false), "NOEXT.RECOVERED-3");
  EXPECT_EQ(recoveryFileName("", 1, false), "UNTITLED.RECOVERED-1.LAB");
  EXPECT_EQ(recoveryFileName("", 1, true), "UNTITLED.RECOVERED-1.LNK");

  // 0 means that the name is no copy of this document. Case is ignored, but the extension has to
  // match, and a number with a leading zero, trailing characters or five digits such as 99999 is
  // refused.
  struct Case {
    const char* name;
    const char* document;
    int n;
  } cases[] = {
      {"DEMO.RECOVERED-1.LAB", "DEMO.LAB", 1},   {"demo.recovered-27.lab", "DEMO.LAB", 27},
      {"DEMO.RECOVERED-1.LNK", "DEMO.LAB", 0},   {"DEMO.RECOVERED-.LAB", "DEMO.LAB", 0},
      {"DEMO.RECOVERED-01.LAB", "DEMO.LAB", 0},  {"DEMO.RECOVERED-1x.LAB", "DEMO.LAB", 0},
      {"DEMO.RECOVERED-99999.LAB", "DEMO.LAB", 0}, {"DEMO2.RECOVERED-1.LAB", "DEMO.LAB", 0},
      {"DEMO.LAB", "DEMO.LAB", 0},                {"NOEXT.RECOVERED-4", "NOEXT", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(recoveryNumber(c.name, c.document), c.n) << c.name;
}

class RecoveryWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    screenHooks.showMessage = [](int, int) { return 2; };
    resetDocument();
    // The line count and width are set before planCapacity, and the label is built and stored only
    // after it.
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = 20;
    planCapacity();
    resetLabelToTemplate();
    labelLine(1) = padField("Recovered text", 20);
    doc.store.index[1] = LabelIndexEntry{};
    ASSERT_TRUE(storeLabel(1));
    doc.header.labelCount = 1;
    labelSlot(1) = 1;
    // Both flags are needed: with either of them false, writeRecoveryCopy returns 0 and writes
    // nothing.
    doc.open = true;
    doc.modified = true;
    doc.name = dir.file("ADDR.LAB");
  }
  void TearDown() override {
    resetDocument();
    screenHooks.showMessage = nullptr;
  }
  test::TempDir dir{"recovery"};
};

TEST_F(RecoveryWrite, GoesToTheFirstFreeNumberAndNeverReplacesAFile) {
  test::writeFileBytes(dir.file("ADDR.LAB"), "the saved document");
  test::writeFileBytes(dir.file("addr.recovered-1.lab"), "an older copy");
  ASSERT_EQ(::mkdir(dir.file("ADDR.RECOVERED-2.LAB").c_str(), 0755), 0);
  const std::string image = labelFileImage(false);
  std::string path;
  ASSERT_EQ(writeRecoveryCopy(path), 0);
  // Number 1 is taken by a file in lower case and number 2 by a directory, so 3 is the first free
  // one.
  EXPECT_EQ(path, dir.file("ADDR.RECOVERED-3.LAB"));
  EXPECT_EQ(test::readFileText(path), image);
  EXPECT_EQ(test::readFileText(dir.file("ADDR.LAB")), "the saved document");
  EXPECT_EQ(test::readFileText(dir.file("addr.recovered-1.lab")), "an older copy");
  EXPECT_TRUE(doc.modified);  // the document itself is still not saved
  EXPECT_EQ(doc.name, dir.file("ADDR.LAB"));
  EXPECT_EQ(findRecoveredCopy(dir.file("ADDR.LAB")), dir.file("ADDR.RECOVERED-3.LAB"));

  // What was written loads as the document.
  ASSERT_TRUE(loadLabelFile(path, true));
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0], padField("Recovered text", 20));
}

TEST_F(RecoveryWrite, UntitledGoesToTheWorkingDirectoryAndUnchangedWritesNothing) {
  doc.name.clear();
  const std::string here = currentDirectory();
  ASSERT_EQ(changeDirectory(dir.path()), 0);
  std::string path;
  const int err = writeRecoveryCopy(path);
  // The old directory is restored before err is checked, so a failed write does not leave later
  // tests in the scratch directory.
  ASSERT_EQ(changeDirectory(here), 0);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(path, dir.slash() + "UNTITLED.RECOVERED-1.LAB");
  EXPECT_TRUE(fileExists(path));

  doc.modified = false;
  EXPECT_EQ(writeRecoveryCopy(path), 0);
  // path still held the name from the first write, so an empty string shows that the call cleared
  // it.
  EXPECT_EQ(path, "");
  doc.modified = true;
  doc.open = false;
  EXPECT_EQ(writeRecoveryCopy(path), 0);
  EXPECT_EQ(path, "");
}

TEST(WriteNewFile, RefusesAnExistingFileAndLeavesNoTemporaryFile) {
  test::TempDir dir{"newfile"};
  EXPECT_EQ(writeNewFile(dir.file("A.LAB"), "first"), 0);
  EXPECT_EQ(writeNewFile(dir.file("A.LAB"), "second"), kErrFileExists);
  EXPECT_EQ(test::readFileText(dir.file("A.LAB")), "first");
  std::vector<DirEntry> entries;
  ASSERT_EQ(listDirectory(dir.path(), entries), 0);
  // Only A.LAB is left: neither the write that succeeded nor the refused one leaves a second
  // entry.
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(writeNewFile(dir.file("missing/B.LAB"), "x"), kErrPathNotFound);
}

}  // namespace
}  // namespace vlr
