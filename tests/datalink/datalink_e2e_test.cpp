// Linked documents in the real vlr program, run headless through its menus:
// New with a dBASE table and with a header file, the fields placed on the
// field layout screen, every record printed to a file, the layout opened
// again from the print menu, Alt-E and the tools menu, a linked document
// saved and its .LNK compared byte for byte, and one whose data file moved.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "platform/text.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

// Picks the fifth label format of the list (A35X1: 34 x 5, one across).
const std::string kFormatA35X1 = "<Down><Down><Down><Down><Enter>";

class LinkedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    home = test::copyOfProgramDirectory("vlrlinked");
    ASSERT_TRUE(fs::exists(home + "/vlr")) << "vlr is not built in " << test::distDir();
    ASSERT_TRUE(fs::exists(home + "/ADDRESS.DBF")) << "the demo table is not built in " << test::distDir();
  }
  void TearDown() override { fs::remove_all(home); }
  test::RunResult run(const std::string& script, std::vector<std::string> args = {}, const std::string& cwd = "") {
    test::RunOptions o;
    o.home = home;
    o.cwd = cwd;
    o.args = std::move(args);
    return test::runProgram("vlr", script, o);
  }
  static bool shows(const test::Dump& d, const std::string& text) { return test::shows(d, text); }
  std::string home;
};

// Marks every label and prints them to `out` (print menu, marking, all,
// mark; back to the document menu; print, to a file).
std::string printAllTo(const std::string& out) {
  return "<F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F3><Enter>" + out + "<Enter><Wait 5>";
}

TEST_F(LinkedProgram, NewDbaseDocumentPlacedAndPrinted) {
  const std::string out = home + "/OUT.TXT";
  const std::string script =
      // Title screen; New, dBASE, the label format, the demo table.
      "x<F1><F2>" + kFormatA35X1 + "ADDRESS.DBF<Enter>" +
      // The field layout: FIRSTNAME at line 1, column 1 (its full width of 12);
      "<F1><Down><Enter><Enter><Enter>"
      // LASTNAME one cell to the right (pushed behind the first name);
      "<F1><Enter><Right><Enter><Enter>"
      // CITY at the start of line 2.
      "<F1><Down><Down><Down><Down><Enter><Down><Home><Enter><Enter><Screen><Esc><Screen>" +
      printAllTo(out);
  auto r = run(script);
  EXPECT_EQ(r.status, 3) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Fields on the Label"));
  EXPECT_TRUE(shows(r.dumps[0], " 3   CITY          2   1   16"));
  EXPECT_TRUE(shows(r.dumps[1], "Linked to address.dbf"));
  EXPECT_TRUE(shows(r.dumps[1], "│Patrick Collins                   │"));
  EXPECT_TRUE(shows(r.dumps[1], "Label# 1 / 320"));
  ASSERT_TRUE(fs::exists(out));
  EXPECT_EQ(test::unixLines(test::readFileText(out)),
            test::readFileText(std::string(VLR_SOURCE_DIR) + "/tests/fixtures/datalink/address_three_fields.txt"));
}

TEST_F(LinkedProgram, NewHeaderFileDocumentSaved) {
  // New, Header, the label format, the demo header file; NAME at line 1,
  // column 1, width 20; save as LIST.
  const std::string script = "x<F1><F3>" + kFormatA35X1 + "ADDRESS.HDR<Enter><F1><Enter><Enter>20<Enter><Esc>" +
                             "<Screen><F4><F2>LIST<Enter><Screen><Esc>Y<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Linked to address.hdr"));
  EXPECT_TRUE(shows(r.dumps[0], "│Patrick Collins                   │"));  // surname~forename printed in order
  EXPECT_TRUE(shows(r.dumps[1], "LIST.LNK"));

  // The file: the A35X1 layout, a blank template, the link record naming
  // the header file beside it, and the one placement.
  const std::string saved = test::readFileText(home + "/LIST.LNK");
  std::string layout = test::readFileText(home + "/A35X1.LBF");
  ASSERT_EQ(layout.size(), 61u + 5 * 34);
  std::string want = padField("Tallowbrindle IV", 40);
  want.push_back(26);
  for (int w : {2, 1, 320, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) appendI16(want, w);
  want.append(6, '\0');
  want += layout;
  want += padField("ADDRESS.HDR", 64) + padField("address.hdr", 12);
  want.push_back(1);
  for (int w : {1, 1, 1, 20}) appendI16(want, w);
  want.push_back(0);
  EXPECT_EQ(saved, want);
}

