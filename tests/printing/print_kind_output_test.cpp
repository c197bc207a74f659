// Envelopes and reports as printed: whole runs compared with golden
// printouts, and the placement rules tried as tables.
#include "printing/print_kind_output.h"

#include "print_engine_support.h"

namespace vlr {
namespace {

using test::PrintEngineTest;
using test::StockLayout;
using test::loadTestPrinter;
using test::makeDocument;

// Labels of 30-character lines: a name, a street and a town.
std::vector<std::vector<std::string>> addressLabels(int count) {
  std::vector<std::vector<std::string>> labels;
  for (int n = 1; n <= count; ++n)
    labels.push_back({"Customer " + std::to_string(n), std::to_string(n) + " Harbour Road", "Port Ellis"});
  return labels;
}

TEST_F(PrintEngineTest, DefaultEnvelope) {
  StockLayout s;
  s.lineCount = 3;
  s.printLines = 3;
  makeDocument(s, addressLabels(2));
  doc.header.printKind = 1;
  const std::string printed = printToFile();
  EXPECT_EQ(printed, test::goldenFile("envelope_default.txt"));
  // 25 lines an envelope; the 30-character label from column 31 on line 10.
  const auto lines = test::splitLines(printed);
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[9], std::string(30, ' ') + "Customer 1");
  EXPECT_EQ(lines[25 + 11], std::string(30, ' ') + "Port Ellis");
}

TEST_F(PrintEngineTest, EnvelopeWithNoticeAndReturnAddress) {
  StockLayout s;
  s.lineCount = 3;
  s.printLines = 3;
  makeDocument(s, addressLabels(1));
  doc.header.printKind = 1;
  EnvelopeSettings& e = printSettings.envelope;
  e.envelopeLines = 16;
  e.addressLine = 12;
  e.noticeLine = 8;
  e.noticeText = padField("PLEASE DO NOT BEND!!", kNoticeWidth);  // 20 characters
  e.returnAddress[0].text = padField("Tallow & Brindle", kReturnAddressWidth);
  e.returnAddress[1].text = padField("7 Candle Lane", kReturnAddressWidth);
  e.returnAddress[2].text = padField("Wickford", kReturnAddressWidth);
  const std::string printed = printToFile();
  EXPECT_EQ(printed, test::goldenFile("envelope_notice.txt"));
  // Centred on the 90-column envelope: 35 blanks on its left, 35 on its right.
  EXPECT_EQ(test::splitLines(printed)[7], std::string(35, ' ') + "PLEASE DO NOT BEND!!");
}

TEST_F(PrintEngineTest, EnvelopeCommandsPauseAndFormFeedOnThePrinter) {
  loadTestPrinter();
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 4;
  makeDocument(s, {{"Ann"}, {"Bob"}});
  doc.header.printKind = 1;
  EnvelopeSettings& e = printSettings.envelope;
  e.envelopeWidth = 10;
  e.envelopeLines = 3;
  e.addressLine = 3;
  e.noticeLine = 2;
  e.noticeColumn = 4;
  e.noticeText = padField("N", kNoticeWidth);
  e.noticeBefore = "[BOLD]";
  e.noticeAfter = "[NORMAL]";
  e.returnAddress[0] = {padField("From", kReturnAddressWidth), "[ANSI]"};
  e.pauseEachEnvelope = -1;
  e.formFeedAfter = -1;
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  // A key for the first envelope's prompt, Esc at the second's (held back
  // until the program waits, so that it does not pause the first envelope).
  ASSERT_EQ(test::startHeadless("x<Wait 2><Esc>"), "");
  printOutput.outputTarget = kTargetPrinter;
  printRun(1);
  // Return-address line with its prefix, the notice at column 4 between its
  // commands, the address centred ((10 - 4) div 2 = 3 blanks), form feed.
  EXPECT_EQ(port.received[0], "\x1B[1mFrom\r\n   \x1B" "EN\x1B" "F\r\n   Ann\r\n\x0C");
  EXPECT_EQ(printOutput.abortState, -1) << "Esc at the prompt cancels the run";
  EXPECT_EQ(statuses_, std::vector<std::string>{"Envelope for label 1    Copy: 1"});

  // Not on the printer: no prompt, no form feed, commands print as nothing.
  test::stopHeadless();
  EXPECT_EQ(printToFile(), "From\n   N\n   Ann\nFrom\n   N\n   Bob\n");
}

TEST_F(PrintEngineTest, NoticePlacement) {
  struct Case {
    int width, column;
    std::string text;
    int expected;
  };
  const std::vector<Case> cases = {
      {90, 0, std::string(20, 'x'), 36},  // 35 blanks on either side
      {90, 0, std::string(21, 'x'), 35},  // the odd blank goes to the right
      {90, 12, "x", 12},
      {10, 0, std::string(30, 'x'), 1},   // wider than the envelope: from column 1
  };
  for (const Case& c : cases) {
    EnvelopeSettings s;
    s.envelopeWidth = static_cast<int16_t>(c.width);
    s.noticeColumn = static_cast<int16_t>(c.column);
    s.noticeText = padField(c.text, kNoticeWidth);
    EXPECT_EQ(noticeColumnOf(s), c.expected) << c.width << " " << c.column << " " << c.text.size();
  }
  // A column beyond the envelope's width still puts the notice there.
  EnvelopeSettings s;
  s.envelopeWidth = 5;
  s.noticeLine = 1;
  s.noticeColumn = 8;
  s.noticeText = padField("N", kNoticeWidth);
  s.returnAddressOn = 0;
  EXPECT_EQ(envelopeLine(s, EnvelopeTexts{}, {}, 4, 0, 1), "       N");
}

// Sixty labels on 66-line pages with margins of 3 and headings on every page.
TEST_F(PrintEngineTest, ReportPages) {
  loadDateNamesFrom(std::string(VLR_SOURCE_DIR) + "/data/VLRDATE.TXT");  // the date as the program prints it
  StockLayout s;
  s.lineCount = 3;
  s.printLines = 3;
  makeDocument(s, addressLabels(60));
  doc.header.printKind = 2;
  ReportSettings& r = printSettings.report;
  r.title1 = padField("Customers", kTitleWidth);
  r.title2 = padField("by number", kTitleWidth);
  r.reportWidth = 60;
  r.columns[0] = {0, 1, 1, 14, 0};
  r.columns[1] = {0, 2, 1, 18, 0};
  const std::string printed = printToFile();
  EXPECT_EQ(printed, test::goldenFile("report_pages.txt"));
  const auto lines = test::splitLines(printed);
  ASSERT_EQ(lines.size(), 66u + 3 + 3 + 3);
  const std::string rule(60, '-');
  // Page 1: 3 margin lines, 3 heading lines, 57 rows, 3 lines to the page end.
  EXPECT_EQ(lines[5], rule);
  EXPECT_EQ(lines[6].substr(0, 7), "1      ");
  EXPECT_EQ(lines[62].substr(0, 7), "57     ");
  for (int i : {63, 64, 65, 66, 67, 68}) EXPECT_EQ(lines[i], "") << "line " << i + 1;
  // Page 2: the margin, the headings, the 58th row.
  EXPECT_EQ(lines[69], lines[3]);
  EXPECT_EQ(lines[71], rule);
  EXPECT_EQ(lines[72].substr(0, 7), "58     ");
}

TEST_F(PrintEngineTest, ReportHeadingsOnTheFirstPageAndRowPrefixOnEvery) {
  loadTestPrinter();
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 6;
  makeDocument(s, {{"one"}, {"two"}, {"three"}});
  doc.header.printKind = 2;
  ReportSettings& r = printSettings.report;
  r.title1 = padField("T", kTitleWidth);
  r.headingPrefix = "[BOLD]";
  r.rowPrefix = "[NORMAL]";
  r.headingEveryPage = 0;
  r.printDate = 0;
  r.printNumbers = 0;
  r.centreTitles = 0;
  r.reportWidth = 4;
  r.pageLength = 6;
  r.topMargin = 1;
  r.bottomMargin = 0;
  r.columns[0] = {0, 1, 1, 6, 0};
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetPrinter;
  printRun(1);
  // Page 1: margin, the headings behind their commands, rows one and two
  // (the first behind the row commands); page 2: margin, row three behind
  // the row commands, no headings.
  EXPECT_EQ(port.received[0],
            "\r\n\x1B" "ET\r\n\r\n----\r\n\x1B" "Fone\r\ntwo\r\n"
            "\r\n\x1B" "Fthree\r\n\x0C");
}

TEST_F(PrintEngineTest, ReportPageSmallerThanItsHeadingsStillBreaks) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 4;
  makeDocument(s, {{"a"}, {"b"}});
  doc.header.printKind = 2;
  ReportSettings& r = printSettings.report;
  r.pageLength = 4;  // margins and headings take more than the page has
  r.topMargin = 1;
  r.bottomMargin = 1;
  r.printDate = 0;
  r.reportWidth = 2;
  r.columns[0] = {0, 1, 1, 1, 0};
  // Every row starts a page of its own.
  EXPECT_EQ(printToFile(), "\n\n\n--\n1      a\n\n\n\n--\n2      b\n");
}

