// The line transformations of the print engine: sequence numbers, date and
// time keywords, bracketed printer commands, alignment and squeezing.
#include <gtest/gtest.h>

#include "print_engine_support.h"
#include "screen/dialog.h"

namespace vlr {
namespace {

using test::PrintEngineTest;

TEST(IncrementSequence, CountsLikeAnOdometer) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"0009", "0010"}, {"A-99", "B-00"}, {"zz", "aa"},     {"12 ", "13 "},     {"0099", "0100"},
      {"9999", "0000"},  // the carry beyond the left end is lost
      {"AZ9", "BA0"},    {"y", "z"},       {"Y", "Z"},       {"8", "9"},         {"--", "--"},
      {"", ""},          {"1.9.9", "2.0.0"},
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    incrementSequence(text);
    EXPECT_EQ(text, c.after) << "from \"" << c.before << "\"";
  }
}

TEST(ExpandDateTime, WritesOverTheKeywordsKeepingTheLength) {
  struct Case {
    std::string line, expected;
  } cases[] = {
      {"Date: @DATE     ", "Date: 03-15-2024"},
      {"@date", "03-15"},                         // cut at the line end
      {"@DATE xyzabcdefgh", "03-15-2024bcdefgh"},  // overwrites what follows the keyword
      {"@TIME @DATE   x", "10:30:00-15-202"},  // the date is written first, then the time
      {"at @Time!!!!", "at 10:30:00!"},
      {"@DATE @DATE     ", "03-15-2024E     "},  // only the first occurrence
      {"no keyword", "no keyword"},
      {"@DAT", "@DAT"},
  };
  for (const Case& c : cases) {
    std::string got = expandDateTimeWith(c.line, "03-15-2024", "10:30:00");
    EXPECT_EQ(got, c.expected.substr(0, c.line.size())) << c.line;
    EXPECT_EQ(got.size(), c.line.size()) << c.line;
  }
}

TEST_F(PrintEngineTest, ExpandDateTimeUsesTodayAndTheClock) {
  // Without the names file the date is the raw MM-DD-YYYY form; VLR_NOW
  // fixes the moment.
  EXPECT_EQ(expandDateTime("On @date     , @time   ."), "On 03-15-2024, 10:30:00.");
  // A date that runs over a later keyword wins: the time finds none.
  EXPECT_EQ(expandDateTime("Sent @date at @time."), "Sent 03-15-2024time.");
  // With the names the configured pattern applies.
  std::string names;
  for (int i = 1; i <= 19; ++i) names += "Name" + std::to_string(i) + "\r\n";
  ASSERT_EQ(writeWholeFile(dir_.file("VLRDATE.TXT"), names), 0);
  loadDateNamesFrom(dir_.file("VLRDATE.TXT"));
  config.dateFormat = "DD.MM.YY";
  EXPECT_EQ(expandDateTime("(@DATE    )"), "(15.03.24 )");
}