TEST_F(LinkedProgram, FieldLayoutFromThePrintMenuAltEAndTheToolsMenu) {
  // The demo document: print menu entry 5, Alt-E, and tools menu item 1
  // open the field layout; the first placement is taken off through it.
  const std::string script = "<F2><F5><Screen><Esc><Esc>"
                             "<A-e><Screen><Esc>"
                             "<F5><F1><F2><Enter><Screen><Esc><Screen>";
  auto r = run(script, {"DEMODBF.LNK"});
  EXPECT_EQ(r.status, 3) << r.errorText;
  ASSERT_GE(r.dumps.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(shows(r.dumps[static_cast<size_t>(i)], "Fields on the Label")) << i;
    EXPECT_FALSE(shows(r.dumps[static_cast<size_t>(i)], "not available yet")) << i;
  }
  EXPECT_TRUE(shows(r.dumps[0], " 1   FIRSTNAME     1   1   12"));
  EXPECT_TRUE(shows(r.dumps[2], " 1   LASTNAME      1   2   16"));  // FIRSTNAME is gone
  EXPECT_TRUE(shows(r.dumps[3], "│ Collins                          │"));
}

TEST_F(LinkedProgram, ToolsFieldsOnAPlainDocumentSaysSo) {
  auto r = run("<F5><F1><Screen>", {"DEMO.LAB"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "This document is not linked to a data file."));
}

TEST_F(LinkedProgram, DeletedRecordsShowTheirMark) {
  // Record 28 of the demo table is marked as deleted: the status line says
  // so, and the list view shows a "*" beside its number.
  auto r = run("<A-m>28<Enter><Screen><A-v><Screen>", {"DEMODBF.LNK"});
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "Label# 28 / 320"));
  EXPECT_TRUE(shows(r.dumps[0], "Deleted record"));
  EXPECT_TRUE(shows(r.dumps[1], "   28*Roger Reynolds"));
  EXPECT_TRUE(shows(r.dumps[1], "   29 "));
  EXPECT_FALSE(shows(r.dumps[1], "   29*"));
}

TEST_F(LinkedProgram, MovedDataFileIsLookedFor) {
  // The document moved into a directory of its own, its table stayed:
  // file not found, then the locate dialog, where its new place is typed;
  // saving stores the path as seen from the document.
  fs::create_directories(home + "/docs");
  fs::rename(home + "/DEMODBF.LNK", home + "/docs/DEMODBF.LNK");
  // Alt-S saves over the document's own file, after the question.
  const std::string script = "<Screen><Enter><Screen>../ADDRESS.DBF<Enter><Screen><A-s><Enter>Y<Esc>Y<Esc>Y";
  auto r = run(script, {"docs/DEMODBF.LNK"}, home);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "The file was not found."));
  EXPECT_TRUE(shows(r.dumps[1], "Where Is the Data File?"));
  EXPECT_TRUE(shows(r.dumps[1], "ADDRESS.DBF was not found."));
  EXPECT_TRUE(shows(r.dumps[2], "Label# 1 / 320"));
  // The link record follows the header, the layout and the five template lines.
  const std::string saved = test::readFileText(home + "/docs/DEMODBF.LNK");
  ASSERT_GT(saved.size(), 75u + 61u + 5 * 34 + 77);
  EXPECT_EQ(rightTrim(saved.substr(75 + 61 + 5 * 34, 64)), "../ADDRESS.DBF");
}

}  // namespace
}  // namespace vlr
