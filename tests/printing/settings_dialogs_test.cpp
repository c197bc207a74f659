// The envelope and report dialogs, driven by keys, and the command-text
// editor's rules as a table of keys.
#include "printing/settings_dialogs.h"

#include "labels/label_editor.h"
#include "print_engine_support.h"
#include "printing/print_settings.h"

namespace vlr {
namespace {

using test::PrintEngineTest;

TEST(CommandTextEditTest, Keys) {
  const std::string text = "[Bold on]Name[Bold off]";
  struct Case {
    const char* what;
    std::string before;
    size_t cursor;
    int key;
    std::string after;
    size_t cursorAfter;
    CommandTextAction action;
  };
  using A = CommandTextAction;
  const std::vector<Case> cases = {
      {"Right to the next [", text, 0, key::kRight, text, 13, A::none},
      {"Right behind the last [", text, 13, key::kRight, text, 23, A::none},
      {"Left to the previous [", text, 13, key::kLeft, text, 0, A::none},
      {"Left from inside a name", text, 16, key::kLeft, text, 13, A::none},
      {"Left at the start", text, 0, key::kLeft, text, 0, A::none},
      {"Home", text, 16, key::kHome, text, 0, A::none},
      {"End", text, 4, key::kEnd, text, 23, A::none},
      {"Del up to and with the next ]", text, 0, key::kDel, "Name[Bold off]", 0, A::none},
      {"Del from the middle", text, 9, key::kDel, "[Bold on]", 9, A::none},
      {"Del with no ] behind: the rest", "[Bold on", 0, key::kDel, "", 0, A::none},
      {"Del at the end", text, 23, key::kDel, text, 23, A::none},
      {"typing types nothing", text, 4, 'x', text, 4, A::none},
      {"Ins picks", text, 4, key::kIns, text, 4, A::pick},
      {"Enter keeps", text, 4, key::kEnter, text, 4, A::keep},
      {"Tab keeps", text, 4, key::kTab, text, 4, A::keep},
      {"Esc drops", text, 4, key::kEsc, text, 4, A::discard},
  };
  for (const Case& c : cases) {
    CommandTextEdit e{c.before, c.cursor};
    EXPECT_EQ(applyCommandTextKey(e, c.key), c.action) << c.what;
    EXPECT_EQ(e.text, c.after) << c.what;
    EXPECT_EQ(e.cursor, c.cursorAfter) << c.what;
  }
}

TEST(CommandTextEditTest, InsertAtTheCursorUpToTheLimit) {
  CommandTextEdit e{"[A][B]", 3};
  EXPECT_TRUE(insertCommandName(e, "Bold on"));
  EXPECT_EQ(e.text, "[A][Bold on][B]");
  EXPECT_EQ(e.cursor, 12u);
  CommandTextEdit full{std::string(kMaxCommandText - 3, 'x'), 0};
  EXPECT_FALSE(insertCommandName(full, "AB"));
  EXPECT_EQ(full.text.size(), kMaxCommandText - 3);
  EXPECT_TRUE(insertCommandName(full, "A"));
  EXPECT_EQ(full.text.size(), kMaxCommandText);
}

TEST_F(PrintEngineTest, CommandTextLineOnScreen) {
  test::loadTestPrinter();
  // Under row 5: the window's bottom border is row 8, " Ins " at columns
  // 3..7 and " Del " at 10..14. A click on Ins picks BOLD in front of the
  // text, a click on Del removes the command behind the cursor, a click on
  // the text does nothing; Enter keeps the line.
  const std::string dumpPath = dir_.file("screen.txt");
  ASSERT_EQ(test::startHeadless("<Click 8 4><Enter><Wait 1><Screen><Click 7 20><Click 8 11><Enter>", dumpPath), "");
  ASSERT_TRUE(mouseInit());
  std::string text = "[NORMAL]";
  EXPECT_TRUE(editCommandText(text, 5));
  EXPECT_EQ(text, "[BOLD]");
  const auto dumps = test::parseDumps(test::readFileText(dumpPath), false);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(dumps[0].lines[5].find("Edit Typeface"), std::string::npos);
  EXPECT_EQ(dumps[0].lines[6].rfind("│[BOLD][NORMAL] ", 0), 0u) << dumps[0].lines[6];
  EXPECT_EQ(dumps[0].lines[7].rfind("└─ Ins ── Del ─── Pos: 7 ─", 0), 0u) << dumps[0].lines[7];

  ASSERT_EQ(test::startHeadless("<Del><Esc>"), "");
  EXPECT_FALSE(editCommandText(text, 5));
  EXPECT_EQ(text, "[BOLD]") << "Esc drops the change";
}

class SettingsDialogTest : public PrintEngineTest {
 protected:
  void SetUp() override {
    PrintEngineTest::SetUp();
    test::StockLayout s;
    s.lineCount = 6;
    s.printLines = 6;
    test::makeDocument(s, {{"Alpha"}, {"Sender Ltd", "1 Long Lane", "Wickford", "", "", "not copied"}});
    docScreen.currentLabel = 1;
    doc.header.printKind = 1;
  }
};

TEST_F(SettingsDialogTest, EnvelopeUseAndCancel) {
  // The first field has the focus: width, then lines; Alt-U is Use.
  ASSERT_EQ(test::startHeadless("100<Tab>30<A-u>"), "");
  envelopeSettings();
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 100);
  EXPECT_EQ(printSettings.envelope.envelopeLines, 30);
  EXPECT_EQ(printSettings.envelope.addressLine, 10);

  ASSERT_EQ(test::startHeadless("55<Tab><Esc>"), "");
  envelopeSettings();
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 100) << "Esc keeps the settings in use";

