// Menu 14 (the print kinds), menu 21 (the printer functions), the print
// view, and the printer command files with dialog 800.
#include "printing/print_kinds.h"

#include "print_engine_support.h"
#include "printing/command_files.h"
#include "printing/print_settings.h"

namespace vlr {
namespace {

using test::PrintEngineTest;

std::string viewText(const PrintViewLine& l) {
  std::string s = l.text;
  std::replace(s.begin(), s.end(), '\0', '|');  // the marker byte, made visible
  return rightTrim(s);
}

TEST_F(PrintEngineTest, PrintViewShowsTheLabelAsItPrints) {
  test::StockLayout s;
  s.lineCount = 4;
  s.printLines = 3;  // line 4 is not printed
  s.lineWidth = 12;
  test::makeDocument(s, {{"@DATE^^^^^^^", "", "name @SEQ", "hidden"}});
  loadDateNamesFrom(std::string(VLR_SOURCE_DIR) + "/data/VLRDATE.TXT");
  doc.layout.sequencePosition = 3 * 256 + 6;
  doc.header.squeezeBlankLines = -1;
  doc.header.upperCase = -1;
  printEngine.sequenceText = "0042";
  TypefaceMark bold;
  bold.commandName = padField("Bold on", kCommandNameSize);
  bold.line = 2;  // on the line "name @SEQ" moves up to
  bold.column = 6;
  doc.marks = {bold};
  doc.currentLabel = {"@DATE^^^^^^^", "", "name @SEQ", "hidden"};
  fitLines(doc.currentLabel, 4, 12);

  const std::vector<PrintViewLine> view = printViewLines();
  ASSERT_EQ(view.size(), 3u);
  EXPECT_EQ(viewText(view[0]), "03/15/2024");
  EXPECT_EQ(viewText(view[1]), "NAME |[Bold on]0042") << "squeezed, upper case, numbered, the mark shown";
  EXPECT_EQ(view[1].marks, (std::vector<std::pair<int, int>>{{5, 10}}));
  EXPECT_EQ(viewText(view[2]), "");

  // A report prints the prepared lines alone: no squeezing, no marks.
  doc.header.printKind = 2;
  const std::vector<PrintViewLine> report = printViewLines();
  EXPECT_EQ(viewText(report[2]), "NAME @SEQ");
  EXPECT_TRUE(report[1].marks.empty());
}

TEST_F(PrintEngineTest, PrintViewOnScreenClosesOnAnyKey) {
  test::StockLayout s;
  s.lineCount = 20;
  s.printLines = 20;
  s.lineWidth = 10;
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("line " + std::to_string(i));
  test::makeDocument(s, {lines});
  docScreen.currentLabel = 1;
  const std::string dumpPath = dir_.file("screen.txt");
  // Twenty lines in a window of fifteen: PgDn shows the last ones; x closes.
  ASSERT_EQ(test::startHeadless("<Screen><PgDn><Screen>x", dumpPath), "");
  displayLabel();
  const auto dumps = test::parseDumps(test::readFileText(dumpPath), false);
  ASSERT_EQ(dumps.size(), 2u);
  auto row = [&](int d, int r) { return dumps[static_cast<size_t>(d)].lines[static_cast<size_t>(r - 1)]; };
  EXPECT_NE(row(0, 3).find("line 1 "), std::string::npos) << row(0, 3);
  EXPECT_NE(row(1, 17).find("line 20"), std::string::npos) << row(1, 17);
  EXPECT_EQ(test::rowUtf8(17).find("line"), std::string::npos) << "closed: " << test::rowUtf8(17);
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate) << "the label in the editor's hands is left alone";
}

TEST_F(PrintEngineTest, PrintKindsMenuSetsTheKind) {
  test::makeDocument(test::StockLayout{}, {{"one"}});
  struct Case {
    std::string keys;
    int kind;
  };
  // Envelopes and reports go on to their settings menu (left with Esc).
  const std::vector<Case> cases = {{"<F2><Esc>", 1}, {"<F3><Esc>", 2}, {"<F1>", 0}, {"<Esc>", 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(test::startHeadless(c.keys), "");
    printKindsMenu();
    EXPECT_EQ(doc.header.printKind, c.kind) << c.keys;
  }
}

TEST_F(PrintEngineTest, PrinterFunctionsSendAndFlash) {
  test::loadTestPrinter();
  test::makeDocument(test::StockLayout{}, {{"one"}});
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetScreen;
  // A command (BOLD, the first of the list), a line feed, a form feed, a
  // command list left with Esc, then Return.
  ASSERT_EQ(test::startHeadless("<F3><Enter><F5><F6><F3><Esc><F10>"), "");
  printerFunctions();
  EXPECT_EQ(port.received[0], "\x1B" "E\r\n\x0C");
  EXPECT_EQ(port.jobsEnded, 3);
  EXPECT_EQ(printOutput.outputTarget, kTargetScreen) << "the print runs keep their target";
}

// ---- printer command files ----

class CommandFilesTest : public PrintEngineTest {
 protected:
  void SetUp() override {
    PrintEngineTest::SetUp();
    ::setenv("VLR_HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("VLR_HOME");
    PrintEngineTest::TearDown();
  }
  void writeCommand(const std::string& name, const std::string& description, const std::string& text) {
    CommandFile c;
    c.description = padField(description, kCommandDescriptionWidth);
    c.text = padField(text, kCommandFileTextWidth);
    ASSERT_EQ(saveCommandFile(home_.file(name), c), 0);
  }
  test::TempDir home_{"vlr-cmdhome"};
};

TEST_F(CommandFilesTest, TheListHoldsTheFilesThatRead) {
  writeCommand("TRAY2.CMD", "Lower tray", "27 25 50");
  writeCommand("BOLD.CMD", "Bold print", "27 69");
  writeCommand("PLAIN.CMD", "", "27 70");
  ASSERT_EQ(saveEnvelopeFile(home_.file("WRONG.CMD"), EnvelopeSettings{}), 0);  // another kind
  test::writeFileBytes(home_.file("SHORT.CMD"), settingsHeader(kKindPrinterCommands) + "cut");
  test::writeFileBytes(home_.file("NOTES.TXT"), "not a command file");
  const auto files = listCommandFiles(home_.slash());
  std::vector<std::string> shown;
  for (const CommandFileEntry& f : files) shown.push_back(rightTrim(commandFileListText(f)));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "PLAIN.CMD" + std::string(41, ' ') + " PLAIN.CMD",  // no description: its name
                       "Bold print" + std::string(40, ' ') + " BOLD.CMD",
                       "Lower tray" + std::string(40, ' ') + " TRAY2.CMD"}));
}

TEST_F(CommandFilesTest, SendTheChosenFile) {
  writeCommand("A.CMD", "Bold print", "27 69 ;bold");
  writeCommand("B.CMD", "Lower tray", "27 25 50");
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  // Down to the second file, Enter sends it; Tab to the buttons, Send sends
  // it again; Esc ends.
  ASSERT_EQ(test::startHeadless("<Down><Enter><Tab><Enter><Esc>"), "");
  commandFiles();
  EXPECT_EQ(port.received[0], "\x1B\x19" "2\x1B\x19" "2");
  EXPECT_EQ(port.jobsEnded, 2);
}

TEST_F(CommandFilesTest, NewFileSavedInTheProgramDirectory) {
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  // No files yet: New has the focus. Description, command, Try it sends
  // it, Save names it.
  ASSERT_EQ(test::startHeadless("<Enter>Condensed<Tab>15<A-t><A-s>BOLD<Enter><Esc>"), "");
  commandFiles();
  EXPECT_EQ(port.received[0], "\x0F");
  EXPECT_EQ(test::readFileText(home_.file("BOLD.CMD")),
            settingsHeader(kKindPrinterCommands) + padField("Condensed", 50) + padField("15", 54));
}

}  // namespace
}  // namespace vlr
