// The editing rules of vlrprint apart from the screen: the command list and
// its cursor, the modified flag, the test print line, the listing and the
// save name rules; and its print actions against a scripted printer port.
#include "vlrprint/printer_editor.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/printer_port.h"
#include "platform/text.h"
#include "printerdef/printer_definition.h"
#include "settings/configuration.h"
#include "vlrprint/printer_output.h"
#include "vlrprint/printer_picker.h"
#include "vlrprint/vlrprint_texts.h"

namespace vlr {
namespace {

// An editor on commands named "C1".."Cn", the cursor on `cursor`.
PrinterEditorState editorWith(int n, int cursor) {
  PrinterEditorState e;
  for (int i = 1; i <= n; ++i) e.definition.commands.push_back({"C" + std::to_string(i), std::to_string(i)});
  e.cursor = cursor;
  scrollToCursor(e);
  return e;
}

std::string names(const PrinterEditorState& e) {
  std::string s;
  for (const PrinterCommand& c : e.definition.commands) s += (s.empty() ? "" : " ") + c.name;
  return s;
}

TEST(PrinterEditor, InsertGoesInAtTheCursorAndTheCursorStaysWithItsCommand) {
  struct Case {
    int count, cursor;
    std::string after;
    int cursorAfter;
  } cases[] = {
      {0, 1, "NEW", 2},                     // an empty list: command 1, cursor on the append position
      {5, 3, "C1 C2 NEW C3 C4 C5", 4},      // on command 3 of 5: the old 3 is now 4
      {2, 3, "C1 C2 NEW", 4},               // at the append position: appended
      {3, 1, "NEW C1 C2 C3", 2},
  };
  for (const Case& c : cases) {
    PrinterEditorState e = editorWith(c.count, c.cursor);
    ASSERT_TRUE(insertCommandAtCursor(e, {"NEW", ""}));
    EXPECT_EQ(names(e), c.after) << c.count << "/" << c.cursor;
    EXPECT_EQ(e.cursor, c.cursorAfter) << c.count << "/" << c.cursor;
    EXPECT_TRUE(e.modified);  // a blank command is a change of the list too
  }
}

TEST(PrinterEditor, TheTableHoldsTwoHundredCommands) {
  PrinterEditorState e = editorWith(199, 200);
  EXPECT_FALSE(commandTableFull(e));
  ASSERT_TRUE(insertCommandAtCursor(e, {"LAST", ""}));
  EXPECT_TRUE(commandTableFull(e));
  e.modified = false;
  EXPECT_FALSE(insertCommandAtCursor(e, {"ONE MORE", ""}));
  EXPECT_EQ(commandCount(e), 200);
  EXPECT_FALSE(e.modified);
}

TEST(PrinterEditor, DeleteMovesTheCursorBackOnlyWhenItWasPastTheEnd) {
  struct Case {
    int count, cursor;
    bool deleted;
    std::string after;
    int cursorAfter;
  } cases[] = {
      {4, 4, true, "C1 C2 C3", 3},  // the last of 4: the cursor on the new last
      {4, 2, true, "C1 C3 C4", 2},  // in the middle: on the command that moved up
      {1, 1, true, "", 1},          // the list is empty: the append position 1
      {3, 4, false, "C1 C2 C3", 4}, // the append position holds no command
  };
  for (const Case& c : cases) {
    PrinterEditorState e = editorWith(c.count, c.cursor);
    EXPECT_EQ(deleteCommandAtCursor(e), c.deleted) << c.count << "/" << c.cursor;
    EXPECT_EQ(names(e), c.after) << c.count << "/" << c.cursor;
    EXPECT_EQ(e.cursor, c.cursorAfter) << c.count << "/" << c.cursor;
    EXPECT_EQ(e.modified, c.deleted);
  }
}

TEST(PrinterEditor, CursorKeysAndScrolling) {
  struct Case {
    int count, cursor, top;
    int key;
    int cursorAfter, topAfter;
  } cases[] = {
      {5, 1, 1, key::kUp, 1, 1},        // not above the first
      {5, 6, 1, key::kDown, 6, 1},      // not below the append position
      {5, 3, 1, key::kEnd, 6, 1},
      {30, 12, 5, key::kHome, 1, 1},
      {30, 11, 1, key::kDown, 12, 2},   // leaving the last row: it becomes the last row
      {30, 12, 12, key::kUp, 11, 11},   // leaving the first row: it becomes the first row
      {30, 5, 1, key::kPgDn, 15, 5},
      {30, 25, 20, key::kPgDn, 31, 21}, // clamped to the append position
      {30, 25, 20, key::kPgUp, 15, 15},
      {30, 4, 1, key::kPgUp, 1, 1},
      {0, 1, 1, key::kDown, 1, 1},      // an empty list has only the append position
      {30, 30, 20, key::kEnd, 31, 21},
  };
  for (const Case& c : cases) {
    PrinterEditorState e = editorWith(c.count, c.cursor);
    e.top = c.top;
    ASSERT_TRUE(moveEditorCursor(e, c.key));
    EXPECT_EQ(e.cursor, c.cursorAfter) << c.count << "/" << c.cursor << " key " << c.key;
    EXPECT_EQ(e.top, c.topAfter) << c.count << "/" << c.cursor << " key " << c.key;
  }
  PrinterEditorState e = editorWith(3, 2);
  EXPECT_FALSE(moveEditorCursor(e, key::kLeft));
  EXPECT_FALSE(moveEditorCursor(e, 'x'));
}

TEST(PrinterEditor, AClickedRowSelectsItsCommand) {
  PrinterEditorState e = editorWith(20, 15);
  e.top = 10;
  EXPECT_TRUE(selectListRow(e, 1));
  EXPECT_EQ(e.cursor, 10);
  EXPECT_TRUE(selectListRow(e, 11));
  EXPECT_EQ(e.cursor, 20);
  PrinterEditorState few = editorWith(2, 1);
  EXPECT_TRUE(selectListRow(few, 3));  // the append position
  EXPECT_EQ(few.cursor, 3);
  EXPECT_FALSE(selectListRow(few, 4));  // an empty row
  EXPECT_FALSE(selectListRow(few, 12));
  EXPECT_EQ(few.cursor, 3);
}

TEST(PrinterEditor, OnlyRealChangesMarkTheDefinitionModified) {
  PrinterEditorState e = editorWith(2, 1);
  e.definition.printerName = "Laser";
  e.definition.comment1 = "One";
  struct Step {
    bool header;
    std::string a, b, c;
    bool modified;
  } steps[] = {
      {false, "C1", "1", "", false},            // the same command
      {false, "C1   ", "1  ", "", false},       // trailing blanks are no change
      {false, " C1", "1", "", true},            // a leading blank is
      {true, "Laser", "One   ", "", false},
      {true, "Laser", "One", "Two", true},
  };
  for (const Step& s : steps) {
    e.modified = false;
    if (s.header)
      storeHeader(e, s.a, s.b, s.c);
    else
      storeCommand(e, 1, {s.a, s.b});
    EXPECT_EQ(e.modified, s.modified) << s.a << "|" << s.b << "|" << s.c;
  }
  EXPECT_EQ(e.definition.comment2, "Two");
  EXPECT_EQ(e.definition.commands[0].name, " C1");
}

TEST(PrinterEditor, TestPrintLine) {
  EXPECT_EQ(testPrintLine({"Bold on", "27 69 ; ESC E"}), "\x1B" "E" + padField("Bold on", 26) + "This is a test");
  // Only a comment: no bytes, just the padded name and the test words.
  EXPECT_EQ(testPrintLine({"Note", ";nothing to send"}), padField("Note", 26) + "This is a test");
}

TEST(PrinterEditor, ListingLinesFoldAtTheLastBlankAndGoOnAfter28Blanks) {
  PrinterDefinition d;
  d.printerName = "Test printer";
  d.comment1 = "First";
  d.commands.push_back({"Bold", "27 69"});
  d.commands.push_back({"*Heading", ""});
  // 18 literal bytes of two digits: 27 + 18 * 3 = 81 characters.
  d.commands.push_back({"Long", ".AAAAAAAAAAAAAAAAAA"});
  const std::vector<std::string> lines = definitionListing(d);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], padField("Test printer", 40));
  EXPECT_EQ(lines[1], padField("First", 50));
  EXPECT_EQ(lines[2], std::string(50, ' '));
  EXPECT_EQ(lines[3], std::string(78, '='));
  EXPECT_EQ(lines[4], padField("Bold", 26) + "- 27 69");
  EXPECT_EQ(lines[5], padField("*Heading", 26) + "-");
  std::string bytes;
  for (int i = 0; i < 18; ++i) bytes += " 65";
  const std::string whole = padField("Long", 26) + "-" + bytes;
  // Column 79 is the blank in front of the last byte: the first line keeps it.
  EXPECT_EQ(lines[6], whole.substr(0, 79));
  EXPECT_EQ(lines[6].back(), ' ');
  EXPECT_EQ(lines[7], std::string(28, ' ') + "65");
}