  // New: the dialog starts from the defaults, which replace the settings in
  // use only with Use.
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  envelopeSettings(true);
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 100);
  ASSERT_EQ(test::startHeadless("<A-u>"), "");
  envelopeSettings(true);
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 90);
  // An entry outside the field's range is limited to it.
  ASSERT_EQ(test::startHeadless("0<A-u>"), "");
  envelopeSettings();
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 1);
}

TEST_F(SettingsDialogTest, EnvelopeReturnAddressFromALabel) {
  ASSERT_EQ(test::startHeadless("<A-g>2<Tab><A-u>"), "");
  envelopeSettings();
  const EnvelopeSettings& e = printSettings.envelope;
  EXPECT_EQ(e.returnAddress[0].text, padField("Sender Ltd", 32));
  EXPECT_EQ(e.returnAddress[2].text, padField("Wickford", 32));
  EXPECT_EQ(e.returnAddress[4].text, std::string(32, ' '));
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate) << "the label shown is left as it was";
}

TEST_F(SettingsDialogTest, EnvelopeCommandTexts) {
  test::loadTestPrinter();
  // Alt-B opens the commands before the notice: Ins picks BOLD, Enter keeps
  // the line. Alt-A the commands after it: a command picked, then Esc drops
  // the change.
  ASSERT_EQ(test::startHeadless("<A-b><Ins><Enter><Ins><Down><Enter><Enter><A-a><Ins><Enter><Esc><A-u>"), "");
  envelopeSettings();
  EXPECT_EQ(printSettings.envelope.noticeBefore, "[BOLD][NORMAL]");
  EXPECT_EQ(printSettings.envelope.noticeAfter, "");
}

TEST_F(SettingsDialogTest, EnvelopeSaveWritesAFileAndKeepsTheDialogOpen) {
  const std::string path = dir_.file("SENDER.ENV");
  ASSERT_EQ(test::startHeadless("120<A-s>" + path + "<Enter><Esc>"), "");
  envelopeSettings();
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 90) << "saving is not using";
  EXPECT_EQ(printSettings.envelopeFile, path);
  EnvelopeSettings saved;
  ASSERT_EQ(loadEnvelopeFile(path, saved, 2), 0);
  EXPECT_EQ(saved.envelopeWidth, 120);
}

TEST_F(SettingsDialogTest, EnvelopeTestPrintUsesTheDialogsSettings) {
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  printOutput.outputTarget = kTargetFile;
  // Three lines, the address on the first: the template's first line as the
  // test label shows it.
  ASSERT_EQ(test::startHeadless("<Tab>3<Tab>1<A-t><Wait 2><Esc>"), "");
  envelopeSettings();
  EXPECT_EQ(port.received[0], std::string(30, ' ') + std::string(30, '+') + "\r\n" + std::string(30, ' ') +
                                  std::string(30, '+') + "\r\n" + std::string(30, ' ') + std::string(30, '+') + "\r\n");
  EXPECT_EQ(printSettings.envelope.envelopeLines, 25) << "the settings in use stay";
  EXPECT_EQ(printOutput.outputTarget, kTargetFile);
}

TEST_F(SettingsDialogTest, ReportColumnPlacedOnTheLabel) {
  doc.header.printKind = 2;
  // Column 1's Place button, then in the label: down one line, right two
  // cells, Enter. Column 2's Place, Esc there. Then Use.
  ASSERT_EQ(test::startHeadless("<A-w><Tab><Enter><Down><Right><Right><Enter><Tab><Tab><Enter><Esc><A-u>"), "");
  reportSettings();
  const ReportColumn& c = printSettings.report.columns[0];
  EXPECT_EQ(c.line, 2);
  EXPECT_EQ(c.start, 3);
  EXPECT_EQ(c.width, 28) << "a column placed without a width takes the rest of the line";
  EXPECT_EQ(printSettings.report.columns[1].line, 0) << "Esc leaves the column unplaced";
}

TEST_F(SettingsDialogTest, ReportFieldsAndSave) {
  doc.header.printKind = 2;
  const std::string path = dir_.file("LIST.RPT");
  ASSERT_EQ(test::startHeadless("Members<Tab>Spring<Tab> <A-r>132<A-s>" + path + "<Enter><A-u>"), "");
  reportSettings();
  const ReportSettings& r = printSettings.report;
  EXPECT_EQ(r.title1, padField("Members", kTitleWidth));
  EXPECT_EQ(r.title2, padField("Spring", kTitleWidth));
  EXPECT_EQ(r.headingEveryPage, 0) << "Space switched the check box off";
  EXPECT_EQ(r.reportWidth, 132);
  ReportSettings saved;
  ASSERT_EQ(loadReportFile(path, saved, 2), 0);
  EXPECT_EQ(reportSettingsImage(saved), reportSettingsImage(r));
}

TEST_F(SettingsDialogTest, LoadingTheWrongKindShowsTheError) {
  ASSERT_EQ(saveReportFile(dir_.file("LIST.RPT"), ReportSettings{}), 0);
  settingsHooks.showError = [this](int error) { messages_.push_back(error); };
  printSettings.envelope.envelopeWidth = 77;
  // The file picker with the envelope mask: the report file's name typed.
  ASSERT_EQ(test::startHeadless(dir_.file("LIST.RPT") + "<Enter>"), "");
  loadPrintKindSettings(1);
  EXPECT_EQ(messages_, std::vector<int>{62});
  EXPECT_EQ(printSettings.envelope.envelopeWidth, 77);
  settingsHooks = SettingsHooks{};
}

}  // namespace
}  // namespace vlr
