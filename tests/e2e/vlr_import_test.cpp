// Import and export through the real menus: a 1,000-line CSV into a new
// document and the marked labels exported again; plain text from the
// document tools; a fixed-length definition typed, saved and run; and the
// labels of a folder's listing from the add-labels menu's Disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

namespace vlr {
namespace {

// New document on the first label stock format (A25X1: 5 lines of 24).
constexpr const char* kNewDocument = "x<F1><F1><Enter>";
// Document menu: save under a new name, then leave the program.
std::string saveAndQuit(const std::string& name) { return "<F4><F1>" + name + "<Enter><Esc>Y<Esc>Y"; }

class VlrImport : public test::ProgramDirectoryTest {
 protected:
  void TearDown() override {
    screenHooks.showMessage = nullptr;
    resetDocument();
  }
  // The labels of a saved document, their lines without trailing blanks
  // joined by "|", and whether each is marked is not kept in the file.
  std::vector<std::string> savedLabels(const std::string& name) {
    screenHooks.showMessage = [](int, int) { return 1; };
    std::vector<std::string> out;
    if (!loadLabelImage(fileBytes(name), true)) return out;
    for (int n = 1; n <= labelCount(); ++n) {
      fetchLabel(n);
      std::string joined;
      for (int i = 0; i < lineCount(); ++i) joined += (i ? "|" : "") + rightTrim(doc.currentLabel[static_cast<size_t>(i)]);
      out.push_back(joined);
    }
    return out;
  }
};

TEST_F(VlrImport, AThousandLineCsvImportedWithoutAskingThenExported) {
  std::string csv, want;
  for (int i = 1; i <= 1000; ++i) {
    const std::string name = "Name" + std::to_string(i) + ", Jr.";
    const std::string street = std::to_string(i) + " Main Street";
    csv += "\"" + name + "\"," + street + ",Town " + std::to_string(i % 7) + "\r\n";
    want += "\"" + name + "\",\"" + street + "\",\"Town " + std::to_string(i % 7) + "\",\"\",\"\"\r\n";
  }
  test::writeFileBytes(home + "/people.csv", csv);
  const std::string script = std::string(kNewDocument) +
                             // Add, Import, Delimited: the source, the options as they are.
                             "<F3><F3><F2>people.csv<Enter><Screen><Enter>"
                             // The question after label 1: all the rest; the count.
                             "<Screen>A<Screen><Enter><Esc>"
                             // Tools, Import and export, Export: OUT.TXT; the count.
                             "<F5><F4><Screen><F2>OUT<Enter><Screen><Enter>"
                             // Leave without saving.
                             "<Esc>D<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 6u);
  EXPECT_TRUE(shows(r.dumps[0], "Delimited Text"));
  EXPECT_TRUE(shows(r.dumps[1], "Label 1 has been added to the document."));
  EXPECT_TRUE(shows(r.dumps[1], "Name1, Jr."));
  EXPECT_TRUE(shows(r.dumps[2], "Labels added to the document: 1000"));
  EXPECT_TRUE(shows(r.dumps[2], "Label# 1000 / 1000"));
  EXPECT_TRUE(shows(r.dumps[3], "F1 Import  F2 Export  F10 Return"));
  EXPECT_TRUE(shows(r.dumps[4], "Labels written to the file: 1000"));
  const std::string written = fileBytes("OUT.TXT");
  EXPECT_EQ(written.size(), want.size());
  EXPECT_TRUE(written == want) << "OUT.TXT differs from the labels as imported";
}

TEST_F(VlrImport, PlainTextFromTheDocumentToolsOneLabelAtATime) {
  test::writeFileBytes(home + "/notes.txt",
                       "Ann Lee\r\n1 Oak Road\r\n\r\n\r\nBob Ray\r\n2 Elm Road\r\n\r\nCid Poe\r\n");
  const std::string script = std::string(kNewDocument) +
                             // Tools, Import and export, Import, Text.
                             "<F5><F4><F1><Screen><F1>notes.txt<Enter>"
                             // Next after label 1, stop after label 2; the count.
                             "N<Screen>S<Screen><Enter>" +
                             saveAndQuit("IMP");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "F1 Text  F2 Delimited  F3 Fixed  F4 Lines  F10 Return"));
  EXPECT_TRUE(shows(r.dumps[1], "Label 2 has been added to the document."));
  EXPECT_TRUE(shows(r.dumps[2], "Labels added to the document: 2"));
  EXPECT_EQ(savedLabels("IMP.LAB"), (std::vector<std::string>{"Ann Lee|1 Oak Road|||", "Bob Ray|2 Elm Road|||"}));
}

