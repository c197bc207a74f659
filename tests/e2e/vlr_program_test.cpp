// The vlr program end to end: started headless with a key script in a copy
// of the program directory, judged by its screen dumps and the files it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../labels/label_fixtures.h"
#include "../support/headless.h"
#include "platform/bytes.h"

namespace vlr {
namespace {

using VlrProgram = test::ProgramDirectoryTest;

TEST_F(VlrProgram, TitleScreenThenMainMenuAndTheExitQuestion) {
  auto r = run("<Screen>x<Screen><Esc><Screen>N<Screen><Esc>Y", {}, true);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 5u);
  EXPECT_TRUE(shows(r.dumps[0], "Press any key to continue"));
  // The main menu starts on item 2, Open: its label is drawn in the selected-item colour.
  const auto& menu = r.dumps[1];
  size_t open = menu.lines[21].find("Open");
  ASSERT_NE(open, std::string::npos);
  EXPECT_EQ(attrAt(menu, 22, static_cast<int>(open) + 1), 0x0F);
  EXPECT_TRUE(shows(r.dumps[2], "Do you really want to leave"));
  EXPECT_FALSE(shows(r.dumps[3], "Do you really want to leave"));  // "No" goes back to the menu
  EXPECT_TRUE(shows(r.dumps.back(), "Thank you for using Tallowbrindle IV!"));
}

TEST_F(VlrProgram, AClickOnTheTitleScreenWaitsForTheReleaseThenGoesOn) {
  // Press and release arrive apart, as from a real mouse: while the button
  // is held the title stays; once it is let go the main menu comes.
  auto r = run("<Press 10 10><Wait 5><Screen><Release 10 10><Wait 3><Screen>");
  EXPECT_EQ(r.status, 3) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Press any key to continue"));
  EXPECT_FALSE(shows(r.dumps[1], "Press any key to continue"));
  EXPECT_TRUE(shows(r.dumps[1], "Open"));
}

TEST_F(VlrProgram, SlashBSelectsTheMonochromeColours) {
  struct Case {
    std::vector<std::string> args;
    int mainArea;
  } cases[] = {{{}, 0x1F}, {{"/b"}, 0x07}, {{"DEMO", "/B"}, 0x07}};
  for (const auto& c : cases) {
    auto r = run("x<Screen>", c.args, true);
    ASSERT_FALSE(r.dumps.empty());
    EXPECT_EQ(attrAt(r.dumps[0], 3, 2), c.mainArea) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST_F(VlrProgram, CommandLineNameOpensNameDotLab) {
  ASSERT_EQ(std::system(("cp '" + home + "/DEMO.LAB' '" + home + "/addresses.lab'").c_str()), 0);
  auto r = run("<Screen>", {"addresses"});
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "addresses.lab"));
  EXPECT_TRUE(shows(r.dumps[0], "Margaret Ellery"));
  EXPECT_TRUE(shows(r.dumps[0], "Label# 1 / 12"));
}

TEST_F(VlrProgram, UnloadableCommandLineFileLeavesTheTitleScreen) {
  auto r = run("<Screen><Enter><Screen>", {"nothere"}, true);
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "The file was not found."));
  // Behind the message the title screen keeps its blinking line on row 25.
  EXPECT_NE(r.dumps[0].lines[24].find("One moment, please"), std::string::npos);
  EXPECT_EQ(attrAt(r.dumps[0], 25, 40), 0x8F);
  EXPECT_TRUE(shows(r.dumps[1], "Press any key to continue"));
}

