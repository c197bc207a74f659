// Printing the manual: the printed form of a line, the destinations, and
// whole runs to a file and to a printer port (with a write error retried).
#include "manual/manual_print.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include "manual/manual_program.h"
#include "manual_fixture.h"
#include "platform/printer_port.h"

namespace vlr {
namespace {

TEST(ManualPrint, TheAsciiSetTurnsADoubleLineBoxIntoEqualsAndBars) {
  // ╔══╗ / ║ok║ / ╚══╝, ┌─┐ │ ░▓█▌ and a few letters beyond ASCII.
  struct Case {
    std::string text;
    std::string ascii;
  };
  const Case cases[] = {
      {"\xC9\xCD\xCD\xBB", "+==+"},
      {"\xBA" "ok" "\xBA", "|ok|"},
      {"\xC8\xCD\xCD\xBC", "+==+"},
      {"\xDA\xC4\xBF \xB3", "+-+ |"},
      {"\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF", "|||||||+"},
      {"\xF0 caf\x82 \x9C", "= caf+ +"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printedLine(c.text, 1, true), c.ascii);
    EXPECT_EQ(printedLine(c.text, 1, false), c.text);  // the IBM set keeps every byte
  }
}

TEST(ManualPrint, TheLineStandsFromTheMarginInA128BlankField) {
  struct Case {
    std::string text;
    int margin;
    std::string printed;
  };
  const Case cases[] = {
      {"Text", 10, std::string(9, ' ') + "Text"},
      {"Text", 1, "Text"},
      {"Text", 0, "Text"},  // a margin of 0 counts as 1
      {"Text   ", 3, "  Text"},
      {"", 10, ""},
      {std::string(80, 'x'), 60, std::string(59, ' ') + std::string(69, 'x')},  // cut at column 128
      {"Text", 130, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(printedLine(c.text, c.margin, false), c.printed) << c.margin;
}

TEST(ManualPrint, DestinationNames) {
  struct Case {
    const char* name;
    int port;
  };
  const Case cases[] = {{"PRN", 1},  {"prn", 1},  {"LPT1", 1},     {"lpt2", 2},    {"LPT3:", 3},
                        {"LPT4", 0}, {"LPT", 0},  {"MANUAL.TXT", 0}, {"/dev/lp0", 0}, {"PRN.TXT", 0}};
  for (const Case& c : cases) EXPECT_EQ(destinationPort(c.name), c.port) << c.name;
}

TEST(ManualPrint, RangeChecks) {
  struct Case {
    int first, last;
    bool valid;
  };
  const Case cases[] = {{1, 4, true}, {2, 2, true}, {0, 3, false}, {3, 2, false}, {1, 5, false}};
  for (const Case& c : cases) {
    PrintSettings s;
    s.firstPage = c.first;
    s.lastPage = c.last;
    EXPECT_EQ(printRangeValid(s, 4), c.valid) << c.first << ".." << c.last;
  }
}

class ManualPrintRun : public ::testing::Test {
 protected:
  void SetUp() override {
    resetManualProgram();
    resetPrinterPorts();
    dir = test::makeTempDir("docprint");
    ManualText m = test::sampleManual(3, 3);
    m.pages[1] = {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "", "\xC8\xCD\xCD\xBC"};
    ASSERT_TRUE(test::openSample(manual.store, m));
  }
  void TearDown() override {
    test::stopHeadless();
    resetPrinterPorts();
    resetManualProgram();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  PrintSettings settings(const std::string& destination, const char* charSet, int first, int last) {
    PrintSettings s;
    s.destination = destination;
    s.charSet = charSet;
    s.margin = 3;
    s.firstPage = first;
    s.lastPage = last;
    return s;
  }
  std::string dir;
};

TEST_F(ManualPrintRun, PagesGoToAFileWithAFormFeedEach) {
  ASSERT_EQ(test::startHeadless(""), "");
  const std::string out = dir + "/MANUAL.TXT";
  test::writeFileBytes(out, "the old file");
  ASSERT_TRUE(printPages(settings(out, "a", 2, 3)));
  EXPECT_EQ(test::readFileText(out),
            "  +==+\r\n  |  |\r\n\r\n  +==+\r\n\f"
            "  page 3 line 1\r\n  page 3 line 2\r\n  page 3 line 3\r\n\f");
}

TEST_F(ManualPrintRun, APortTakesTheIbmSetAndAWriteErrorRetriesTheSameLine) {
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  port.acceptBeforeOffLine = 5;  // off line in the middle of the first line ...
  port.offLineFor = 2;           // ... for both tries of its sixth character
  // Return at the write-error prompt (the wait keeps it from the Esc checks before each line).
  ASSERT_EQ(test::startHeadless("<Wait 1><Enter>"), "");
  ASSERT_TRUE(printPages(settings("LPT2", "I", 2, 2)));
  // The retry goes on with the character that failed: nothing twice, nothing lost.
  const std::string expected = "  \xC9\xCD\xCD\xBB\r\n  \xBA  \xBA\r\n\r\n  \xC8\xCD\xCD\xBC\r\n\f";
  EXPECT_EQ(port.received[1], expected);
  EXPECT_EQ(port.attempts[1], static_cast<int>(expected.size()) + 2);
  EXPECT_EQ(port.jobsEnded, 1);
}

TEST_F(ManualPrintRun, EscAtTheWriteErrorPromptStops) {
  ASSERT_EQ(test::startHeadless("<Wait 1><Esc>"), "");
  EXPECT_FALSE(printPages(settings("/dev/full", "I", 1, 3)));  // every write fails: disk full
  EXPECT_EQ(test::rowUtf8(25).rfind("ERROR writing to output device.    Return to Retry.  Esc to Quit.", 0), 0u);
}

TEST_F(ManualPrintRun, EscWhilePrintingStopsBeforeTheNextLine) {
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  EXPECT_FALSE(printPages(settings("PRN", "I", 1, 3)));
  EXPECT_EQ(port.received[0], "");
}

}  // namespace
}  // namespace vlr
