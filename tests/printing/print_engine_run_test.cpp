// Whole print runs: rows of labels across, copies, sequence numbers,
// typeface marks, stopping, the dialogs of a run and the alignment test.
// Runs to a file are compared with the golden files in tests/fixtures/print.
#include <gtest/gtest.h>

#include "print_engine_support.h"
#include "printing/print_settings.h"

namespace vlr {
namespace {

using test::goldenFile;
using test::makeDocument;
using test::numberedLabels;
using test::PrintEngineTest;
using test::StockLayout;

const std::string kBold = "\x1b" "E";
const std::string kNormal = "\x1b" "F";

std::string statusFor(int label, int copy) { return printStatusText(label, copy); }

TEST_F(PrintEngineTest, TwoAcrossWithGapAndMargin) {
  StockLayout s;
  s.lineCount = 2;
  s.printLines = 2;
  s.lineWidth = 10;
  s.labelsAcross = 2;
  s.acrossGap = 2;
  s.leftMargin = 3;
  makeDocument(s, {{"Alpha", "Street 1"}, {"Bravo", "Road 22"}});
  EXPECT_EQ(printToFile(), goldenFile("two_across.txt"));
}

TEST_F(PrintEngineTest, FiveMarkedLabelsThreeAcross) {
  StockLayout s;
  s.lineCount = 3;
  s.printLines = 2;  // line 3 is not printed
  s.lineWidth = 8;
  s.gapLines = 2;
  s.labelsAcross = 3;
  makeDocument(s, numberedLabels(7, 3));
  setLabelMarked(2, false);
  setLabelMarked(6, false);
  EXPECT_EQ(printToFile(), goldenFile("five_three_across.txt"));
  EXPECT_EQ(printEngine.labelsInRow, 0);
}

TEST_F(PrintEngineTest, CopiesTogetherAndAsPasses) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 6;
  struct Case {
    int16_t together;
    const char* golden;
    std::vector<std::string> statuses;
  } cases[] = {
      {-1, "copies_together.txt",
       {statusFor(1, 1), statusFor(1, 2), statusFor(1, 3), statusFor(2, 1), statusFor(2, 2), statusFor(2, 3)}},
      {0, "copies_passes.txt",
       {statusFor(1, 1), statusFor(2, 1), statusFor(1, 2), statusFor(2, 2), statusFor(1, 3), statusFor(2, 3)}},
  };
  for (const Case& c : cases) {
    makeDocument(s, {{"Anna"}, {"Bert"}});
    doc.header.copiesTogether = c.together;
    statuses_.clear();
    EXPECT_EQ(printToFile(3), goldenFile(c.golden)) << c.golden;
    EXPECT_EQ(statuses_, c.statuses) << c.golden;
  }
  EXPECT_EQ(statusFor(1, 2), getText(298) + " 1    Copy: 2");
}

TEST_F(PrintEngineTest, SequenceNumberOnTwoPlaces) {
  StockLayout s;
  s.lineCount = 2;
  s.printLines = 2;
  s.lineWidth = 16;
  makeDocument(s, {{"No. @SEQ  @seq", "Ann"}, {"No. @SEQ  @seq", "Bob"}});
  doc.layout.sequencePosition = 1 * 256 + 5;
  printEngine.sequenceText = "0099";
  EXPECT_EQ(printToFile(), goldenFile("sequence.txt"));
  EXPECT_EQ(printEngine.sequenceText, "0101");
}

TEST_F(PrintEngineTest, SequenceNumbersOfCopies) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 10;
  s.gapLines = 0;
  struct Case {
    int16_t same;
    std::string expected;
  } cases[] = {
      {-1, "#0099\n#0099\n#0100\n#0100\n"},
      {0, "#0099\n#0100\n#0101\n#0102\n"},
  };
  for (const Case& c : cases) {
    makeDocument(s, {{"#@SEQ"}, {"#@SEQ"}});
    doc.layout.sequencePosition = 1 * 256 + 2;
    doc.header.copiesTogether = -1;
    doc.header.sameSequenceOnCopies = c.same;
    printEngine.sequenceText = "0099";
    EXPECT_EQ(printToFile(2), c.expected) << "same " << c.same;
  }
}

