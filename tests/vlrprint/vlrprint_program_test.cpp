// vlrprint end to end: the real program, headless, in a copy of the program
// directory, driven through its menus; the definitions it saves and what it
// sends to the printer port (a file) are compared byte for byte.
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "printerdef/printer_definition.h"

namespace vlr {
namespace {

class Vlrprint : public test::ProgramDirectoryTest {
 protected:
  // Runs vlrprint with LPT1 going to the file lpt1.out of the program
  // directory (or to port when given).
  test::RunResult print(const std::string& script, bool attrs = false, const std::string& port = "",
                        const std::string& cwd = "") {
    test::RunOptions o;
    o.home = home;
    o.cwd = cwd;
    o.withAttributes = attrs;
    o.env["VLR_LPT1"] = port.empty() ? home + "/lpt1.out" : port;
    return test::runProgram("vlrprint", script, o);
  }
  std::string printed() const { return fileBytes("lpt1.out"); }
  static std::string row(const test::Dump& d, int r) { return d.lines[static_cast<size_t>(r - 1)]; }
  // Columns count from 1, in screen cells (the dump is UTF-8).
  static std::string cells(const test::Dump& d, int r, int col, int n) {
    return cp437ToUtf8(utf8ToCp437(row(d, r)).substr(static_cast<size_t>(col - 1), static_cast<size_t>(n)));
  }
};

// The definition the first test types in.
PrinterDefinition laserDefinition() {
  PrinterDefinition d;
  d.printerName = "Laser 2000";
  d.comment1 = "Office";
  d.comment2 = "Second floor";
  d.commands = {{"Reset", "27 69 ;ESC E"}, {"Bold on", "27 .(s3B"}, {"Form feed", "12"}};
  return d;
}

TEST_F(Vlrprint, CreateSaveReopenAndList) {
  const std::string typeIt =
      "<F1>Laser 2000<Tab>Office<Tab>Second floor<Enter>"
      "<F1>Reset<Tab>27 69 ;ESC E<Enter>"
      "<F1>Bold on<Tab>27 .(s3B<Enter>"
      "<F1>Form feed<Tab>12<Enter>"
      "<F9>MYLASER<Enter><Screen><F10>";
  // Open: the picker shows the new definition among the shipped ones and
  // highlights it, since it was worked on last.
  const std::string reopen = "<F2><Screen><Enter><Screen><F10>";
  const std::string list = "<F3><Enter><F10>y";
  auto r = print(typeIt + reopen + list);
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(fileBytes("MYLASER.PRD"), printerDefinitionImage(laserDefinition()));
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "╡ MYLASER.PRD ╞"));
  EXPECT_TRUE(shows(r.dumps[1], "Laser 2000"));
  EXPECT_TRUE(shows(r.dumps[1], "HP PCL laser printer"));
  const test::Dump& reopened = r.dumps[2];
  EXPECT_TRUE(shows(reopened, "╡ MYLASER.PRD ╞"));
  EXPECT_EQ(cells(reopened, 3, 15, 10), "Laser 2000");
  EXPECT_EQ(cells(reopened, 7, 5, 5), "Reset");
  EXPECT_EQ(cells(reopened, 8, 34, 8), "27 .(s3B");
  EXPECT_EQ(cells(reopened, 9, 5, 9), "Form feed");

  std::string expected;
  for (const char* line : {"Laser 2000", "Office", "Second floor"})
    expected += padField(line, std::string(line) == "Laser 2000" ? 40 : 50) + "\r\n";
  expected += std::string(78, '=') + "\r\n";
  expected += padField("Reset", 26) + "- 27 69\r\n";
  expected += padField("Bold on", 26) + "- 27 40 115 51 66\r\n";
  expected += padField("Form feed", 26) + "- 12\r\n";
  EXPECT_EQ(printed(), expected);
}

TEST_F(Vlrprint, ABlankPrinterNameDoesNotEnterTheEditor) {
  auto r = print("<F1><Enter><Screen><F1><Esc><Screen><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  for (const auto& d : {r.dumps[0], r.dumps[1]}) {
    EXPECT_TRUE(shows(d, "F1 New"));
    EXPECT_FALSE(shows(d, "PRINTER:"));
    EXPECT_EQ(cells(d, 1, 3, 56), [] {
      std::string s;
      for (int i = 0; i < 56; ++i) s += "═";
      return s;
    }());
  }
}

TEST_F(Vlrprint, SaveNamesGetTheExtensionWhenTheyHaveNone) {
  auto r = print("<F1>P<Enter><F9>MYLASER<Enter><F9>MY.TXT<Enter><Screen><F10><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  PrinterDefinition d;
  d.printerName = "P";
  EXPECT_EQ(fileBytes("MYLASER.PRD"), printerDefinitionImage(d));
  EXPECT_EQ(fileBytes("MY.TXT"), printerDefinitionImage(d));
  EXPECT_EQ(fileBytes("MYLASER.PRD").size(), 143u);
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "╡ MY.TXT ╞"));
}

