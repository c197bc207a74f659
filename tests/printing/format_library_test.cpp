// Label stock formats: the effects of the layout dialog, the .LBF file as
// saveFormat writes it, its write errors, and the format menu's commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "format_support.h"
#include "labels/label_editor.h"
#include "printing/format_picker.h"

namespace vlr {
namespace {

using test::FormatTest;

// Compares position only, so the expected marks need no typeface; the stream operator lets a
// failed expectation print readable positions.
struct MarkAt {
  int line, column;
  bool operator==(const MarkAt&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const MarkAt& m) {
    return out << "(" << m.line << "," << m.column << ")";
  }
};

// Keeps the order of the marks, so the comparisons below also notice marks that were reordered.
std::vector<MarkAt> marksOf(const std::vector<TypefaceMark>& marks) {
  std::vector<MarkAt> out;
  for (const TypefaceMark& m : marks) out.push_back({m.line, m.column});
  return out;
}

TEST(LayoutFields, DialogEffectsOnTemplateMarksAndPrintLines) {
  const std::string forty = "0123456789ABCDEFGHIJ0123456789abcdefghij";
  struct Case {
    std::string name;
    int width, count;                 // before
    std::vector<std::string> lines;   // the template before (blank padded)
    std::vector<MarkAt> marks;
    int newWidth, newCount, unprinted;
    std::vector<std::string> expectLines;  // right-trimmed
    std::vector<MarkAt> expectMarks;
    // The new line count less the unprinted lines, which are first limited to one less than the
    // count: 6 - 2 = 4, and for 3 lines with 9 asked for, 3 - 2 = 1.
    int expectPrintLines;
    // A new width or line count is a format change; a different number of unprinted lines alone is
    // not.
    bool expectModified;
  };
  const std::vector<Case> cases = {
      {"narrower: a mark behind the new end moves to width + 1, lines are cut",
       40, 2, {forty, "short"}, {{1, 35}, {2, 10}}, 30, 2, 0,
       {forty.substr(0, 30), "short"}, {{1, 31}, {2, 10}}, 2, true},
      {"fewer lines: the marks on the lines that are gone are deleted",
       20, 6, {"a", "b", "c", "d", "e", "f"}, {{1, 1}, {4, 3}, {5, 2}, {6, 7}}, 20, 4, 0,
       {"a", "b", "c", "d"}, {{1, 1}, {4, 3}}, 4, true},
      {"wider: a line ending in ^ grows with ^, others with blanks",
       10, 2, {"Name:^^^^^", "Street"}, {}, 14, 2, 0,
       {"Name:^^^^^^^^^", "Street"}, {}, 2, true},
      {"narrower: a line ending in ^ is only cut",
       10, 1, {"Name:^^^^^"}, {}, 8, 1, 0, {"Name:^^^"}, {}, 1, true},
      {"a mark behind the old line end follows the new end", 10, 1, {"x"}, {{1, 11}, {1, 4}}, 16, 1, 0,
       {"x"}, {{1, 17}, {1, 4}}, 1, true},
      {"field 4 = 2 with 6 lines gives printLines 4", 30, 6, {}, {}, 30, 6, 2, {"", "", "", "", "", ""}, {}, 4, false},
      {"lines not printed are at most lineCount - 1", 30, 3, {}, {}, 30, 3, 9, {"", "", ""}, {}, 1, false},
      {"more lines: new lines are blank", 12, 1, {"top"}, {}, 12, 3, 0, {"top", "", ""}, {}, 3, true},
  };
  for (const Case& c : cases) {
    LabelLayout layout;
    layout.lineWidth = static_cast<int16_t>(c.width);
    layout.lineCount = static_cast<int16_t>(c.count);
    layout.printLines = static_cast<int16_t>(c.count);
    layout.description = padField("Stock", kTitleSize);
    std::vector<std::string> lines = c.lines;
    // Pads the short template lines to the old width first, so that a line ending in ^ at the last
    // column can be told from one ending in blanks.
    fitLines(lines, c.count, c.width);
    std::vector<TypefaceMark> marks;
    for (const MarkAt& m : c.marks) marks.push_back(test::typefaceMark(m.line, m.column, "BOLD"));

    // Starting from the fields of the layout itself keeps whatever a case does not set, such as
    // the description, from counting as a change.
    LayoutFields f = layoutFieldsOf(layout);
    f.lineWidth = c.newWidth;
    f.lineCount = c.newCount;
    f.unprintedLines = c.unprinted;
    const bool modified = applyLayoutFields(f, layout, marks, lines);

    EXPECT_EQ(modified, c.expectModified) << c.name;
    EXPECT_EQ(layout.lineWidth, c.newWidth) << c.name;
    EXPECT_EQ(layout.lineCount, c.newCount) << c.name;
    EXPECT_EQ(layout.printLines, c.expectPrintLines) << c.name;
    ASSERT_EQ(lines.size(), c.expectLines.size()) << c.name;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The full width is checked before trimming, since the expected texts are written without
      // their trailing blanks and could not show a line of the wrong length.
      EXPECT_EQ(lines[i].size(), static_cast<size_t>(c.newWidth)) << c.name << " line " << i + 1;
      EXPECT_EQ(rightTrim(lines[i]), c.expectLines[i]) << c.name << " line " << i + 1;
    }
    EXPECT_EQ(marksOf(marks), c.expectMarks) << c.name;
    // The count stored in the layout has to follow the list when marks are deleted with their
    // lines.
    EXPECT_EQ(layout.markCount, static_cast<int>(marks.size())) << c.name;
  }
}

TEST(LayoutFields, DescriptionCountsAsAChangeAndTheTemplateFlagsFollowTheLines) {
  LabelLayout layout;
  layout.description = padField("Old", kTitleSize);
  std::vector<std::string> lines = {"", "", "", "", "   @SEQ"};
  fitLines(lines, 5, 30);
  layout.templateInUse = -1;
  layout.sequencePosition = 5 * 256 + 4;
  std::vector<TypefaceMark> marks;

  LayoutFields f = layoutFieldsOf(layout);
  f.gapLines = 3;
  f.labelsAcross = 2;
  f.acrossGap = 4;
  f.leftMargin = 5;
  // The spacing values are stored all the same; only the return value says that the format itself
  // is unchanged.
  EXPECT_FALSE(applyLayoutFields(f, layout, marks, lines)) << "the spacing of the stock is no format change";
  EXPECT_EQ(layout.gapLines, 3);
  EXPECT_EQ(layout.labelsAcross, 2);
  EXPECT_EQ(layout.acrossGap, 4);
  EXPECT_EQ(layout.leftMargin, 5);
  EXPECT_EQ(layout.sequencePosition, 5 * 256 + 4);

  f.description = "New";
  f.lineCount = 4;  // the line with "@SEQ" goes
  EXPECT_TRUE(applyLayoutFields(f, layout, marks, lines));
  EXPECT_EQ(layout.description, padField("New", kTitleSize));
  // The four lines left are blank, so the template no longer counts as in use, and the sequence
  // position goes with the line that held it.
  EXPECT_EQ(layout.templateInUse, 0);
  EXPECT_EQ(layout.sequencePosition, 0);
}

TEST_F(FormatTest, LayoutDialogAppliesOkAndCancelSetsTheLineCountToZero) {
  struct Case {
    std::string keys;
    int width, count, printLines;  // 0 count: cancelled
    bool modified;
  } cases[] = {
      {"<Tab>36<Tab>4<Tab>1<Enter>", 36, 4, 3, true},
      {"<Tab>99<Tab>0<Enter>", 74, 1, 1, true},  // two digits, limited to the range
      {"<Tab>36<Esc>", 30, 0, 5, false},
      {"<Tab><Tab><Tab>3<A-o>", 30, 5, 2, false},  // Alt-O presses OK
  };
  for (const Case& c : cases) {
    resetDocument();
    resetFormats();
    setTemplate({"First line"});
    ASSERT_EQ(test::startHeadless(c.keys), "");
    editLayout(doc.layout);
    test::stopHeadless();
    EXPECT_EQ(doc.layout.lineCount, c.count) << c.keys;
    EXPECT_EQ(formats.formatModified, c.modified) << c.keys;
    // A line count of 0 is how editLayout reports a cancel, so the width and print lines listed
    // for that case are not compared.
    if (c.count == 0) continue;
    EXPECT_EQ(doc.layout.lineWidth, c.width) << c.keys;
    EXPECT_EQ(doc.layout.printLines, c.printLines) << c.keys;
    ASSERT_EQ(doc.labelTemplate.size(), static_cast<size_t>(c.count)) << c.keys;
    EXPECT_EQ(doc.labelTemplate[0].size(), static_cast<size_t>(c.width)) << c.keys;
    // After OK the current label starts out as a copy of the refitted template.
    EXPECT_EQ(doc.currentLabel, doc.labelTemplate) << c.keys;
  }
}

// The .LBF bytes of a small format, built by hand from the file layout.
std::string handBuiltFormat() {
  // The size works out as 40 + 1 for description and marker, 20 for ten 16-bit values, 30 for one
  // mark and 30 for three lines of ten characters: 121 bytes.
  std::string b = padField("Shipping label", 40);
  b += '\x1A';
  // In order: line count, line width, print lines, the gap lines and the mark count (both 1 here),
  // template in use, sequence position 2 * 256 + 1 = 513, labels across, the gap between them and
  // the left margin.
  for (int v : {3, 10, 2, 1, 1, -1, 2 * 256 + 1, 2, 3, 4}) appendI16(b, static_cast<int16_t>(v));
  // One mark: the typeface name padded to 26 bytes, then its line and its column.
  b += padField("BOLD", 26);
  appendI16(b, 2);
  appendI16(b, 1);
  b += "To:       ";
  b += "@SEQ      ";
  b += std::string("\xFF", 1) + "         ";
  return b;
}

// Sets up in memory the same format that handBuiltFormat spells out as bytes; a change to one
// needs the same change in the other.
void makeShippingFormat() {
  resetDocument();
  LabelLayout& l = doc.layout;
  l.description = padField("Shipping label", kTitleSize);
  l.lineCount = 3;
  l.lineWidth = 10;
  l.printLines = 2;
  l.gapLines = 1;
  l.templateInUse = -1;
  l.sequencePosition = 2 * 256 + 1;
  l.labelsAcross = 2;
  l.acrossGap = 3;
  l.leftMargin = 4;
  l.layoutMark = 0;  // written as 26 whatever the record holds
  doc.marks = {test::typefaceMark(2, 1, "BOLD")};
  doc.labelTemplate = {"To:", "@SEQ", "\xFF"};  // short lines are padded
  l.markCount = 1;
}

TEST_F(FormatTest, SaveFormatWritesTheFileByteForByte) {
  makeShippingFormat();
  formats.formatModified = true;
  // The keys are queued before the call: saveFormat gets no name, so it opens its name dialog, and
  // that reads them.
  ASSERT_EQ(test::startHeadless("SHIP<Enter>"), "");
  const std::string written = saveFormat("");
  test::stopHeadless();
  EXPECT_EQ(written, path("SHIP.LBF")) << "a relative name is taken in the program directory, with .LBF";
  EXPECT_EQ(test::readFileText(path("SHIP.LBF")), handBuiltFormat());
  EXPECT_FALSE(formats.formatModified);
  EXPECT_TRUE(messages_.empty());

  // What is written reads back as the same layout.
  resetDocument();
  ASSERT_EQ(loadLayoutFile("SHIP.LBF"), 0);
  EXPECT_EQ(layoutImage(), handBuiltFormat());
}

TEST_F(FormatTest, AWriteErrorOffersTheNameAgainAndCancelWritesNothing) {
  makeShippingFormat();
  // Set by hand, because only a successful save may clear it and both outcomes are checked below.
  formats.formatModified = true;
  // /proc takes no new files: the write fails before anything is replaced.
  int answer = 2;
  // Stands in for the message box: it records the code and returns the button in answer, 2 for
  // Cancel or 1 for Retry. The variable is captured by reference, so changing it later changes the
  // reply without setting the hook again.
  screenHooks.showMessage = [&](int code, int buttons) {
    messages_.push_back(code);
    EXPECT_EQ(buttons, txt::kButtonsRetryCancel);
    return answer;
  };
  ASSERT_EQ(test::startHeadless("/proc/SHIP<Enter>"), "");
  EXPECT_EQ(saveFormat(""), "");
  test::stopHeadless();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(formats.formatModified) << "a format that was not written is still changed";

  // Retry: the name dialog comes back with the name typed; another name works.
  messages_.clear();
  answer = 1;
  // The second SHIP replaces the offered /proc/SHIP instead of being added to it, as the returned
  // path shows; so just one message appears.
  ASSERT_EQ(test::startHeadless("/proc/SHIP<Enter>SHIP<Enter>"), "");
  EXPECT_EQ(saveFormat(""), path("SHIP.LBF"));
  test::stopHeadless();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(test::readFileText(path("SHIP.LBF")), handBuiltFormat());
  EXPECT_FALSE(formats.formatModified);
}

TEST_F(FormatTest, SavingOverAnotherFormatKeepsItWhenTheWriteFails) {
  makeShippingFormat();
  ASSERT_EQ(writeFormatFile(path("SHIP.LBF")), 0);
  const std::string before = test::readFileText(path("SHIP.LBF"));
  // A directory where the file should be: nothing is replaced.
  std::filesystem::create_directory(path("DIR.LBF"));
  EXPECT_NE(writeFormatFile(path("DIR.LBF")), 0);
  EXPECT_EQ(test::readFileText(path("SHIP.LBF")), before);
  // rfind with position 0 matches only at the start of a name, so this rejects names beginning
  // with .vlr- and no others.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".vlr-", 0), std::string::npos) << "no temporary file left";
}

TEST_F(FormatTest, DeleteAsksWithTheNameAndOnlyYesDeletes) {
  struct Case {
    std::string answer;
    bool deleted;
  } cases[] = {{"Y", true}, {"N", false}, {"<Esc>", false}};
  for (const Case& c : cases) {
    // Both files are written anew in each round, since the Yes case removes A.LBF.
    makeShippingFormat();
    ASSERT_EQ(writeFormatFile(path("A.LBF")), 0);
    ASSERT_EQ(writeFormatFile(path("B.LBF")), 0);
    const std::string dump = path("screen.txt");
    // An old dump would let a later case pass on the screen of an earlier one.
    std::filesystem::remove(dump);
    // Delete, the first format of the list, the question, then leave.
    ASSERT_EQ(test::startHeadless("<F3><Enter><Screen>" + c.answer + "<Esc>", dump), "");
    formatLibrary();
    test::stopHeadless();
    EXPECT_EQ(std::filesystem::exists(path("A.LBF")), !c.deleted) << c.answer;
    EXPECT_TRUE(std::filesystem::exists(path("B.LBF"))) << c.answer;
    const auto dumps = test::parseDumps(test::readFileText(dump), false);
    ASSERT_FALSE(dumps.empty());
    std::string question;
    // The lines are joined because the question and the file name may stand on different screen
    // lines; they are searched for separately.
    for (const auto& line : dumps[0].lines) question += line + "\n";
    EXPECT_NE(question.find(getText(txt::kAskDeleteFormat).substr(0, 20)), std::string::npos) << question;
    EXPECT_NE(question.find("A.LBF"), std::string::npos) << question;
  }
}

TEST_F(FormatTest, EditedFormatIsSavedUnderItsNameAndListedWithItsNewDescription) {
  makeShippingFormat();
  ASSERT_EQ(writeFormatFile(path("SHIP.LBF")), 0);
  const std::string dump = path("screen.txt");
  // Edit, the one format; the layout menu: a new description; leave it,
  // Yes to the question, its own name as offered and Yes to replacing its
  // file; leave the format menu.
  ASSERT_EQ(test::startHeadless("<F2><Enter><Screen><F1>Parcels<Enter><Esc>Y<Enter>Y<Esc>", dump), "");
  formatLibrary();
  test::stopHeadless();
  EXPECT_TRUE(messages_.empty());
  const auto dumps = test::parseDumps(test::readFileText(dump), false);
  ASSERT_FALSE(dumps.empty());
  EXPECT_NE(dumps[0].lines[1].find("SHIP.LBF"), std::string::npos) << "the title names the format being edited";

  std::string layout;
  ASSERT_EQ(readWholeFile(path("SHIP.LBF"), layout), 0);
  // In a list entry the description starts at offset 13, behind the file name column, and takes 40
  // characters.
  EXPECT_EQ(formatListEntry("SHIP.LBF", layout).substr(13, 40), padField("Parcels", 40));
  std::string expected = handBuiltFormat();
  // The description is the first 40 bytes of the file, so swapping them gives the whole expected
  // image, marks and template included.
  expected.replace(0, 40, padField("Parcels", 40));
  EXPECT_EQ(layout, expected) << "nothing else of the format changed";
  EXPECT_TRUE(doc.name.empty()) << "the title is cleared again";
}

TEST_F(FormatTest, EscAtTheQuestionGoesBackAndACancelledNameAsksAgain) {
  const std::string dump = path("screen.txt");
  // New with the defaults; leave the layout menu, Esc at the question: the
  // layout menu again; leave it, Yes, Esc in the name dialog: the question
  // again; No sets the format aside; leave the format menu.
  ASSERT_EQ(test::startHeadless("<F1><Enter><Esc><Esc><Screen><Esc>Y<Esc><Screen>N<Esc>", dump), "");
  formatLibrary();
  test::stopHeadless();
  const auto dumps = test::parseDumps(test::readFileText(dump), false);
  // One dump per <Screen> key: the layout menu after Esc at the question, and the question after
  // the cancelled name dialog. The ASSERT guards the indexing below.
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].lines[21].find("F2 Template"), std::string::npos) << "back in the layout menu";
  bool asked = false;
  // Searched on every line, so the test does not depend on where the box is drawn.
  for (const auto& line : dumps[1].lines) asked = asked || line.find("save the changes") != std::string::npos;
  EXPECT_TRUE(asked);
  // The format was set aside with No, so no .LBF file may have been made on the way.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_NE(entry.path().extension(), ".LBF") << entry.path();
}

TEST_F(FormatTest, NewFormatCancelledInTheLayoutDialogWritesNothing) {
  // F1 starts a new format, the first Esc cancels its layout dialog and the second leaves the
  // format menu.
  ASSERT_EQ(test::startHeadless("<F1><Esc><Esc>"), "");
  formatLibrary();
  test::stopHeadless();
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_NE(entry.path().extension(), ".LBF") << entry.path();
}

}  // namespace
}  // namespace vlr