TEST_F(PrintEngineTest, SequenceWithoutKeywordInTemplateIsLeftAlone) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.gapLines = 0;
  makeDocument(s, {{"@SEQ typed"}, {"plain"}});
  printEngine.sequenceText = "0007";
  EXPECT_EQ(printToFile(), "@SEQ typed\nplain\n");
  EXPECT_EQ(printEngine.sequenceText, "0007");
  // With "@SEQ" in the template every label counts, with or without a place.
  doc.layout.sequencePosition = 1 * 256 + 1;
  EXPECT_EQ(printToFile(), "0007 typed\nplain\n");
  EXPECT_EQ(printEngine.sequenceText, "0009");
}

TEST_F(PrintEngineTest, SequenceBehindABracketedCommand) {
  test::loadTestPrinter();
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 20;
  s.gapLines = 0;
  makeDocument(s, {{"[BOLD]@SEQ end"}});
  doc.layout.sequencePosition = 1 * 256 + 7;
  printEngine.sequenceText = "0042";
  EXPECT_EQ(printToFile(), "0042 end\n");

  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetPrinter;
  printRun(1);
  EXPECT_EQ(port.received[0], kBold + "0043 end\r\n");
}

TEST_F(PrintEngineTest, TypefaceMarksReachThePrinterOnly) {
  test::loadTestPrinter();
  StockLayout s;
  s.lineCount = 2;
  s.printLines = 2;
  s.lineWidth = 12;
  s.labelsAcross = 2;
  s.acrossGap = 1;
  makeDocument(s, {{"Hello World", "Second"}, {"Other", "Last"}});
  auto mark = [](const char* name, int line, int column) {
    TypefaceMark m;
    m.commandName = padField(name, kCommandNameSize);
    m.line = static_cast<int16_t>(line);
    m.column = static_cast<int16_t>(column);
    return m;
  };
  doc.marks = {mark("BOLD", 1, 1), mark("normal", 1, 6), mark("MISSING", 2, 1), mark("", 2, 3)};
  doc.layout.markCount = static_cast<int16_t>(doc.marks.size());

  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetPrinter;
  printRun(1);
  // The inserted bytes lengthen the first label's line 1 and shift the
  // label to its right.
  EXPECT_EQ(port.received[0], kBold + "Hello" + kNormal + " World  " + kBold + "Other" + kNormal + "\r\n" +
                                  "Second       Last\r\n\r\n");
  EXPECT_EQ(port.jobsEnded, 1);

  EXPECT_EQ(printToFile(), "Hello World  Other\nSecond       Last\n\n");
}

TEST_F(PrintEngineTest, LinePreparation) {
  StockLayout s;
  s.lineCount = 5;
  s.printLines = 5;
  s.lineWidth = 6;
  s.gapLines = 0;
  makeDocument(s, {{"ab\xFF" "c^^", "x^^^^^", "a^b", "", "end"}});
  doc.header.upperCase = -1;
  doc.header.squeezeBlankLines = -1;
  doc.header.printMode = 3;
  // Hard blank to blank, full-width trailing "^" cut, upper case, the empty
  // line squeezed out, then the staircase.
  // Line 2 ("X") is cut back to its one character: a lone blank.
  EXPECT_EQ(printToFile(), "AB C\n\n  A^B\n   END\n\n");
}

TEST_F(PrintEngineTest, EscAtAPauseStopsTheRun) {
  StockLayout s;
  s.lineCount = 2;
  s.printLines = 2;
  s.lineWidth = 8;
  makeDocument(s, numberedLabels(3, 2));
  // A key arrives while label 2 is being prepared: the pause comes before
  // the first line of its row, and Esc there ends the run.
  printHooks.statusShown = [this](const std::string& status) {
    statuses_.push_back(status);
    if (statuses_.size() == 2) screen.keyAhead += "x^[";
  };
  EXPECT_EQ(printToFile(), "L1.1\nL1.2\n\n");
  EXPECT_EQ(printOutput.abortState, 1);
  EXPECT_EQ(statuses_.size(), 2u);
  EXPECT_EQ(printEngine.labelsInRow, 0);
}