TEST_F(PrintEngineTest, ExpandPrinterCommandsByTarget) {
  test::loadTestPrinter();
  const std::string bold = "\x1b" "E";
  struct Case {
    std::string text;
    std::string printer;
    std::string elsewhere;
  } cases[] = {
      {"[BOLD]Name", bold + "Name", "Name"},
      {"[bold]Name[Normal]", bold + "Name\x1b" "F", "Name"},
      {"[NONE]Name", "[NONE]Name", "[NONE]Name"},  // unknown names print as typed
      {"[[BOLD]x", "[" + bold + "x", "[x"},
      {"a[BOLD", "a[BOLD", "a[BOLD"},              // no closing bracket
      {"[BOLD ]x", bold + "x", "x"},               // trailing blanks do not count
      {"[ BOLD]x", "[ BOLD]x", "[ BOLD]x"},        // leading ones do
      {"[ANSI][BOLD]", "\x1b[1m" + bold, ""},
      // Command bytes are not searched again, even when they spell a name.
      {"[LIT]x", "[BOLD]x", "x"},
      {"[SELF]x", "[SELF]x", "x"},
      {"[*Fonts]", "[*Fonts]", "[*Fonts]"},        // a heading is never found
      {"[]", "[]", "[]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expandPrinterCommandsFor(c.text, true), c.printer) << c.text;
    EXPECT_EQ(expandPrinterCommandsFor(c.text, false), c.elsewhere) << c.text;
  }
  printOutput.outputTarget = kTargetPrinter;
  EXPECT_EQ(expandPrinterCommands("[BOLD]Name"), bold + "Name");
  printOutput.outputTarget = kTargetScreen;
  EXPECT_EQ(expandPrinterCommands("[BOLD]Name"), "Name");
  printOutput.outputTarget = kTargetFile;
  EXPECT_EQ(expandPrinterCommands("[BOLD]Name"), "Name");
}

TEST_F(PrintEngineTest, ExpandPrinterCommandsWithoutAPrinterLeavesTheText) {
  EXPECT_EQ(expandPrinterCommandsFor("[BOLD]Name", true), "[BOLD]Name");
}

TEST(AlignLines, TheFourModes) {
  struct Case {
    int mode;
    LabelLines lines;
    LabelLines expected;
  } cases[] = {
      {0, {"ab        ", "abcd      "}, {"ab        ", "abcd      "}},
      // Block: the longest line (4) gives (10 - 4) div 2 = 3 for every line.
      {1, {"ab        ", "abcd      "}, {"   ab     ", "   abcd   "}},
      // The longest line fills lineWidth - 3: nothing moves.
      {1, {"ab        ", "abcdefg   "}, {"ab        ", "abcdefg   "}},
      {1, {"ab        ", "abcdef    "}, {"  ab      ", "  abcdef  "}},
      // Each line: half of its own trailing blanks.
      {2, {"ab        ", "abcd      ", "          "}, {"    ab    ", "   abcd   ", "          "}},
      // Staircase.
      {3, {"ab        ", "ab        ", "ab        "}, {"ab        ", " ab       ", "  ab      "}},
      // Cut back to the previous length: a line shortened by "^" loses its end.
      {3, {"abc", "abc"}, {"abc", " ab"}},
  };
  for (const Case& c : cases) {
    LabelLines lines = c.lines;
    alignLines(lines, static_cast<int>(lines.size()), 10, c.mode);
    EXPECT_EQ(lines, c.expected) << "mode " << c.mode << " first line \"" << c.lines[0] << "\"";
  }
}

TEST(AlignLines, OnlyThePrintedLinesMove) {
  LabelLines lines = {"a   ", "b   ", "c   "};
  alignLines(lines, 2, 4, 3);
  EXPECT_EQ(lines, (LabelLines{"a   ", " b  ", "c   "}));
}

TEST(SqueezeBlankLines, MovesTextUp) {
  struct Case {
    LabelLines lines;
    int printLines;
    LabelLines expected;
  } cases[] = {
      {{"A", "", "B", "", ""}, 5, {"A", "B", "", "", ""}},
      {{"A   ", "    ", "B   ", "    ", "    "}, 5, {"A   ", "B   ", "    ", "    ", "    "}},
      {{"", "", "C"}, 3, {"C", " ", " "}},
      {{"  ", "x", "  ", "y"}, 4, {"x", "y", " ", " "}},
      {{"a", "b"}, 2, {"a", "b"}},
      {{" "}, 1, {" "}},
      // Lines behind printLines stay where they are.
      {{"", "a", "", "z"}, 3, {"a", "", "", "z"}},
      // The freed position keeps the length it had: a short last line gives
      // a short blank line.
      {{"    ", "ab", "c"}, 3, {"ab", "c", " "}},
  };
  for (const Case& c : cases) {
    LabelLines lines = c.lines;
    squeezeBlankLines(lines, c.printLines);
    EXPECT_EQ(lines, c.expected);
  }
}

TEST(SequencePlaces, UpToFiveInReadingOrder) {
  LabelLines lines = {"@SEQ @seq", "x@SeQy", "@SEQ@SEQ@SEQ"};
  auto places = findSequencePlaces(lines, 3);
  ASSERT_EQ(places.size(), 5u);
  const int expected[5][2] = {{1, 1}, {1, 6}, {2, 2}, {3, 1}, {3, 5}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(places[i].line, expected[i][0]);
    EXPECT_EQ(places[i].column, expected[i][1]);
  }
  // "@SEQSEQ": the search goes on 4 characters behind the "@".
  EXPECT_EQ(findSequencePlaces({"@SEQSEQ"}, 1).size(), 1u);
  // Lines past lineCount are not looked at.
  EXPECT_TRUE(findSequencePlaces({"", "@SEQ"}, 1).empty());

  writeSequence(lines, places, "0099");
  EXPECT_EQ(lines, (LabelLines{"0099 0099", "x0099y", "00990099@SEQ"}));
  LabelLines edge = {"ab@SEQ"};
  writeSequence(edge, findSequencePlaces(edge, 1), "123456");
  EXPECT_EQ(edge[0], "ab1234");  // cut at the line end
}

TEST_F(PrintEngineTest, StatusTextNamesLabelAndCopy) {
  EXPECT_EQ(printStatusText(12, 3), getText(298) + " 12    Copy: 3");
  EXPECT_FALSE(getText(298).empty());
}

TEST_F(PrintEngineTest, SequenceDialogTemplate) {
  Dialog d;
  buildDialog(d, txt::kSequenceDialog, 5);
  ASSERT_EQ(d.count(), 5);
  const int kinds[5] = {kEntryField, kCheckBox, kPushButton, kPushButton, kPushButton};
  const WindowEdges e = windowEdges(d.window);
  for (int k = 1; k <= 5; ++k) {
    const DialogField& f = d.field(k);
    EXPECT_EQ(f.kind, kinds[k - 1]) << "field " << k;
    const int right = f.kind == kEntryField ? f.lastCol + 1 : f.col + static_cast<int>(d.captions[k - 1].size()) + 5;
    EXPECT_GT(f.row, e.top) << "field " << k;
    EXPECT_LT(f.row, e.bottom) << "field " << k;
    EXPECT_GT(f.col, e.left) << "field " << k;
    EXPECT_LT(right, e.right) << "field " << k;
  }
  EXPECT_GE(d.field(1).width, 4);
  // Every field has its own hot key.
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) EXPECT_NE(d.captions[a][0], d.captions[b][0]);
}