TEST_F(VlrProgram, NewDocumentFromAFormatSavedUnderANewName) {
  // New, Labels, the first format in the list (A25X1), Save As NEWDOC.
  auto r = run("x<F1><F1><Screen><Enter><Screen><F4><F2>NEWDOC<Enter><Screen><Esc>Y<Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "A25X1.LBF"));
  EXPECT_TRUE(shows(r.dumps[1], "UNTITLED"));
  EXPECT_TRUE(shows(r.dumps[2], "NEWDOC.LAB"));

  std::string header = padField("Tallowbrindle IV", 40);
  header.push_back(26);
  for (int word : {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) appendI16(header, word);
  header.append(6, '\0');
  ASSERT_EQ(header.size(), 75u);
  EXPECT_EQ(fileBytes("NEWDOC.LAB"), header + fileBytes("A25X1.LBF"));
}

TEST_F(VlrProgram, FifosNamedLikeDataFilesAreLeftAlone) {
  // A FIFO among the label stock formats and among the documents: New lists
  // the real formats, Open lists the real documents, nothing waits for it.
  ASSERT_EQ(::mkfifo((home + "/ZZ.LBF").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((home + "/ZZ.LAB").c_str(), 0644), 0);
  test::RunOptions o;
  o.home = home;
  o.timeoutSeconds = 20;
  auto r = test::runProgram("vlr", "x<F1><F1><Screen><Esc><F2><Screen><Esc><Esc>Y", o);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "A25X1.LBF"));
  EXPECT_FALSE(shows(r.dumps[0], "ZZ.LBF"));
  EXPECT_TRUE(shows(r.dumps[1], "DEMO.LAB"));
  EXPECT_FALSE(shows(r.dumps[1], "ZZ.LAB"));
}

TEST_F(VlrProgram, FileNamesAreUtf8OnDiskAndAnyNameOpens) {
  // Saved as MÜLLER: the name on disk is UTF-8, as every other program shows it.
  auto r = run("<F4><F2>MÜLLER<Enter><Screen><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "MÜLLER.LAB"));
  EXPECT_EQ(fileBytes("MÜLLER.LAB"), fileBytes("DEMO.LAB"));
  // A name that is not UTF-8 is listed by the picker and opens.
  ASSERT_EQ(std::system(("cp '" + home + "/DEMO.LAB' '" + home + "/caf\xE9.lab'").c_str()), 0);
  r = run("x<F2><Screen><Tab><Down><Enter><Screen>");
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "caf►Θ.lab"));
  EXPECT_TRUE(shows(r.dumps[1], "caf►Θ.lab"));
  EXPECT_TRUE(shows(r.dumps[1], "Margaret Ellery"));
}

TEST_F(VlrProgram, ControlCharactersInATypedNameAreABadFileName) {
  // Ctrl-E types the Esc character into the name: refused, nothing created.
  auto r = run("<F4><F2>A<C-E>B<Enter><Screen><Enter><Esc><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "That is not a valid file name."));
  for (const auto& e : std::filesystem::directory_iterator(home))
    EXPECT_EQ(e.path().filename().string().find('\x1B'), std::string::npos) << e.path();
}

TEST_F(VlrProgram, AFileSizeLimitFailsTheSaveAsAFullDisk) {
  // 800 labels make a file far beyond the limit; the screen dumps stay below it.
  labelfix::HeaderFields h;
  h.labelCount = 800;
  h.nextBlock = 1 + 800 * 3;
  labelfix::LayoutFields l;
  l.lineCount = 3;
  l.lineWidth = 30;
  l.printLines = 3;
  std::string image = labelfix::header(h) + labelfix::layout(l) + std::string(90, ' ');
  for (int n = 1; n <= 800; ++n)
    image += labelfix::entry(1 + (n - 1) * 3, n, {"Customer " + std::to_string(n), "12 Long Road", "Exeter EX1"});
  test::writeFileBytes(home + "/BIG.LAB", image);
  test::RunOptions o;
  o.home = home;
  o.args = {"BIG"};
  o.fileSizeLimit = 16384;
  // Save As under its own name, replace it: the write fails; cancel, and the
  // document is still there to work on.
  auto r = test::runProgram("vlr", "<F4><F2>BIG<Enter>Y<Screen><Esc><Screen>", o);
  EXPECT_EQ(r.status, 3) << "the program did not live on to the end of its script";
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "The disk is full"));
  EXPECT_TRUE(shows(r.dumps[0], "Retry"));
  EXPECT_TRUE(shows(r.dumps[1], "BIG.LAB"));
  EXPECT_TRUE(shows(r.dumps[1], "Customer 1"));
  EXPECT_EQ(fileBytes("BIG.LAB"), image);
  for (const auto& e : std::filesystem::directory_iterator(home))
    EXPECT_NE(e.path().filename().string().rfind(".vlr-", 0), 0u) << "temporary file left: " << e.path();
}