TEST_F(PrintEngineTest, EscInThePreviewEndsAfterTheCurrentLine) {
  StockLayout s;
  s.lineCount = 5;
  s.printLines = 5;
  s.lineWidth = 8;
  makeDocument(s, numberedLabels(2, 5));
  config.displaySpeed = 8;  // one tick before every line
  const std::string dumpPath = dir_.file("screen.txt");
  // Four lines go out, then a key pauses the preview (the dump is taken
  // while it waits for the next key) and Esc stops it.
  ASSERT_EQ(test::startHeadless("<Wait 4>x<Screen><Esc>", dumpPath), "");
  printOutput.outputTarget = kTargetScreen;
  printRun(1);
  EXPECT_EQ(printOutput.abortState, 1);
  EXPECT_EQ(statuses_, std::vector<std::string>{statusFor(1, 1)});

  auto dumps = test::parseDumps(test::readFileText(dumpPath), false);
  ASSERT_EQ(dumps.size(), 1u);
  const auto& rows = dumps[0].lines;
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rightTrim(rows[19]), "");
  EXPECT_EQ(rightTrim(rows[20]), "L1.1");
  EXPECT_EQ(rightTrim(rows[23]), "L1.4");
  EXPECT_EQ(rightTrim(rows[24]), rightTrim(getText(txt::kPausedStatus)));
  // The preview window is gone, the screen behind it is back.
  EXPECT_EQ(rightTrim(test::rowText(24)), "");
  EXPECT_EQ(rightTrim(test::rowText(25)), "");
}

TEST_F(PrintEngineTest, PreviewWaitsForAKeyAtTheEnd) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.gapLines = 0;
  makeDocument(s, {{"Only label"}});
  const std::string dumpPath = dir_.file("screen.txt");
  ASSERT_EQ(test::startHeadless("<Wait 2><Screen>q", dumpPath), "");
  printOutput.outputTarget = kTargetScreen;
  printRun(1);
  auto dumps = test::parseDumps(test::readFileText(dumpPath), false);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(rightTrim(dumps[0].lines[23]), "Only label");
  EXPECT_EQ(rightTrim(dumps[0].lines[24]), getText(txt::kPressAKey));
  EXPECT_FALSE(keyWaiting());  // the key was taken by the closing wait
}

TEST_F(PrintEngineTest, EnvelopeAndReportOutputSteps) {
  StockLayout s;
  s.lineCount = 2;
  s.printLines = 2;
  s.lineWidth = 8;
  makeDocument(s, {{"ab", "cd"}, {"ef", "gh"}});
  doc.header.printMode = 3;
  // An envelope as wide as the label, the address from its first line.
  EnvelopeSettings& env = printSettings.envelope;
  env.envelopeWidth = 8;
  env.envelopeLines = 2;
  env.addressLine = 1;
  env.returnAddressOn = 0;

  doc.header.printKind = 1;
  doc.header.copiesTogether = -1;
  // Envelopes get the lines after alignment, once per copy.
  EXPECT_EQ(printToFile(2), "ab\n cd\nab\n cd\nef\n gh\nef\n gh\n");
  EXPECT_EQ(statuses_, (std::vector<std::string>{"Envelope for label 1    Copy: 1", "Envelope for label 1    Copy: 2",
                                                 "Envelope for label 2    Copy: 1", "Envelope for label 2    Copy: 2"}));

  // A report row of the label number and the second line's first three
  // characters, under a rule of three.
  ReportSettings& report = printSettings.report;
  report.reportWidth = 3;
  report.topMargin = 0;
  report.printDate = 0;
  report.columns[0] = {0, 2, 1, 3, 0};
  doc.header.printKind = 2;
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetPrinter;
  printRun(2);
  // Reports: copies are passes, each starting a page; rows get the lines
  // before alignment, and every pass ends with a form feed on the printer.
  const std::string pass = "\r\n\r\n---\r\n1      cd\r\n2      gh\r\n\x0C";
  EXPECT_EQ(port.received[0], pass + pass);
}

