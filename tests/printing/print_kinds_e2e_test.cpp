// The print menu's Layout entry (envelopes, reports, the print view, the
// printer functions) and the menu bar's Alt-U (printer command files) in
// the real vlr program, run headless in a copy of the program directory.
#include <gtest/gtest.h>

#include "print_engine_support.h"
#include "platform/text.h"
#include "printing/print_settings.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

class PrintKindsProgramTest : public test::ProgramDirectoryTest {
 protected:
  test::RunResult runWithPrinter(const std::string& script, std::vector<std::string> args = {}) {
    test::RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.env["VLR_LPT1"] = printerPath();
    return test::runProgram("vlr", script, o);
  }
  std::string printerPath() const { return home + "/printer.out"; }
  static void expectNothingUnavailable(const test::RunResult& run) {
    for (const auto& d : run.dumps)
      for (const auto& line : d.lines) EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;
  }
};

// Marks every label (print menu, marking, all, mark) and comes back to the
// document menu.
const std::string kMarkAll = "<F2><F1><F1><F1><Esc><Esc><Esc>";

TEST_F(PrintKindsProgramTest, ReportOfTheDemoDocumentToAFile) {
  const std::string out = home + "/REPORT.TXT";
  // Print menu, Layout, Table, Edit: the titles, column 1 (20 wide) placed
  // on line 1, column 2 (25 wide) on line 4, Use; then print to a file.
  const std::string script = kMarkAll +
                             "<F2><F6><F3><F2>Customer list<Tab>Labels of the demo"
                             "<A-w>20<Tab><Enter><Enter>"
                             "<Tab>25<Tab><Enter><Down><Down><Down><Enter><A-u>"
                             "<F3><F3><Enter>" + out + "<Enter><Wait 5><Screen>";
  auto result = run(script, {"DEMO.LAB"});
  EXPECT_EQ(result.status, 3) << result.errorText;
  expectNothingUnavailable(result);
  EXPECT_EQ(test::unixLines(fileBytes("REPORT.TXT")), test::goldenFile("demo_report.txt"));
  ASSERT_FALSE(result.dumps.empty());
  EXPECT_NE(result.dumps[0].lines[19].find("Print R"), std::string::npos) << "the print menu's title names the kind";
}

TEST_F(PrintKindsProgramTest, EnvelopeSettingsLoadedSavedAndPrinted) {
  // A report file given to the envelope loader is refused with error 62.
  EnvelopeSettings e;
  e.envelopeLines = 6;
  e.addressLine = 2;
  e.returnAddressOn = 0;
  ASSERT_EQ(saveEnvelopeFile(home + "/SMALL.ENV", e), 0);
  ASSERT_EQ(saveReportFile(home + "/LIST.RPT", ReportSettings{}), 0);
  const std::string out = home + "/ENV.TXT";
  // Layout, Envelopes, Load LIST.RPT (refused), Layout, Envelopes, Load
  // SMALL.ENV; toggle label 1's mark and print it to a file; then Layout,
  // Envelopes, Edit, Save as COPY.ENV, Use.
  const std::string script = "<F2><F6><F2><F1>LIST.RPT<Enter><Screen><Enter>"
                             "<F6><F2><F1>SMALL.ENV<Enter>"
                             "<F2><F3><F3><Enter>" + out + "<Enter><Wait 5>"
                             "<F6><F2><F2><A-s>COPY.ENV<Enter><A-u><Screen>";
  auto result = run(script, {"DEMO.LAB"});
  EXPECT_EQ(result.status, 3) << result.errorText;
  expectNothingUnavailable(result);
  ASSERT_GE(result.dumps.size(), 2u);
  EXPECT_TRUE(shows(result.dumps[0], "not the right kind of file")) << "error 62 is shown";
  // The envelope: line 2 onwards the label, centred on 90 columns.
  EXPECT_EQ(test::unixLines(fileBytes("ENV.TXT")),
            "\n" + std::string(28, ' ') + "Margaret Ellery\n" + std::string(28, ' ') +
                "Ellery & Daughters Bookbinding\n" + std::string(28, ' ') + "14 Tanner Row\n" +
                std::string(28, ' ') + "Harrowgate, NY 12833\n\n");
  EXPECT_EQ(fileBytes("COPY.ENV"), fileBytes("SMALL.ENV")) << "saved as loaded, byte for byte";
}

TEST_F(PrintKindsProgramTest, CommandFileMadeAndSentWithAltU) {
  // From the main menu: Alt-U, New; description and command; Save as
  // TRAY2; then Send the new file from the list, and leave.
  const std::string script = "<Enter><A-u><Enter>Lower tray<Tab>27 25 50 ;tray 2<A-s>TRAY2<Enter>"
                             "<Enter><Wait 10><Screen><Esc>";
  auto run = runWithPrinter(script);
  EXPECT_EQ(run.status, 3) << run.errorText;
  expectNothingUnavailable(run);
  EXPECT_EQ(fileBytes("TRAY2.CMD"),
            settingsHeader(kKindPrinterCommands) + padField("Lower tray", 50) + padField("27 25 50 ;tray 2", 54));
  EXPECT_EQ(test::readFileText(printerPath()), "\x1B\x19" "2");
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_TRUE(shows(run.dumps[0], "Lower tray")) << "the list shows the new file";
}

TEST_F(PrintKindsProgramTest, PrintViewAndPrinterFunctions) {
  // Layout, View (any key closes it); Layout, Printer: Page, Line, Return.
  const std::string script = "<F2><F6><F4><Screen>x<F6><F5><F6><F5><F10><Screen>";
  auto run = runWithPrinter(script, {"DEMO.LAB"});
  EXPECT_EQ(run.status, 3) << run.errorText;
  expectNothingUnavailable(run);
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_TRUE(shows(run.dumps[0], "Print View"));
  EXPECT_TRUE(shows(run.dumps[0], "│Margaret Ellery"));
  EXPECT_FALSE(shows(run.dumps[1], "Print View"));
  EXPECT_EQ(test::readFileText(printerPath()), "\x0C\r\n");
}

}  // namespace
}  // namespace vlr