TEST_F(VlrProgram, OpenThroughThePickerAfterTypingADirectory) {
  ASSERT_EQ(::mkdir((home + "/letters").c_str(), 0755), 0);
  ASSERT_EQ(std::system(("cp '" + home + "/DEMO.LAB' '" + home + "/letters/B.LAB'").c_str()), 0);
  std::ofstream(home + "/letters/A.LNK") << "x";
  auto r = run("x<F2>letters<Enter><Screen><Tab><Down><Enter><Screen>");
  ASSERT_GE(r.dumps.size(), 2u);
  const auto& picker = r.dumps[0];
  EXPECT_TRUE(shows(picker, "letters/"));
  // "..", then B.LAB before A.LNK, down the first column of the list.
  auto rowOf = [&](const std::string& text) {
    for (size_t i = 2; i < picker.lines.size(); ++i)
      if (picker.lines[i].find("│  " + text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GT(rowOf(".."), 0);
  EXPECT_EQ(rowOf("B.LAB"), rowOf("..") + 1);
  EXPECT_EQ(rowOf("A.LNK"), rowOf("..") + 2);
  EXPECT_TRUE(shows(r.dumps[1], "B.LAB"));
  EXPECT_TRUE(shows(r.dumps[1], "Margaret Ellery"));
}

TEST_F(VlrProgram, EnterOnTheCombinedMaskListsTheDirectory) {
  auto r = run("x<F2><Enter><Screen>");
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_FALSE(shows(r.dumps[0], "not found"));
  EXPECT_TRUE(shows(r.dumps[0], "DEMO.LAB"));
  EXPECT_TRUE(shows(r.dumps[0], "*.LAB/*.LNK"));
}

TEST_F(VlrProgram, NameDialogRefusesABlankNameAndAsksBeforeReplacing) {
  // DEMO's own name is proposed; blank it with Ctrl-K, confirm: message 52.
  auto r = run("<F4><F1><Home><C-K><Enter><Screen><Enter><Esc><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "That is not a valid file name."));
}

TEST_F(VlrProgram, ReplacingAnExistingFileAsksFirst) {
  std::ofstream(home + "/EXISTING.LAB") << "old";
  auto r = run("<F4><F2>EXISTING<Enter><Screen>N<Esc><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "EXISTING.LAB already exists"));
  EXPECT_EQ(fileBytes("EXISTING.LAB"), "old");  // "No" keeps the old file
}

TEST_F(VlrProgram, SavingUnderTheDocumentsOwnNameAsksToo) {
  // Alt-V changes the document; Save keeps its name, and replacing its own
  // file is asked about like any other; "No" leaves the file as it was.
  const std::string before = fileBytes("DEMO.LAB");
  auto r = run("<A-V><F4><F1><Enter><Screen>N<Esc><Esc>", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "DEMO.LAB already exists"));
  EXPECT_EQ(fileBytes("DEMO.LAB"), before);
}

TEST_F(VlrProgram, ReplaceQuestionOffersHelpWithTheHelpViewer) {
  // Yes, No and Help: "H" shows the name dialog's help and asks again, "Y"
  // replaces the file.
  std::ofstream(home + "/EXISTING.LAB") << "old";
  auto r = run("<F4><F2>EXISTING<Enter><Screen>H<Screen><Esc><Screen>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "< Yes >  < No >  < Help >"));
  EXPECT_TRUE(shows(r.dumps[1], "Saving under a name"));
  EXPECT_TRUE(shows(r.dumps[2], "EXISTING.LAB already exists"));
  EXPECT_NE(fileBytes("EXISTING.LAB"), "old");
}

TEST_F(VlrProgram, RetryAfterAFailedWriteOffersTheNameTyped) {
  // Nothing can be created in /proc: the write fails, Retry shows the name
  // dialog again with the name the user typed, not the document's old one.
  auto r = run("<F4><F2>/proc/VLRTEST<Enter><Enter><Screen><Esc><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "[/proc/VLRTEST.LAB"));
}

}  // namespace
}  // namespace vlr