TEST_F(PrintEngineTest, AlignmentTestLabel) {
  StockLayout s;
  s.lineCount = 3;
  s.printLines = 2;
  s.lineWidth = 10;
  s.labelsAcross = 2;
  s.acrossGap = 1;
  makeDocument(s, {{"Kept", "label"}});
  doc.labelTemplate = {"Name      ", "    Street", "unprinted "};
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetFile;
  docScreen.currentLabel = 1;
  printTestLabel();
  EXPECT_EQ(port.received[0], "Name++++++ Name++++++\r\n++++Street ++++Street\r\n\r\n");
  EXPECT_EQ(printOutput.outputTarget, kTargetFile);
  EXPECT_EQ(doc.currentLabel[0], "Kept      ");
  EXPECT_EQ(port.jobsEnded, 1);
  EXPECT_TRUE(statuses_.empty());  // label 0 shows no status

  docScreen.currentLabel = 0;
  printTestLabel();
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
}

// ---- the dialogs of a run ----

TEST_F(PrintEngineTest, NothingMarked) {
  makeDocument(StockLayout{}, numberedLabels(2, 1), false);
  printMarkedLabels();
  EXPECT_EQ(messages_, std::vector<int>{msg::kMsgNoLabelsMarked});
  EXPECT_FALSE(std::filesystem::exists(outPath_));
}

TEST_F(PrintEngineTest, TargetAndCopiesAreAsked) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.gapLines = 0;
  makeDocument(s, {{"Anna"}, {"Bert"}});
  doc.header.copies = 2;
  // F3 chooses the file in menu 5; Enter takes the copies offered.
  ASSERT_EQ(test::startHeadless("<F3><Enter>"), "");
  printMarkedLabels();
  EXPECT_EQ(test::unixLines(test::readFileText(outPath_)), "Anna\nBert\nAnna\nBert\n");
  EXPECT_EQ(printOutput.outputTarget, kTargetFile);
  EXPECT_EQ(doc.header.copies, 2);

  // The next run offers the file again; 3 copies typed are used for this
  // run only.
  ASSERT_EQ(test::startHeadless("<Enter>3<Enter>"), "");
  printMarkedLabels();
  EXPECT_EQ(test::unixLines(test::readFileText(outPath_)), "Anna\nBert\nAnna\nBert\nAnna\nBert\n");
  EXPECT_EQ(doc.header.copies, 2);
}

TEST_F(PrintEngineTest, CancelledQuestionsPrintNothing) {
  makeDocument(StockLayout{}, numberedLabels(2, 1));
  const std::string scripts[] = {"<Esc>", "<F3><Esc>"};
  for (const std::string& script : scripts) {
    ASSERT_EQ(test::startHeadless(script), "");
    printMarkedLabels();
    EXPECT_FALSE(std::filesystem::exists(outPath_)) << script;
  }
  printHooks.askFileName = [](std::string&) { return false; };
  ASSERT_EQ(test::startHeadless("<F3><Enter>"), "");
  printMarkedLabels();
  EXPECT_TRUE(statuses_.empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintEngineTest, OutputFileThatCannotBeCreated) {
  makeDocument(StockLayout{}, numberedLabels(2, 1));
  printHooks.askFileName = [this](std::string& name) {
    name = dir_.file("no-such-dir/labels.txt");
    return true;
  };
  printOutput.outputTarget = kTargetFile;
  printRun(1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0], 0);
  EXPECT_TRUE(statuses_.empty());
}