TEST(PrinterEditor, FoldingRepeatsUntilTheRestFits) {
  std::string line = padField("Many", 26) + "-";
  for (int i = 0; i < 41; ++i) line += " 255";  // 191 characters
  const std::vector<std::string> parts = foldListingLine(line);
  ASSERT_EQ(parts.size(), 4u);
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_LE(parts[i].size(), 79u) << i;
    if (i > 0) {
      EXPECT_EQ(parts[i].substr(0, 28), std::string(28, ' ')) << i;
      EXPECT_NE(parts[i][28], ' ') << i;
    }
    joined += i == 0 ? parts[i] : parts[i].substr(28);
  }
  EXPECT_EQ(joined, line);  // nothing lost or doubled
  EXPECT_EQ(foldListingLine(std::string(79, 'x')).size(), 1u);
  // Without a blank to break at, the line is cut at column 79.
  const std::vector<std::string> hard = foldListingLine(std::string(100, 'x'));
  ASSERT_EQ(hard.size(), 2u);
  EXPECT_EQ(hard[1], std::string(28, ' ') + std::string(21, 'x'));
}

TEST(PrinterEditor, SaveNameRules) {
  struct Case {
    const char* typed;
    bool valid;
    const char* saved;  // with the extension rule, when valid
  } cases[] = {
      {"MYLASER", true, "MYLASER.PRD"},
      {"MY.TXT", true, "MY.TXT"},
      {"mylaser.prd", true, "mylaser.prd"},
      {"printers/laser", true, "printers/laser.PRD"},
      {"printers\\laser", true, "printers/laser.PRD"},  // a DOS backslash is a "/"
      {"/tmp/x.d/laser", true, "/tmp/x.d/laser.PRD"},   // a dot in a directory is not the extension
      {"A:LASER", false, ""},                          // no drives
      {"LASER:", false, ""},
      {"", false, ""},
      {"MY LASER", false, ""},
      {"LA\x07SER", false, ""},
      {"LA*ER", false, ""},
      {"LA?ER", false, ""},
      {"A+B", false, ""},
      {"A=B", false, ""},
      {"A;B", false, ""},
      {"A,B", false, ""},
      {"A\"B", false, ""},
      {"A[B]", false, ""},
      {"A<B>", false, ""},
      {"A|B", false, ""},
      {".HIDDEN", false, ""},
      {"dir/.PRD", false, ""},
      {"../LASER", false, ""},
      {"A.B.C", false, ""},
      {"dir//LASER", false, ""},
      {"dir\\\\LASER", false, ""},
      {"printers/", false, ""},
      {"/", false, ""},
  };
  for (const Case& c : cases) {
    const std::string path = savePathTyped(c.typed);
    EXPECT_EQ(isValidSavePath(path), c.valid) << c.typed;
    if (c.valid) {
      EXPECT_EQ(withPrinterExtension(path), c.saved) << c.typed;
    }
  }
  EXPECT_TRUE(isValidSavePath(std::string(64, 'a')));
  EXPECT_FALSE(isValidSavePath(std::string(65, 'a')));
}