TEST_F(Vlrprint, BadNamesAndExistingFiles) {
  // A drive prefix is a bad name; an existing file is replaced only after the
  // question, whose No goes back to the name; Esc there cancels the save.
  auto r = print("<F1>P<Enter><F9>A:LASER<Enter><Screen><Enter>ESCP<Enter><Screen>n<Screen><Esc><Screen>"
                 "<F10><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 4u);
  EXPECT_TRUE(shows(r.dumps[0], "That is not a valid file name."));
  EXPECT_TRUE(shows(r.dumps[1], "The file ESCP.PRD already exists."));
  EXPECT_TRUE(shows(r.dumps[2], "Save Printer Definition"));
  EXPECT_FALSE(shows(r.dumps[3], "Save Printer Definition"));
  EXPECT_TRUE(shows(r.dumps[3], "F1 Insert"));
  PrinterDefinition shipped;
  ASSERT_EQ(parsePrinterDefinition(fileBytes("ESCP.PRD"), shipped), 0);
  EXPECT_EQ(shipped.printerName, "Epson ESC/P dot-matrix printer");
}

TEST_F(Vlrprint, TestPrintSendsTheCommandItsNameAndTheTestWords) {
  auto r = print("<F1>P<Enter><F1>Note<Tab>;only a note<Enter><F1>Bold<Tab>27 69<Enter>"
                 "<Up><F5><Up><F5><End><F5><F10>n<F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  // Bold, then the comment-only Note (just its name and the words); the
  // empty row behind the last command prints nothing.
  EXPECT_EQ(printed(), "\x1B" "E" + padField("Bold", 26) + "This is a test\r\n" + padField("Note", 26) +
                           "This is a test\r\n");
}

TEST_F(Vlrprint, PrinterKeysWorkInEveryMenu) {
  auto r = print("<A-p><A-l><F1>P<Enter><A-f><F10><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(printed(), "\x0C\r\n\x0C");
}

TEST_F(Vlrprint, APrinterThatIsNotReadyAsksAndCancelStopsThePrint) {
  auto r = print("<F3><Enter><Screen><Esc><Screen><F10>y", false, "/dev/vlr-no-such-printer");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "The printer is not ready."));
  EXPECT_FALSE(shows(r.dumps[1], "The printer is not ready."));  // one question, then the listing is off
  EXPECT_TRUE(shows(r.dumps[1], "F1 New"));
}

TEST_F(Vlrprint, LeavingAChangedDefinitionAsks) {
  // Esc at the question stays; Yes, then Cancel in the save dialog, stays
  // too (nothing typed is lost); No leaves without saving.
  auto r = print("<F1>P<Enter><F1>Bold<Tab>27 69<Enter><F10><Screen><Esc><Screen>"
                 "<F10>y<Esc><Screen><F10>n<Screen><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 4u);
  EXPECT_TRUE(shows(r.dumps[0], "This printer definition has changes that are not saved."));
  EXPECT_TRUE(shows(r.dumps[0], "Do you want to save them before you leave the editor?"));
  EXPECT_TRUE(shows(r.dumps[1], "F1 Insert"));
  EXPECT_TRUE(shows(r.dumps[2], "F1 Insert"));
  EXPECT_TRUE(shows(r.dumps[2], "Bold"));
  EXPECT_TRUE(shows(r.dumps[3], "F1 New"));
  EXPECT_TRUE(shows(r.dumps[3], "Choose New or Open to begin."));  // the opening screen is back
}

TEST_F(Vlrprint, DeletingACommandAsksFirst) {
  // ESCP.PRD starts with the heading *Page and Reset.
  auto r = print("<F2><Enter><F3><Screen>n<F3>y<Screen><F10>n<F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Do you want to delete the highlighted command?"));
  EXPECT_EQ(cells(r.dumps[1], 7, 5, 5), "Reset");
  PrinterDefinition shipped;
  ASSERT_EQ(parsePrinterDefinition(fileBytes("ESCP.PRD"), shipped), 0);
  EXPECT_EQ(shipped.commands[0].name, "*Page");  // left without saving
}

TEST_F(Vlrprint, TheEditorScreenAndItsCursor) {
  auto r = print("<F2><Enter><Screen><Down><Screen><PgDn><PgDn><Screen><Click 10 40><Screen><F10><F10>y", true);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 4u);
  const test::Dump& d = r.dumps[0];
  EXPECT_EQ(cells(d, 1, 3, 56), cp437ToUtf8("\xB5 ESCP.PRD \xC6" + std::string(44, '\xCD')));
  EXPECT_EQ(cells(d, 3, 6, 8), "PRINTER:");
  EXPECT_EQ(cells(d, 3, 15, 30), "Epson ESC/P dot-matrix printer");
  EXPECT_EQ(cells(d, 4, 5, 9), "COMMENTS:");
  EXPECT_EQ(cells(d, 6, 3, 1), "├");
  EXPECT_EQ(cells(d, 6, 13, 6), " Name ");
  EXPECT_EQ(cells(d, 6, 32, 1), "┬");
  EXPECT_EQ(cells(d, 6, 50, 9), " Command ");
  EXPECT_EQ(cells(d, 6, 77, 1), "┤");
  EXPECT_EQ(cells(d, 12, 32, 1), "│");
  EXPECT_EQ(cells(d, 18, 32, 1), "┴");
  EXPECT_EQ(cells(d, 8, 5, 5), "Reset");
  EXPECT_EQ(cells(d, 8, 34, 5), "27 64");
  // The highlighted row, in the highlight form of the screen's colours.
  const int normal = attrAt(d, 8, 5), highlight = attrAt(d, 7, 5);
  EXPECT_EQ(normal, 0x1F);
  EXPECT_EQ(highlight, 0x71);
  EXPECT_EQ(attrAt(r.dumps[1], 8, 40), highlight);
  EXPECT_EQ(attrAt(r.dumps[1], 7, 40), normal);
  // Two pages down: command 22 on the last row, the list scrolled by 11.
  const test::Dump& paged = r.dumps[2];
  EXPECT_EQ(attrAt(paged, 17, 5), highlight);
  EXPECT_NE(cells(paged, 7, 5, 26), cells(d, 7, 5, 26));
  // A click on row 10 selects that row's command.
  EXPECT_EQ(attrAt(r.dumps[3], 10, 5), highlight);
  EXPECT_EQ(attrAt(r.dumps[3], 17, 5), normal);
}