TEST_F(PrintEngineTest, SequenceDialog) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 12;
  s.gapLines = 0;
  makeDocument(s, {{"No @SEQ"}, {"No @SEQ"}});
  doc.layout.sequencePosition = 1 * 256 + 4;
  doc.header.copies = 2;
  doc.header.copiesTogether = 0;
  // File, 2 copies, then the number A-98 and "same number on every copy".
  ASSERT_EQ(test::startHeadless("<F3><Enter>A-98<Tab> <Enter>"), "");
  printMarkedLabels();
  EXPECT_EQ(test::unixLines(test::readFileText(outPath_)), "No A-98\nNo A-98\nNo A-99\nNo A-99\n");
  EXPECT_NE(doc.header.sameSequenceOnCopies, 0);
  EXPECT_NE(doc.header.copiesTogether, 0);  // forced by the same number
  EXPECT_EQ(printEngine.sequenceText, "B-00");

  // A short number is padded to four places; Esc in the dialog cancels.
  ASSERT_EQ(test::startHeadless("<F3><Enter>7<Enter>"), "");
  printMarkedLabels();
  EXPECT_EQ(test::unixLines(test::readFileText(outPath_)), "No 7\nNo 7\nNo 8\nNo 8\n");
  EXPECT_EQ(printEngine.sequenceText, "9   ");
  std::filesystem::remove(outPath_);
  ASSERT_EQ(test::startHeadless("<F3><Enter><Esc>"), "");
  printMarkedLabels();
  EXPECT_EQ(printOutput.abortState, -1);
  EXPECT_FALSE(std::filesystem::exists(outPath_));
}

// Print output goes out in large writes, so a printer that fails is found
// out some labels after the bytes it did not take. The question still comes
// with the status line of the label (envelope, report row) those bytes
// belong to, and a cancelled print gives back the sequence numbers of the
// labels it never printed: what the user sees is what a write per line
// showed.
TEST_F(PrintEngineTest, AFailedWriteIsReportedWithTheLabelItBelongsTo) {
  struct Case {
    int kind;              // labels, envelopes, reports
    std::string failsIn;   // the text of label 101 the printer stops in
    std::string status;    // the status line at the question
    std::string sequence;  // the number after the print (reports number nothing)
  };
  const std::vector<Case> cases = {
      {0, "Street 101\r\n", statusFor(101, 1), "0102"},
      {1, "Street 101\r\n", getText(txt::kEnvelopeStatus) + " 101    Copy: 1", "0102"},
      {2, "customer 101\r\n", statusFor(101, 1), "0001"},
  };
  for (const Case& c : cases) {
    StockLayout s;
    s.lineCount = 3;
    s.printLines = 3;
    s.lineWidth = 40;
    s.gapLines = 0;
    std::vector<std::vector<std::string>> labels;
    for (int n = 1; n <= 600; ++n)
      labels.push_back({"No. @SEQ for customer " + std::to_string(n), "Street " + std::to_string(n), "Town"});
    makeDocument(s, labels);
    doc.layout.sequencePosition = 1 * 256 + 5;
    doc.header.printKind = static_cast<int16_t>(c.kind);
    EnvelopeSettings& env = printSettings.envelope;
    env.envelopeWidth = 40;
    env.envelopeLines = 3;
    env.addressLine = 1;
    env.returnAddressOn = 0;
    env.pauseEachEnvelope = 0;
    env.formFeedAfter = 0;
    printSettings.report.columns[0] = {0, 1, 1, 40, 0};
    printEngine.sequenceText = "0001";
    printToFile();
    const std::string all = test::readFileText(outPath_);
    const size_t failAt = all.find(c.failsIn) + 3;
    ASSERT_NE(failAt, std::string::npos + 3) << c.kind;

    PrinterPortDouble port;
    port.takesBlocks = true;
    port.acceptBeforeOffLine = static_cast<long>(failAt);
    installPrinterPortDouble(&port);
    std::string statusAtQuestion;
    int questions = 0;
    screenHooks.showMessage = [&](int, int) {
      ++questions;
      statusAtQuestion = rightTrim(test::rowText(25));
      return 2;  // cancel
    };
    printEngine.sequenceText = "0001";
    printOutput.outputTarget = kTargetPrinter;
    printRun(1);
    installPrinterPortDouble(nullptr);
    EXPECT_EQ(questions, 1) << c.kind;
    EXPECT_EQ(statusAtQuestion, c.status) << c.kind;
    EXPECT_EQ(port.received[0], all.substr(0, failAt)) << c.kind << ": exactly what was printed before the failure";
    EXPECT_EQ(printEngine.sequenceText, c.sequence) << c.kind << ": the print stopped in label 101";
    EXPECT_EQ(printOutput.abortState, -1) << c.kind;
  }
}

}  // namespace
}  // namespace vlr