// The print actions against a scripted port; the printer-not-ready
// question is answered by the test.
class PrintActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetPrinterPorts();
    resetPrintAction();
    installPrinterPortDouble(&port);
  }
  void TearDown() override {
    resetPrinterPorts();
    resetConfiguration();
  }
  PrinterPortDouble port;
};

TEST_F(PrintActionTest, ARetrySendsOnlyWhatThePrinterHasNotTaken) {
  std::vector<int> asked;
  port.acceptBeforeOffLine = 5;
  screenHooks.showMessage = [&](int code, int buttons) {
    asked.push_back(code);
    asked.push_back(buttons);
    port.offLine = false;  // back on line for the retry
    return 1;
  };
  EXPECT_TRUE(printLines({"HELLO WORLD", "NEXT"}, true));
  screenHooks.showMessage = nullptr;
  EXPECT_EQ(port.received[0], "HELLO WORLD\r\nNEXT\r\n");
  EXPECT_EQ(asked, (std::vector<int>{10, 226}));
  EXPECT_EQ(port.jobsEnded, 1);
}

TEST_F(PrintActionTest, CancelSkipsTheRestOfTheAction) {
  test::MessageLog log(2);
  port.acceptBeforeOffLine = 3;
  EXPECT_FALSE(printLines({"ONE", "TWO", "THREE"}, true));
  EXPECT_EQ(port.received[0], "ONE");
  EXPECT_EQ(log.codes.size(), 1u);
  EXPECT_TRUE(printAction.aborted);
  // The next action starts afresh.
  port.offLine = false;
  port.acceptBeforeOffLine = -1;
  EXPECT_TRUE(printLines({"AGAIN"}, true));
  EXPECT_FALSE(printAction.aborted);
  EXPECT_EQ(port.received[0], "ONEAGAIN\r\n");
}