TEST_F(PrintEngineTest, ReportTestLabelStartsAPage) {
  StockLayout s;
  s.lineCount = 1;
  s.printLines = 1;
  s.lineWidth = 3;
  makeDocument(s, {{"abc"}, {"def"}});
  doc.header.printKind = 2;
  ReportSettings& r = printSettings.report;
  r.topMargin = 0;
  r.printDate = 0;
  r.reportWidth = 3;
  r.columns[0] = {0, 1, 1, 3, 0};
  printToFile();  // leaves the line counter in the middle of a page
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printTestLabel();
  // The headings of a new page, then the template's test row.
  EXPECT_EQ(port.received[0], "\r\n\r\n---\r\n0      +++\r\n");
}

TEST_F(PrintEngineTest, ReportHeadingLines) {
  ReportSettings r;
  r.title1 = padField("Members", kTitleWidth);
  r.title2 = padField("Spring", kTitleWidth);
  r.reportWidth = 44;
  r.reportLeftMargin = 2;
  const std::string date = "03/15/2024";
  // Centred titles; the date ends one character before the line's end.
  EXPECT_EQ(reportHeadingLines(r, "<", date),
            (std::vector<std::string>{"<" + std::string(2 + 18, ' ') + "Members",
                                      std::string(21, ' ') + "Spring  DATE: 03/15/2024 ",
                                      "  " + std::string(44, '-')}));
  r.centreTitles = 0;
  r.printDate = 0;
  // Not centred, both titles still start behind the left margin.
  EXPECT_EQ(reportHeadingLines(r, "", date)[0], "  Members");
  EXPECT_EQ(rightTrim(reportHeadingLines(r, "", date)[1]), "  Spring");
}

