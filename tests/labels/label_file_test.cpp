/*
 * Checks saving, loading, exporting and layout reading by comparing bytes with images put together
 * by hand, so that the writer and the loaders are not judged just against each other. The tests
 * work on the shared document `doc` and the shared `labelHooks`, which the fixture resets before a
 * test begins. A test sets the layout first, calls planCapacity when it needs to, and then adds
 * labels, whose texts go into numbered 16-byte blocks. Error codes come back either as return
 * values or through the fixture's message list.
 */
#include "labels/label_file.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "label_fixtures.h"
#include "labels/label_document.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

using namespace vlr;
using namespace labelfix;
namespace fs = std::filesystem;

namespace {

// Gives a test a new document, a temporary directory and a list of the message codes shown.
// Members are initialised in the order written here, so `log` must stay before `messages` and
// `scratch` before `dir`.
class LabelFileTest : public ::testing::Test {
 protected:
  test::MessageLog log{2};
  std::vector<int>& messages = log.codes;
  test::TempDir scratch{"vlr-labels"};
  fs::path dir = scratch.path();

  // The hooks are global and some tests install their own, so they are cleared both before and
  // after a test.
  void SetUp() override {
    resetDocument();
    labelHooks = LabelHooks{};
  }
  void TearDown() override {
    labelHooks = LabelHooks{};
  }
  std::string path(const std::string& name) { return (dir / name).string(); }
  // Returns the full path, so that a call can be used directly as the argument of a loader.
  std::string write(const std::string& name, const std::string& bytes) {
    EXPECT_EQ(writeWholeFile(path(name), bytes), 0);
    return path(name);
  }
  std::string read(const std::string& name) {
    std::string bytes;
    EXPECT_EQ(readWholeFile(path(name), bytes), 0);
    return bytes;
  }
  // Adds one label after the last: the current label starts from the template, the given texts are
  // laid over it, and the result is stored as entry n. The layout must be set beforehand.
  void append(const std::vector<std::string>& lines) {
    int n = doc.header.labelCount + 1;
    resetLabelToTemplate();
    // Overwrites just the start of the line: 6 characters laid over a line of 20 leave it 20 long,
    // with the template's remaining characters behind them.
    for (size_t i = 0; i < lines.size(); ++i) labelLine(static_cast<int>(i) + 1).replace(0, lines[i].size(), lines[i]);
    // Starts the entry from its default values, so that storeLabel finds nothing from an earlier
    // use of this number.
    doc.store.index[n] = LabelIndexEntry{};
    // On failure this returns from append alone, before the label count is raised; the calling
    // test goes on.
    ASSERT_TRUE(storeLabel(n));
    doc.header.labelCount = static_cast<int16_t>(n);
    // Position n in the list shows entry n. Tests change these slots afterwards to get a different
    // order.
    labelSlot(n) = n;
  }
};

// The header and layout of the small plain document below.
HeaderFields smallPlainHeader() {
  // Block 5 is the next free one: the first label packs to 15 + 14 + 8 = 37 bytes, which takes 3
  // blocks (1 to 3), and the second to 8 + 2 + 2 = 12 bytes, which takes block 4.
  HeaderFields h;
  h.nextBlock = 5;
  h.labelCount = 2;
  h.copies = 2;
  h.printMode = 3;
  h.listView = -1;
  return h;
}

// These values must agree with buildSmallPlainDocument. The -1 is written as the two bytes FF FF.
LayoutFields smallPlainLayout() {
  LayoutFields l;
  l.description = "Address labels";
  l.lineCount = 3;
  l.lineWidth = 20;
  l.printLines = 3;
  l.gapLines = 2;
  l.markCount = 1;
  l.templateInUse = -1;
  return l;
}

// A small plain document: 3 lines of 20, a mark, a template with fixed text,
// two labels and a sorted order.
std::string smallPlainImage() {
  HeaderFields h = smallPlainHeader();
  LayoutFields l = smallPlainLayout();
  // The order is fixed: header 75 bytes, layout 61, one mark 30, template 3 x 20 = 60, then for
  // each label 6 bytes of index and its text. With texts of 48 and 16 bytes the file has 302
  // bytes. The second number of an entry is the slot for that list position, so 2 and 1 mean the
  // order is reversed.
  return header(h) + layout(l) + mark("Bold", 1, 1) + padded("To:", 20) + padded("", 20) + padded("", 20) +
         entry(1, 2, {"To: Ann Baker", "12 Long Road", "Exeter"}) + entry(4, 1, {"To: Bo", "", ""});
}

// Sets up the document behind smallPlainImage, without labels: append supplies those and with them
// the label count. planCapacity comes last because the number of labels that fit depends on the
// lines and width.
void buildSmallPlainDocument() {
  doc.layout.description = padded("Address labels", 40);
  doc.layout.lineCount = 3;
  doc.layout.lineWidth = 20;
  doc.layout.printLines = 3;
  doc.layout.gapLines = 2;
  doc.layout.templateInUse = -1;
  doc.header.copies = 2;
  doc.header.printMode = 3;
  doc.header.listView = -1;
  doc.marks = {TypefaceMark{padded("Bold", 26), 1, 1}};
  doc.layout.markCount = 1;
  doc.labelTemplate = {"To:", "", ""};  // short in memory: written padded
  planCapacity();
}

TEST_F(LabelFileTest, PlainDocumentIsWrittenByteForByte) {
  buildSmallPlainDocument();
  append({"To: Ann Baker", "12 Long Road", "Exeter"});
  append({"To: Bo"});
  // Reverses the list without moving the stored texts: position 1 now shows entry 2, and the file
  // carries the slot words 2 and 1.
  labelSlot(1) = 2;
  labelSlot(2) = 1;
  doc.modified = true;
  ASSERT_EQ(writeLabelFile(path("SMALL.LAB"), false), 0);
  EXPECT_EQ(read("SMALL.LAB"), smallPlainImage());
  // A full save clears the unsaved flag and takes over the path as the document's name; an export
  // does neither.
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.name, path("SMALL.LAB"));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(LabelFileTest, LoadThenSaveIsIdentical) {
  std::string image = smallPlainImage();
  // Reserved and unused header bytes survive too.
  image[53] = 7;
  // Byte 58 is the high byte of the third unused word, which begins at 57. Byte 70 is the second
  // of the six reserved bytes, 69 to 74.
  image[58] = 9;
  image[70] = 'x';
  ASSERT_TRUE(loadLabelFile(write("IN.LAB", image), true));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(doc.header.labelCount, 2);
  EXPECT_EQ(labelSlot(1), 2);
  EXPECT_EQ(doc.header.listView, -1);
  // Loading does not fetch a label; the current label starts as a copy of the template.
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
  // fetchLabel takes a list position and goes through its slot, so 1 gives entry 2. The line comes
  // back at the full width of 20 although the file holds it trimmed.
  fetchLabel(1);
  EXPECT_EQ(labelLine(1), padded("To: Bo", 20));
  fetchLabel(2);
  EXPECT_EQ(labelLine(3), padded("Exeter", 20));
  ASSERT_EQ(writeLabelFile(path("OUT.LAB"), false), 0);
  EXPECT_EQ(read("OUT.LAB"), image);
}

// The loader numbers blocks anew from the block counts, in file order. "first" with CR LF is 7
// bytes, so block 1; two lines of 30 make 64 bytes, so blocks 2 to 5; "third" gets block 6, and
// the next free block is 7. The stored 500, -3, 0 and 99 play no part. Texts with fewer lines than
// the layout's five are accepted.
TEST_F(LabelFileTest, StoredStartBlocksAreIgnored) {
  HeaderFields h;
  h.nextBlock = 99;
  h.labelCount = 3;
  LayoutFields l;
  std::string image = header(h) + layout(l) + std::string(150, ' ') + entry(500, 1, {"first"}) +
                      entry(-3, 2, {std::string(30, 'L'), std::string(30, 'M')}) + entry(0, 3, {"third"});
  ASSERT_TRUE(loadLabelImage(image, true));
  EXPECT_EQ(doc.store.index[1].startBlock, 1);
  EXPECT_EQ(doc.store.index[2].startBlock, 2);
  EXPECT_EQ(doc.store.index[2].blockCount, 4);
  EXPECT_EQ(doc.store.index[3].startBlock, 6);
  EXPECT_EQ(doc.header.nextBlock, 7);
  fetchLabel(3);
  EXPECT_EQ(labelLine(1), padded("third", 30));
  fetchLabel(2);
  EXPECT_EQ(labelLine(2), std::string(30, 'M'));
}

// The word 5 becomes -1 on loading, so byte identity after a new save can be expected for files
// that already hold 0 or -1.
TEST_F(LabelFileTest, ListViewIsNormalised) {
  HeaderFields h;
  h.listView = 5;
  ASSERT_TRUE(loadLabelImage(header(h) + layout(LayoutFields{}) + std::string(150, ' '), true));
  EXPECT_EQ(doc.header.listView, -1);
}

TEST_F(LabelFileTest, LinkedDocumentIsWrittenAndReadBack) {
  HeaderFields h;
  h.linkKind = 1;
  h.labelCount = 40;
  // The word is kept as read: 0 comes back in BACK.LNK, while a new document has 1.
  h.nextBlock = 0;
  LayoutFields l;
  l.lineCount = 2;
  l.lineWidth = 10;
  // After the 64-byte path and the 12-byte name comes one byte with the number of placements, then
  // 9 bytes for each: four words and a reserved byte. The 40 labels have no text in the file,
  // because they come from the linked data.
  std::string link = padded("DATA\\CUSTOMER.DBF", 64) + padded("customer.dbf", 12) + std::string(1, '\x02') +
                     w16(1) + w16(1) + w16(1) + w16(10) + std::string(1, '\0') + w16(3) + w16(2) + w16(4) +
                     w16(6) + std::string(1, '\x05');
  std::string image = header(h) + layout(l) + padded("Dear", 10) + padded("", 10) + link;

  ASSERT_FALSE(loadLabelFile(write("CUST.LNK", image), true));  // no data link yet
  EXPECT_EQ(messages, std::vector<int>{850});
  // Unlike the failures in LoadErrorsAreReportedInOrder, this one leaves the loaded document in
  // place, so it can be inspected and saved again.
  EXPECT_TRUE(isLinked());
  EXPECT_EQ(doc.link.dataFileName, padded("DATA\\CUSTOMER.DBF", 64));
  ASSERT_EQ(doc.link.placements.size(), 2u);
  EXPECT_EQ(doc.link.placements[1].fieldNumber, 3);
  EXPECT_EQ(doc.link.placements[1].width, 6);
  EXPECT_EQ(doc.link.placements[1].reserved, 5);
  EXPECT_EQ(templateLine(1), padded("Dear", 10));
  ASSERT_EQ(writeLabelFile(path("BACK.LNK"), false), 0);
  EXPECT_EQ(read("BACK.LNK"), image);

  // With the data link present its answer is the result.
  messages.clear();
  labelHooks.openLinkedData = [] { return true; };
  EXPECT_TRUE(loadLabelImage(image, true));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LabelFileTest, NewLinkedDocumentMatchesTheLayoutTables) {
  doc.header.linkKind = 2;
  doc.header.labelCount = 3;
  planCapacity();
  doc.link.dataFileName = "people.hdr";  // short in memory: padded on writing
  doc.link.displayName = "people.hdr";
  // The values stand in file order: 2, 1, 5 and 20 as words, then 0 as a single byte.
  doc.link.placements = {FieldPlacement{2, 1, 5, 20, 0}};
  HeaderFields h;
  h.linkKind = 2;
  h.labelCount = 3;
  // The 150 blanks are the empty template, 5 lines of 30. The file ends with the placement
  // although the header counts 3 labels.
  std::string expected = header(h) + layout(LayoutFields{}) + std::string(150, ' ') + padded("people.hdr", 64) +
                         padded("people.hdr", 12) + std::string(1, '\x01') + w16(2) + w16(1) + w16(5) + w16(20) +
                         std::string(1, '\0');
  EXPECT_EQ(labelFileImage(false), expected);
}

// Marks belong to list positions, and the export writes marked labels in list order with new
// blocks and slots. The open document must not show any trace of it.
TEST_F(LabelFileTest, ExportWritesTheMarkedLabelsOnly) {
  buildSmallPlainDocument();
  append({"To: Ann Baker", "12 Long Road", "Exeter"});
  append({"To: Bo"});
  append({"To: Cy", "Hill"});
  labelSlot(1) = 3;
  labelSlot(3) = 1;
  setLabelMarked(1, true);  // shows entry 3 (Cy)
  setLabelMarked(3, true);  // shows entry 1 (Ann)
  doc.modified = true;
  fetchLabel(2);
  // This must be a copy, since the export may use the current label while it gathers the others.
  auto shown = doc.currentLabel;
  ASSERT_EQ(writeLabelFile(path("EXPORT.LAB"), true), 0);
  // The small document's header fits here too: "To: Cy" and "Hill" pack to 8 + 6 + 2 = 16 bytes,
  // exactly block 1, and Ann's label takes blocks 2 to 4. That again gives 2 labels and next block
  // 5.
  HeaderFields h = smallPlainHeader();
  LayoutFields l = smallPlainLayout();
  std::string expected = header(h) + layout(l) + mark("Bold", 1, 1) + padded("To:", 20) + padded("", 40) +
                         entry(1, 1, {"To: Cy", "Hill", ""}) + entry(2, 2, {"To: Ann Baker", "12 Long Road", "Exeter"});
  EXPECT_EQ(read("EXPORT.LAB"), expected);
  // The open document is as it was: its header, its current label, its
  // name and its unsaved changes.
  EXPECT_EQ(doc.header.labelCount, 3);
  // Ann's label takes blocks 1 to 3, Bo's 4 and Cy's 5, so the open document still continues at 6.
  EXPECT_EQ(doc.header.nextBlock, 6);
  EXPECT_EQ(doc.currentLabel, shown);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(doc.name, "");
  EXPECT_EQ(doc.exportName, path("EXPORT.LAB"));
}

TEST_F(LabelFileTest, ExportWithNoneMarkedIsAnEmptyPlainFile) {
  append({"x"});
  doc.header.linkKind = 0;
  ASSERT_EQ(writeLabelFile(path("NONE.LAB"), true), 0);
  // The document's one label is unmarked, so the count is 0, the next block is back at 1, and the
  // file ends after the template, at 75 + 61 + 150 = 286 bytes.
  HeaderFields h;
  h.nextBlock = 1;
  h.labelCount = 0;
  EXPECT_EQ(read("NONE.LAB"), header(h) + layout(LayoutFields{}) + std::string(150, ' '));
}

TEST_F(LabelFileTest, ExportOfALinkedDocumentFetchesTheRecords) {
  doc.header.linkKind = 1;
  doc.header.labelCount = 3;
  planCapacity();
  // Stands in for the data link: it puts the text for label n into the current label, from which
  // the export takes it. The result is a plain file with link kind 0, while the open document
  // stays linked.
  labelHooks.loadRecordLabel = [](int n) {
    resetLabelToTemplate();
    labelLine(1).replace(0, 7, "record" + std::to_string(n));
  };
  setLabelMarked(2, true);
  std::string image = labelFileImage(true);
  HeaderFields h;
  h.nextBlock = 3;  // 17 bytes: two blocks
  h.labelCount = 1;
  EXPECT_EQ(image, header(h) + layout(LayoutFields{}) + std::string(150, ' ') + entry(1, 1, {"record2", "", "", "", ""}));
  EXPECT_EQ(doc.header.linkKind, 1);
}

// Each bad image must give exactly one message: 62 where bytes are missing, 69 for a value out of
// range, 7 where the labels do not fit. The limits lie at 74 characters and 60 lines, which still
// load. With 9999 labels and width 75 together the answer is 7, so the label count is checked
// before the width. The nextBlock case works out as 32700 - 2452 - 49 = 30199.
TEST_F(LabelFileTest, LoadErrorsAreReportedInOrder) {
  LayoutFields good;
  struct Case {
    const char* what;
    std::string image;
    int error;
  } cases[] = {
      {"short header", header(HeaderFields{}).substr(0, 60), 62},
      {"short layout", header(HeaderFields{}) + layout(good).substr(0, 30), 62},
      {"short template", header(HeaderFields{}) + layout(good) + std::string(149, ' '), 62},
      {"width too large", header(HeaderFields{}) + layout([] { LayoutFields l; l.lineWidth = 75; return l; }()), 69},
      {"width too small", header(HeaderFields{}) + layout([] { LayoutFields l; l.lineWidth = 1; return l; }()), 69},
      {"no lines", header(HeaderFields{}) + layout([] { LayoutFields l; l.lineCount = 0; return l; }()), 69},
      {"61 lines", header(HeaderFields{}) + layout([] { LayoutFields l; l.lineCount = 61; return l; }()), 69},
      // 6540 labels fit 5 x 30; more is out of memory, reported before the size check.
      {"too many labels", header([] { HeaderFields h; h.labelCount = 6541; return h; }()) + layout(good), 7},
      {"labels and width", header([] { HeaderFields h; h.labelCount = 9999; return h; }()) +
                               layout([] { LayoutFields l; l.lineWidth = 75; return l; }()), 7},
      {"nextBlock past pool", header([] { HeaderFields h; h.nextBlock = 32700 - 6540 * 6 / 16 - 49; return h; }()) +
                                  layout(good), 7},
      {"60 x 74 too big for 10 labels", header(HeaderFields{}) +
                                            layout([] { LayoutFields l; l.lineWidth = 74; l.lineCount = 60; return l; }()) +
                                            std::string(4440, ' '), 0},
      {"short label text", header([] { HeaderFields h; h.labelCount = 1; return h; }()) + layout(good) +
                               std::string(150, ' ') + w16(1) + w16(2) + w16(1) + std::string(20, 'x'), 62},
      {"label past the pool", header([] { HeaderFields h; h.labelCount = 1; return h; }()) + layout(good) +
                                  std::string(150, ' ') + w16(1) + w16(32000) + w16(1), 7},
      {"negative block count", header([] { HeaderFields h; h.labelCount = 1; return h; }()) + layout(good) +
                                   std::string(150, ' ') + w16(1) + w16(-1) + w16(1), 69},
      {"too many marks", header(HeaderFields{}) + layout([] { LayoutFields l; l.markCount = 129; return l; }()), 69},
  };
  for (const Case& c : cases) {
    messages.clear();
    doc.layout.lineCount = 9;  // a failed load leaves a new document
    bool ok = loadLabelImage(c.image, true);
    EXPECT_EQ(ok, c.error == 0) << c.what;
    if (c.error == 0) {
      EXPECT_TRUE(messages.empty()) << c.what;
    } else {
      EXPECT_EQ(messages, std::vector<int>{c.error}) << c.what;
      // 5 is the line count of a new document, so neither the 9 set above nor a value from the
      // rejected image has remained.
      EXPECT_EQ(doc.layout.lineCount, 5) << c.what;
    }
  }
  messages.clear();
  EXPECT_FALSE(loadLabelFile(path("MISSING.LAB"), true));
  EXPECT_EQ(messages, std::vector<int>{53});
}

TEST_F(LabelFileTest, ByteFortyDecidesTheFormat) {
  // A current file with byte 40 changed goes to the old-file reader, which
  // finds no "III" and a version mark that is not 0 or 22.
  std::string image = smallPlainImage();
  // Byte 40 is the mark behind the 40-byte title, 26 in a current file. Byte 12 lies within that
  // title, so changing it alone would not matter to the current format.
  image[40] = 0;
  image[12] = 5;
  EXPECT_FALSE(loadLabelImage(image, true));
  EXPECT_EQ(messages, std::vector<int>{69});
}

TEST_F(LabelFileTest, FailedSaveLeavesThePreviousFile) {
  buildSmallPlainDocument();
  append({"old"});
  ASSERT_EQ(writeLabelFile(path("KEEP.LAB"), false), 0);
  std::string before = read("KEEP.LAB");
  // Each of these labels packs to 21 + 10 + 12 = 43 bytes, stored as 48 plus 6 of index. The 200
  // of them come to 10800 bytes, far above the limit set below, while the first save stays under
  // it.
  for (int i = 0; i < 200; ++i) append({"a longer label text", "line two", "line three"});
  doc.modified = true;

  // Writes past 1000 bytes fail as on a full disk.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Lowering just the soft limit allows the old value to be set again without special rights.
  small.rlim_cur = 1000;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that writeLabelFile can return.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int err = writeLabelFile(path("KEEP.LAB"), false);
  // The limit applies to the whole process, so it is lifted before the checks below touch files or
  // print.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(err, 61);
  EXPECT_EQ(read("KEEP.LAB"), before);
  EXPECT_TRUE(doc.modified);  // nothing was saved
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  EXPECT_EQ(writeLabelFile(path("NO_SUCH_DIR/X.LAB"), false), 76);
}

// Whatever the store accepted, the file loads again: the store stops short
// of the blocks that the load check keeps free.
TEST_F(LabelFileTest, AFullDocumentLoadsAgain) {
  doc.layout.lineCount = 60;
  doc.layout.lineWidth = 74;
  planCapacity();
  // Labels of 60 full lines (60 x 76 = 4560 bytes, 285 blocks) fill most of the pool, then labels
  // with one full line (76 + 59 x 2 = 194 bytes, 13 blocks) fill the rest. Each round ends when
  // the store refuses a label, which is why append, where a refusal is a failure, is not used.
  for (int lines : {60, 1}) {
    while (true) {
      resetLabelToTemplate();
      for (int i = 1; i <= lines; ++i) labelLine(i) = std::string(74, 'f');
      int n = doc.header.labelCount + 1;
      doc.store.index[n] = LabelIndexEntry{};
      if (!storeLabel(n)) break;
      doc.header.labelCount = static_cast<int16_t>(n);
      labelSlot(n) = n;
    }
  }
  EXPECT_LT(freeBlocks(), 13);  // less than the 13 blocks of one more label
  // Taken before loading, which replaces the document.
  int count = doc.header.labelCount;
  messages.clear();
  ASSERT_TRUE(loadLabelImage(labelFileImage(false), true));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(doc.header.labelCount, count);
}

TEST_F(LabelFileTest, LayoutFileReadsLayoutMarksAndTemplate) {
  // The layout loader is given a bare file name and looks in the directory named by VLR_HOME. The
  // lower-case name below still finds LARGE.LBF.
  setenv("VLR_HOME", dir.c_str(), 1);
  LayoutFields l;
  l.description = "Large";
  l.lineCount = 2;
  l.lineWidth = 8;
  l.markCount = 1;
  l.labelsAcross = 3;
  // Both template lines are exactly 8 characters, the layout's width, so they need no padding or
  // separator.
  write("LARGE.LBF", layout(l) + mark("Italic", 2, 3) + "Line one" + "Line two");
  EXPECT_EQ(loadLayoutFile("large.lbf"), 0);
  EXPECT_EQ(doc.layout.lineCount, 2);
  EXPECT_EQ(doc.layout.labelsAcross, 3);
  ASSERT_EQ(doc.marks.size(), 1u);
  EXPECT_EQ(doc.marks[0].commandName, padded("Italic", 26));
  EXPECT_EQ(doc.marks[0].column, 3);
  EXPECT_EQ(doc.labelTemplate, (std::vector<std::string>{"Line one", "Line two"}));

  // A wrong mark byte counts as 62, like missing bytes; a width of 80 gives 69 although enough
  // bytes follow.
  struct Case {
    std::string bytes;
    int error;
  } cases[] = {
      {[] { LayoutFields b; b.mark = 0; return layout(b); }() + std::string(150, ' '), 62},
      {layout(LayoutFields{}).substr(0, 60), 62},
      {layout(LayoutFields{}) + std::string(149, ' '), 62},
      {[] { LayoutFields b; b.lineWidth = 80; return layout(b); }() + std::string(400, ' '), 69},
  };
  for (const Case& c : cases) {
    resetDocument();
    EXPECT_EQ(loadLayoutImage(c.bytes), c.error);
    // 30 is the width of the new document made above. A rejected layout changes nothing, whereas a
    // failed label file load leaves a new document.
    EXPECT_EQ(doc.layout.lineWidth, 30);  // the document is untouched
  }
  EXPECT_EQ(loadLayoutFile("MISSING.LBF"), 53);
  unsetenv("VLR_HOME");
}

}  // namespace
