// The import run on the open document: labels appended as the add-labels
// menu appends them, the template laid over them, the question after each
// label and the interrupt while the rest is imported, the end of the store,
// unusable definitions and UTF-8 sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels/labels_texts.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "tools/label_import.h"
#include "tools/tools_texts.h"
#include "tools_fixture.h"

namespace vlr {
namespace {

class LabelImport : public test::ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(loadOverlay());
    makeDocument({}, 3, 20);
  }
  // Imports bytes without asking (or answering the questions from script).
  int import(const std::string& bytes, ImportKind kind, bool asking = false, const std::string& script = "") {
    EXPECT_EQ(test::startHeadless(script), "");
    ImportSource source;
    openMemorySource(source, bytes);
    return importFromSource(source, kind, asking);
  }
  static std::string numbered(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += "Name " + std::to_string(i) + ",Street " + std::to_string(i) + "\r\n";
    return s;
  }
};

TEST_F(LabelImport, LabelsAreAppendedMarkedAndTheDocumentModified) {
  makeLines({"Existing"});
  doc.modified = false;
  EXPECT_EQ(import("\"Smith, John\",Main Street\r\nDoe,Elm Road\r\n", ImportKind::delimited), 2);
  EXPECT_EQ(labelCount(), 3);
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"Existing", "Smith, John", "Doe"}));
  EXPECT_EQ(lineOf(2, 2), "Main Street");
  EXPECT_EQ(labelSlot(3), 3);
  EXPECT_FALSE(isLabelMarked(1));
  EXPECT_TRUE(isLabelMarked(2) && isLabelMarked(3));
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_TRUE(doc.modified);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LabelImport, TheTemplatesFixedTextStays) {
  doc.labelTemplate = {"                    ", "                    ", "Phone:              "};
  EXPECT_EQ(import("Ann\nMain St\n123456789\n", ImportKind::plainText), 1);
  EXPECT_EQ(lineOf(1, 1), "Ann");
  EXPECT_EQ(lineOf(1, 3), "Phone:789");
}

TEST_F(LabelImport, AFullStoreStopsAtTheFirstLabelThatDoesNotFit) {
  // 60 lines of 74 characters: the store holds fewer such labels than the
  // index has room for.
  makeDocument({}, 60, 74);
  std::string block;
  for (int i = 0; i < 60; ++i) block += std::string(74, static_cast<char>('A' + i % 26)) + "\n";
  std::string bytes;
  for (int n = 0; n < 200; ++n) bytes += block + "\n";
  const int added = import(bytes, ImportKind::plainText);
  EXPECT_GT(added, 50);
  EXPECT_LT(added, 200);
  EXPECT_EQ(labelCount(), added) << "everything imported before it is kept";
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgOutOfSpace});
  EXPECT_EQ(lineOf(added, 60), std::string(74, 'H'));
}

TEST_F(LabelImport, TheQuestionAfterEachLabel) {
  const struct {
    const char* script;
    int added;
  } cases[] = {
      {"NS", 2},    // next, then stop
      {"<Esc>", 1}, // Esc stops
      {"A", 5},     // all the rest without asking
      {"NNNN", 5},  // never asked after the last label
  };
  for (const auto& c : cases) {
    makeDocument({}, 3, 20);
    EXPECT_EQ(import(numbered(5), ImportKind::delimited, true, c.script), c.added) << c.script;
  }
}

TEST_F(LabelImport, EscWhileTheRestIsImportedAsksWhetherToGoOn) {
  // Esc waits behind "all the rest"; the keyboard is looked at every few labels.
  EXPECT_EQ(import(numbered(100), ImportKind::delimited, true, "A<Esc>N"), 16);
  makeDocument({}, 3, 20);
  EXPECT_EQ(import(numbered(100), ImportKind::delimited, true, "A<Esc>Y"), 100);
  makeDocument({}, 3, 20);
  EXPECT_EQ(import(numbered(100), ImportKind::delimited, true, "Ax"), 100) << "other keys wait for the menus";
  EXPECT_EQ(getKey(), 'x');
}

TEST_F(LabelImport, UnusableDefinitionsAreRefusedBeforeAnythingIsRead) {
  tools.import.fixed.recordLength = 0;
  EXPECT_EQ(runImport(ImportKind::fixedRecords, "/no/such/source"), 0);
  tools.import.lines.linesPerRecord = 0;
  EXPECT_EQ(runImport(ImportKind::lineRecords, "/no/such/source"), 0);
  EXPECT_EQ(messages, (std::vector<int>{msg::kMsgNoRecordLength, msg::kMsgNoLinesPerRecord}));
  messages.clear();
  EXPECT_EQ(runImport(ImportKind::plainText, "/no/such/source"), 0);
  EXPECT_EQ(messages, (std::vector<int>{kErrPathNotFound}));
  EXPECT_EQ(labelCount(), 0);
}

TEST_F(LabelImport, AUtf8SourceIsStoredAsCodePage437AndSaysSo) {
  test::TempDir dir;
  ASSERT_EQ(writeWholeFile(dir.file("names.csv"), "Jos\xC3\xA9 Mu\xC3\xB1oz,K\xC3\xB6ln\n"), kOk);
  ASSERT_EQ(test::startHeadless("<Enter>"), "");  // the number of labels added
  EXPECT_EQ(runImport(ImportKind::delimited, dir.file("names.csv")), 1);
  EXPECT_EQ(lineOf(1, 1), "Jos\x82 Mu\xA4oz");
  EXPECT_EQ(lineOf(1, 2), "K\x94ln");
  EXPECT_EQ(rightTrimmed(test::rowText(25)), getText(txt::kUtf8SourceStatus));

  // The same names in code page 437 come in unchanged, without the note.
  makeDocument({}, 3, 20);
  ASSERT_EQ(writeWholeFile(dir.file("names.txt"), "Jos\x82 Mu\xA4oz\n"), kOk);
  ASSERT_EQ(test::startHeadless("<Enter>"), "");
  EXPECT_EQ(runImport(ImportKind::plainText, dir.file("names.txt")), 1);
  EXPECT_EQ(lineOf(1, 1), "Jos\x82 Mu\xA4oz");
  EXPECT_EQ(rightTrimmed(test::rowText(25)), "");
}

}  // namespace
}  // namespace vlr