TEST_F(PrintEngineTest, ReportColumnsThatArePrinted) {
  const std::vector<std::string> label = {"abcdefgh", "ijklmnop"};
  struct Case {
    const char* what;
    ReportColumn column;
    std::string row;
  };
  const std::vector<Case> cases = {
      {"from column 3", {0, 2, 3, 4, 0}, "klmn "},
      {"padded past the line end", {0, 1, 6, 5, 0}, "fgh   "},
      {"line 0", {0, 0, 1, 4, 0}, ""},
      {"line beyond lineCount", {0, 3, 1, 4, 0}, ""},
      {"start beyond lineWidth", {0, 1, 9, 4, 0}, ""},
      {"start 0", {0, 1, 0, 4, 0}, ""},
      {"width 0", {0, 1, 1, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    ReportSettings r;
    r.printNumbers = 0;
    r.columns[4] = c.column;
    EXPECT_EQ(reportRowText(r, label, 1, 2, 8), c.row) << c.what;
  }
  // Numbers in a field of 7, behind the left margin; columns in order with
  // their gaps.
  ReportSettings r;
  r.reportLeftMargin = 1;
  r.columnGap = 2;
  r.columns[0] = {0, 2, 1, 2, 0};
  r.columns[1] = {0, 1, 7, 2, 0};
  EXPECT_EQ(reportRowText(r, label, 12, 2, 8), " 12     ij  gh  ");
}

}  // namespace
}  // namespace vlr