TEST_F(VlrImport, AFixedLengthDefinitionTypedSavedAndRun) {
  // Records of 20 bytes: a name of 12, a code of 6, CR LF.
  test::writeFileBytes(home + "/recs.dat", "HDR:Ann Lee     A-0001\r\nBob Ray     B-0002\r\n");
  const std::string script = std::string(kNewDocument) +
                             // Add, Import, Fixed; menu 22 offers Edit first.
                             "<F3><F3><F3><Enter>"
                             // 4 bytes to skip, records of 20; field 1: name to line 1;
                             // field 2: the code to line 2 from column 3.
                             "4<Tab>20<Tab><Tab>1<Tab>12<Tab>1<Tab>1<Tab>"
                             "<A-f>2<Tab>13<Tab>6<Tab>2<Tab>3<Tab><Screen>"
                             // Save as ADDR.FLI, then import from recs.dat.
                             "<A-s>ADDR<Enter><A-i>recs.dat<Enter>A<Enter><Esc>" +
                             saveAndQuit("FIX");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "Fixed-Length Records"));
  EXPECT_TRUE(shows(r.dumps[0], "    1      1     12     1     1"));
  EXPECT_TRUE(shows(r.dumps[0], "    2     13      6     2     3"));

  std::string want = std::string("Tallowbrindle \x1a\x06\x00", 17) + std::string("\x04\x00\x14\x00", 4);
  want += std::string("\x01\x00\x01\x00\x01\x00\x0C\x00\x00", 9);
  want += std::string("\x0D\x00\x02\x00\x03\x00\x06\x00\x00", 9);
  want += std::string(8 * 9, '\0');
  EXPECT_TRUE(fileBytes("ADDR.FLI") == want);
  EXPECT_EQ(savedLabels("FIX.LAB"), (std::vector<std::string>{"Ann Lee|  A-0001|||", "Bob Ray|  B-0002|||"}));
}

TEST_F(VlrImport, ALineDefinitionLoadedFromItsFile) {
  // Records of 3 lines; line 2 of each gives label line 1.
  std::string udi = std::string("Tallowbrindle \x1a\x07\x00", 17) + std::string("\x03\x00\x02\x00", 4);
  udi += std::string(18, '\0');
  udi += std::string("\x01\x00\x01\x00\x01\x00\x18\x00\x00", 9) + std::string(9 * 9, '\0');
  test::writeFileBytes(home + "/CARDS.UDI", udi);
  test::writeFileBytes(home + "/cards.txt", "#1\nAnn Lee\n--\n#2\nBob Ray\n--\n");
  const std::string script = std::string(kNewDocument) +
                             // Add, Import, Lines, Load: CARDS.UDI; the dialog shows it.
                             "<F3><F3><F4><F1>CARDS.UDI<Enter><Screen>"
                             "<A-i>cards.txt<Enter>A<Enter><Esc>" +
                             saveAndQuit("CARDS");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "Records of Lines"));
  EXPECT_TRUE(shows(r.dumps[0], "    1    2      1     24     1     1"));
  EXPECT_EQ(savedLabels("CARDS.LAB"), (std::vector<std::string>{"Ann Lee||||", "Bob Ray||||"}));
}

TEST_F(VlrImport, TheLabelsOfAFoldersListing) {
  ASSERT_EQ(std::system(("mkdir -p '" + home + "/STICK/PHOTOS'").c_str()), 0);
  for (const char* f : {"README.TXT", "SETUP.EXE", "DATA.DBF", ".hidden"}) test::writeFileBytes(home + "/STICK/" + f, "x");
  const std::string script = std::string(kNewDocument) +
                             // Add, Disk; menu 22 offers Edit; the folder; List.
                             "<F3><F4><Enter>" + home + "/STICK<Enter><Screen>"
                             // Check PHOTOS, uncheck DATA.DBF; the labels; Done.
                             "<Space><Space><Screen><Enter><Screen>D<Esc>" +
                             saveAndQuit("DISK");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "Names to List"));
  EXPECT_TRUE(shows(r.dumps[0], "  <PHOTOS>"));
  EXPECT_TRUE(shows(r.dumps[0], "√ DATA.DBF"));
  EXPECT_TRUE(shows(r.dumps[0], "3 files selected"));
  EXPECT_TRUE(shows(r.dumps[1], "√ <PHOTOS>"));
  EXPECT_TRUE(shows(r.dumps[1], "  DATA.DBF"));
  EXPECT_TRUE(shows(r.dumps[1], "3 files selected"));
  EXPECT_TRUE(shows(r.dumps[2], "Label 1 has been added to the document."));
  const auto labels = savedLabels("DISK.LAB");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].substr(0, 6), "STICK ");
  EXPECT_EQ(labels[0].substr(labels[0].find('|')), "|<PHOTOS>|README.TXT|SETUP.EXE|");
}

}  // namespace
}  // namespace vlr