TEST_F(Vlrprint, TwoHundredCommandsAreAsManyAsItHolds) {
  PrinterDefinition full;
  full.printerName = "Full";
  for (int i = 1; i <= 200; ++i) full.commands.push_back({"Command " + std::to_string(i), std::to_string(i)});
  test::writeFileBytes(home + "/FULL.PRD", printerDefinitionImage(full));
  auto r = print("<F2>F<Enter><F1><Screen><Enter><F10><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "This printer definition holds 200 commands, as many as it can."));
  EXPECT_FALSE(shows(r.dumps[0], "Printer Command"));
}

TEST_F(Vlrprint, WorksInTheProgramDirectoryWhereverItIsStarted) {
  test::TempDir elsewhere("vlrprint-cwd");
  auto r = print("<F2><Screen><Esc><F1>P<Enter><F9>MYLASER<Enter><F10><F10>y", false, "", elsewhere.path());
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "Epson ESC/P dot-matrix printer"));
  EXPECT_EQ(fileBytes("MYLASER.PRD").size(), 143u);
  EXPECT_EQ(test::readFileText(elsewhere.file("MYLASER.PRD")), "");
}

TEST_F(Vlrprint, NoOverlayNoStart) {
  ASSERT_EQ(std::remove((home + "/VLRTXT.OVL").c_str()), 0);
  auto r = print("<F10>y");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.outputText, "Error Loading " + home + "/VLRTXT.OVL\n");
  EXPECT_TRUE(r.dumps.empty());
}

TEST_F(Vlrprint, ADamagedFileOpensWithTheCommandsReadBeforeTheDamage) {
  PrinterDefinition d;
  d.printerName = "Damaged";
  d.commands = {{"First", "1"}, {"Second", "2"}, {"Third", "3"}};
  std::string image = printerDefinitionImage(d);
  image.resize(image.size() - 3);  // the third record runs past the end
  test::writeFileBytes(home + "/DAMAGED.PRD", image);
  auto r = print("<F2>D<Enter><Screen><Enter><Screen><F10><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "The file is damaged or is not the right kind of file."));
  EXPECT_EQ(cells(r.dumps[1], 7, 5, 5), "First");
  EXPECT_EQ(cells(r.dumps[1], 8, 5, 6), "Second");
  EXPECT_EQ(cells(r.dumps[1], 9, 5, 5), "     ");
}

TEST_F(Vlrprint, NoDefinitionsToChooseFrom) {
  ASSERT_EQ(std::system(("rm -f '" + home + "'/*.PRD").c_str()), 0);
  test::writeFileBytes(home + "/NOTES.PRD", "plain text, not a printer definition\r\n");
  auto r = print("<F2><Screen><Enter><F10>y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "There is no printer definition in the program directory."));
}

}  // namespace
}  // namespace vlr