TEST_F(PrintEngineTest, PrintMenuMenusHaveTheirItems) {
  struct Case {
    int menu;
    int items;
  } cases[] = {{txt::kMenuMarking, 4}, {txt::kMenuOutputTarget, 4}, {txt::kMenuPrint, 7}, {txt::kMenuMarkAction, 4}};
  for (const Case& c : cases) EXPECT_EQ(loadMenu(c.menu), c.items) << "menu " << c.menu;
  EXPECT_FALSE(getText(200 + msg::kMsgNoLabelsMarked).empty());
  EXPECT_FALSE(getText(txt::kCopiesTitle).empty());
  EXPECT_FALSE(getText(txt::kCopiesPrompt).empty());
}

TEST_F(PrintEngineTest, PrintMenuDispatch) {
  makeDocument(test::StockLayout{}, {{"first"}, {"second"}});
  for (int n = 1; n <= 2; ++n) setLabelMarked(n, false);
  resetDocumentScreen();
  docScreen.currentLabel = 2;
  // Entry 3 with nothing marked, entry 1's marking menu left with Esc,
  // entry 2 marks the current label, entry 6 chooses envelopes (and leaves
  // their settings menu with Esc), then F10 leaves.
  ASSERT_EQ(test::startHeadless("<F3><F1><Esc><F2><F6><F2><Esc><F10>"), "");
  printOutput.abortState = -1;
  doc.modified = false;
  printMenu();
  EXPECT_EQ(printOutput.abortState, 0);  // cleared before every entry
  EXPECT_FALSE(isLabelMarked(1));
  EXPECT_TRUE(isLabelMarked(2));
  EXPECT_EQ(messages_, (std::vector<int>{msg::kMsgNoLabelsMarked}));
  EXPECT_EQ(printKindLetter(), 'E');
  EXPECT_TRUE(doc.modified);  // the print kind is saved with the document
  doc.header.printKind = 2;
  EXPECT_EQ(printKindLetter(), 'R');
  doc.header.printKind = 0;
  EXPECT_EQ(printKindLetter(), 'L');
}

}  // namespace
}  // namespace vlr
