// The layout menu: refitting stored labels to a changed template and size,
// the design printed with its typeface marks, the test pattern and the
// template editor's "~" for the fixed blank.
#include <gtest/gtest.h>

#include <filesystem>

#include "format_support.h"

namespace vlr {
namespace {

using test::FormatTest;
using test::makeDocument;
using test::StockLayout;

// Refitting goes cell by cell: cells that held old fixed text are cleared, typed characters keep
// their column, and the new fixed text is laid on top. For "To: Smith" with "To:" becoming "T:",
// cells 1 to 3 are cleared and "T:" fills two of them. Smith stays at column 5, so two blanks
// stand before it.
TEST(RefitLine, TypedTextKeepsItsCellsWhereTheNewTemplateIsBlank) {
  struct Case {
    std::string name, oldLabel, oldTemplate, newTemplate;
    int width;
    std::string expected;  // right-trimmed
  } cases[] = {
      {"fixed text shortened", "To: Smith", "To:", "T:", 20, "T:  Smith"},
      {"fixed text removed", "Name: John Smith", "Name:", "", 20, "      John Smith"},
      {"fixed text moved right over blanks", "Ref 12", "Ref", "      Ref:", 20, "    12Ref:"},
      {"new fixed text wins in its own cells", "To: Smith", "To:", "To:  Mr", 20, "To: SMrth"},
      {"cut to a narrower line", "To: Smithers", "To:", "T:", 8, "T:  Smit"},
      {"a typed character equal to nothing of the old template stays", "A:aA", "A:", "", 10, "  aA"},
  };
  for (const Case& c : cases) {
    const std::string got = refitLine(c.oldLabel, c.oldTemplate, c.newTemplate, c.width);
    // The result has the full width whatever the length of the inputs, and the trim below only
    // keeps the table readable.
    EXPECT_EQ(got.size(), static_cast<size_t>(c.width)) << c.name;
    EXPECT_EQ(rightTrim(got), c.expected) << c.name;
  }
  // Trailing blanks do not make a template line different, but a leading blank does, because it
  // moves the fixed text to other cells.
  EXPECT_FALSE(templateLineChanged("To:   ", "To:"));
  EXPECT_TRUE(templateLineChanged("To:", " To:"));
}

TEST(RefitLabel, OnlyChangedLinesAreRefitted) {
  const std::vector<std::string> oldTemplate = {"To:      ", "         ", "Ref:     "};
  const std::vector<std::string> newTemplate = {"At:          ", "             ", "Ref:         ", "Thanks       "};
  const std::vector<std::string> oldLabel = {"To: Smith", "To: line 2", "Ref: 7"};
  const auto lines = refitLabel(oldLabel, oldTemplate, newTemplate, 4, 13);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "At: Smith    ") << "changed: the old fixed text goes, the typed text stays";
  EXPECT_EQ(lines[1], "To: line 2   ") << "unchanged template line: the label line as it was";
  EXPECT_EQ(lines[2], "Ref: 7       ");
  EXPECT_EQ(lines[3], "Thanks       ") << "a line the old label did not have is the template's";
}

// A 20 x 3 document: the template names the addressee on line 1; labels
// are stored in a sorted order (position 1 shows entry 2) and one is marked.
void makeAddressDocument() {
  StockLayout s;
  s.lineWidth = 20;
  s.lineCount = 3;
  s.printLines = 3;
  makeDocument(s, {{"To: Smith", "1 High Street"}, {"To: Jones", "22 Low Road"}, {"To: Brown"}}, false);
  doc.labelTemplate = {"To:", "", ""};
  fitLines(doc.labelTemplate, 3, 20);
  doc.layout.templateInUse = -1;
  // Positions 1 and 2 are swapped, so position 1 shows Jones and position 2 shows Smith. A refit
  // that rebuilt the labels in entry order would be noticed.
  labelSlot(1) = 2;
  labelSlot(2) = 1;
  setLabelMarked(3, true);
  // Cleared after the set-up calls, so that a test finding it set knows that the menu did it.
  doc.modified = false;
  doc.currentLabel = doc.labelTemplate;
}

// Takes a position in the sorted order and a line counted from 1. The fetch replaces
// doc.currentLabel, so a test that checks the current label itself must do so before the first
// call.
std::string shownLine(int n, int line) {
  fetchLabel(n);
  return rightTrim(doc.currentLabel[static_cast<size_t>(line - 1)]);
}

TEST_F(FormatTest, RefitLabelsMovesTypedTextIntoTheNewTemplateAndSize) {
  makeAddressDocument();
  // Yes to the question; the layout: 16 characters, 2 lines; the template:
  // "To:" becomes "T:"; leave the layout menu.
  ASSERT_EQ(test::startHeadless("Y<F1><Tab>16<Tab>2<Enter><F2>T: <Esc><Esc>"), "");
  documentLayout();
  test::stopHeadless();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(doc.layout.lineWidth, 16);
  EXPECT_EQ(doc.layout.lineCount, 2);
  // After the refit the current label is the new template. This is checked before shownLine
  // fetches a label over it.
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
  ASSERT_EQ(labelCount(), 3);
  EXPECT_EQ(shownLine(1, 1), "T:  Jones") << "the sorted order survives";
  EXPECT_EQ(shownLine(1, 2), "22 Low Road");
  EXPECT_EQ(shownLine(2, 1), "T:  Smith");
  EXPECT_EQ(shownLine(2, 2), "1 High Street");
  EXPECT_EQ(shownLine(3, 1), "T:  Brown");
  EXPECT_TRUE(isLabelMarked(3));
  EXPECT_FALSE(isLabelMarked(1));
  EXPECT_EQ(doc.markedCount, 1);
  EXPECT_TRUE(doc.modified);

  // The store has no gaps, so the document is saved and read back whole.
  int blocks = 0;
  for (int k = 1; k <= 3; ++k) blocks += doc.store.index[static_cast<size_t>(k)].blockCount;
  // Blocks are numbered from 1, so with the labels packed one behind the other the next free block
  // is 1 plus the sum of their block counts. A gap would make it larger.
  EXPECT_EQ(doc.header.nextBlock, 1 + blocks);
  ASSERT_EQ(writeLabelFile(path("REFIT.LAB"), false), 0);
  // Loading replaces the document in memory, so the two lines below are read from the file and not
  // from the refitted store.
  ASSERT_TRUE(loadLabelFile(path("REFIT.LAB"), true));
  EXPECT_EQ(shownLine(1, 1), "T:  Jones");
  EXPECT_EQ(shownLine(3, 1), "T:  Brown");
}

TEST_F(FormatTest, RefitLabelsAsksFirstAndNoLeavesEverythingAsItWas) {
  makeAddressDocument();
  // The whole file image serves as the snapshot: any difference in layout, template, order or
  // labels would show in one comparison.
  const std::string before = labelFileImage(false);
  ASSERT_EQ(test::startHeadless("N"), "");
  documentLayout();
  test::stopHeadless();
  EXPECT_EQ(labelFileImage(false), before);
  EXPECT_FALSE(doc.modified);
}

TEST_F(FormatTest, ASpacingChangeKeepsTheLabelsAndMarksTheDocument) {
  makeAddressDocument();
  // The gap belongs to the layout part, which is expected to change. Cutting off header and layout
  // leaves the part that must stay byte for byte the same.
  const std::string labelsBefore = labelFileImage(false).substr(kHeaderSize + kLayoutSize);
  ASSERT_EQ(test::startHeadless("Y<F1><Tab><Tab><Tab><Tab>3<Enter><Esc>"), "");
  documentLayout();
  test::stopHeadless();
  EXPECT_EQ(doc.layout.gapLines, 3);
  EXPECT_EQ(labelFileImage(false).substr(kHeaderSize + kLayoutSize), labelsBefore);
  EXPECT_TRUE(doc.modified) << "the gap is saved with the document";
}

TEST_F(FormatTest, LabelsThatDoNotFitTheNewSizeKeepTheOldLayout) {
  StockLayout s;
  std::vector<std::vector<std::string>> labels(300, {"A label with some text on it", "and a second line"});
  makeDocument(s, labels, false);
  doc.modified = false;
  const std::string before = labelFileImage(false);
  // 60 lines of 74 characters leave room for far fewer than 300 labels.
  ASSERT_EQ(test::startHeadless("Y<F1><Tab>74<Tab>60<Enter><Esc>"), "");
  documentLayout();
  test::stopHeadless();
  EXPECT_EQ(messages_, std::vector<int>{msg::kMsgLabelsDoNotFit});
  // The image includes the layout, so equality shows that the old size is back as well as the
  // labels.
  EXPECT_EQ(labelFileImage(false), before);
  EXPECT_TRUE(doc.modified) << "offered for saving, in case the new layout was saved from the layout menu";
}

TEST_F(FormatTest, ALayoutOfADocumentWithoutLabelsIsReplannedForTheNewSize) {
  resetDocument();
  doc.open = true;
  const int capacity = doc.store.capacity;
  // The script has no "Y" in front: without labels there is nothing to refit and no question
  // comes. A question here would swallow the F1.
  ASSERT_EQ(test::startHeadless("<F1><Tab>74<Tab>60<Enter><Esc>"), "");
  documentLayout();
  test::stopHeadless();
  EXPECT_TRUE(messages_.empty());
  EXPECT_LT(doc.store.capacity, capacity);
  // The arguments are lines first, then characters, the reverse of the order in which the dialog
  // asks for them. The division drops the remainder, so a label that would fit only in part is not
  // counted.
  EXPECT_EQ(doc.store.capacity, 32700 / estimatedBlocksPerLabel(60, 74));
  EXPECT_TRUE(doc.modified);
}

TEST_F(FormatTest, DesignWithMarksNamesEachKnownCommandInFrontOfItsColumn) {
  test::loadTestPrinter();
  resetDocument();
  doc.layout.lineWidth = 10;
  doc.layout.lineCount = 3;
  doc.layout.printLines = 2;
  setTemplate({"Name:", "", "Not printed"});
  using test::typefaceMark;
  doc.marks = {typefaceMark(1, 1, "normal"), typefaceMark(1, 7, "BOLD"), typefaceMark(2, 3, "NONE"),
               typefaceMark(2, 4, ""), typefaceMark(4, 1, "BOLD")};
  const auto design = designWithMarks(testPattern(doc.labelTemplate), doc.marks, lineCount());
  EXPECT_EQ(design[0], "[NORMAL]Name:+[BOLD]++++") << "the name as the printer definition holds it";
  EXPECT_EQ(design[1], "++++++++++") << "unknown and blank names insert nothing";

  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetFile;
  // The design must still come out, so the print has to start from a fresh abort state instead of
  // taking this one for a stop.
  printOutput.abortState = 1;  // left over from an earlier run
  printDesignWithMarks();
  installPrinterPortDouble(nullptr);
  // Two lines arrive because printLines is 2, though the template has three. They reach the
  // printer port although the target was set to a file.
  EXPECT_EQ(port.received[0], "[NORMAL]Name:+[BOLD]++++\r\n++++++++++\r\n");
  EXPECT_EQ(printOutput.outputTarget, kTargetFile) << "the run's target comes back";
  EXPECT_EQ(port.jobsEnded, 1);
}

TEST_F(FormatTest, TemplateEditorShowsAndTypesTheFixedBlankAsTilde) {
  resetDocument();
  // The literal is split because a hex escape takes in every hex digit that follows, and "B" is
  // one.
  setTemplate({std::string("A\xFF" "B")});
  const std::string dump = path("screen.txt");
  // The template: past the three characters, type "~" (a fixed blank),
  // look at the box, leave the editor and the menu.
  ASSERT_EQ(test::startHeadless("<F2><Right><Right><Right>~<Screen><Esc><Esc>", dump), "");
  layoutMenu();
  test::stopHeadless();
  // The typed "~" is stored as the byte FF, the same as the fixed blank that was there before. The
  // tilde exists only on the screen.
  EXPECT_EQ(rightTrim(doc.labelTemplate[0]), std::string("A\xFF" "B\xFF"));
  EXPECT_TRUE(formats.formatModified);
  const auto dumps = test::parseDumps(test::readFileText(dump), false);
  ASSERT_FALSE(dumps.empty());
  bool shown = false;
  for (const auto& line : dumps[0].lines) shown = shown || line.find("A~B~") != std::string::npos;
  EXPECT_TRUE(shown) << "the fixed blanks are shown as ~ while the template is edited";
  EXPECT_EQ(rightTrim(dumps[0].lines[24]), getText(txt::kTemplateStatus));
}

TEST_F(FormatTest, TestPatternShowsTheBlanksAsPlusUntilAKey) {
  resetDocument();
  doc.layout.lineWidth = 8;
  doc.layout.lineCount = 2;
  setTemplate({"Name:", std::string(8, '\xFF')});
  const std::string dump = path("screen.txt");
  ASSERT_EQ(test::startHeadless("<F4><Screen>x<Screen><Esc>", dump), "");
  layoutMenu();
  test::stopHeadless();
  const auto dumps = test::parseDumps(test::readFileText(dump), false);
  ASSERT_EQ(dumps.size(), 2u);
  auto shows = [](const test::Dump& d, const std::string& text) {
    for (const auto& line : d.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows(dumps[0], "Name:+++")) << "fixed blanks are no cells to type";
  EXPECT_FALSE(shows(dumps[0], "++++")) << "fixed blanks are shown as they are";
  EXPECT_FALSE(shows(dumps[1], "Name:+"));
  // The pattern is for display only, so no plus may remain in the label being edited.
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
}

TEST_F(FormatTest, PrinterSetupEntryRunsItsHook) {
  resetDocument();
  // The test compares with the count at the start, so bells rung earlier do not matter.
  const int bells = bellsRung();
  ASSERT_EQ(test::startHeadless("<F5><Esc>"), "");
  layoutMenu();
  test::stopHeadless();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(bellsRung(), bells + 1) << "with nothing wired to it, the attention signal";

  int runs = 0;
  // The hook refers to a local variable and is valid only within this test. The fixture's SetUp
  // puts fresh hooks in place before the next one.
  formatHooks.printerSetup = [&runs] { ++runs; };
  ASSERT_EQ(test::startHeadless("<F5><Esc>"), "");
  layoutMenu();
  test::stopHeadless();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vlr