TEST_F(PrintActionTest, PrinterKeysAndTheConfiguredPort) {
  config.printerPort = 2;
  EXPECT_TRUE(printerKey(key::altLetter('P')));
  EXPECT_TRUE(printerKey(key::altLetter('F')));
  EXPECT_TRUE(printerKey(key::altLetter('L')));
  EXPECT_FALSE(printerKey(key::altLetter('C')));  // vlrprint has no command list
  EXPECT_EQ(port.received[1], "\x0C\x0C\r\n");
  EXPECT_EQ(port.received[0], "");
  EXPECT_EQ(port.jobsEnded, 3);  // one job per key
}

TEST(PrinterPicker, ValidDefinitionsSortedByDescription) {
  test::TempDir dir("vlrprint-pick");
  auto write = [&](const std::string& name, const std::string& description) {
    PrinterDefinition d;
    d.printerName = description;
    ASSERT_EQ(writePrinterDefinition(dir.file(name), d), 0);
  };
  write("ZETA.PRD", "Alpha printer");
  write("alpha.prd", "Zeta printer");
  write("B.PRD", "Alpha printer");
  test::writeFileBytes(dir.file("TEXT.PRD"), "A plain text file with the extension .PRD, no marker at 40");
  write("OTHER.LBF", "Not a printer definition");
  const std::vector<PrinterFileEntry> entries = printerFileEntries(dir.path());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, padField("Alpha printer", 42));
  EXPECT_EQ(entries[0].fileName, "B.PRD");  // equal descriptions: by file name
  EXPECT_EQ(entries[1].fileName, "ZETA.PRD");
  EXPECT_EQ(entries[2].fileName, "alpha.prd");
  EXPECT_EQ(entries[2].text, padField("Zeta printer", 42));
}

}  // namespace
}  // namespace vlr
