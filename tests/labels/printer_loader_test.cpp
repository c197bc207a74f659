/*
 * Checks how a printer definition becomes the loaded command list: names kept in file order,
 * command text converted to bytes, headings turned into display lines, and lookup by name. Most
 * tests load an image made by printerDefinitionImage, so that writer and the loader have to agree
 * on the layout. The loaded list is global and is reset around the tests. The last test goes
 * through a real file, found by way of VLR_HOME and the configuration.
 */
#include "labels/printer_loader.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "printerdef/printer_definition.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The order matters, since the tests address commands by their position counted from 1. Two names
// differ only in case, so that a lookup has to choose between them.
PrinterDefinition sampleDefinition() {
  PrinterDefinition def;
  def.printerName = "Sample";
  def.commands = {
      {"Bold", "27 69"},       // 1
      {"Italic", "27 52"},     // 2
      {"BOLD", "1 2 3"},       // 3: same name, later in the list
      {"*Fonts", "99"},        // 4: a heading
      {" Lead", ".L"},         // 5: a leading blank belongs to the name
      {"Reset", ";nothing"},   // 6
  };
  return def;
}

class PrinterLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLoadedPrinter();
    ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(sampleDefinition())), kOk);
  }
  void TearDown() override { resetLoadedPrinter(); }
};

// The line has 27 characters: byte 255 and 26 columns. "*Fonts" has N = 6, so the start is 19 / 2
// + 2 = 11: dashes fill positions 2 to 10, blanks stand at 11 and 17 around the name, and 10
// dashes follow.
TEST(PrinterHeadingLine, CentresTheNameOnDashes) {
  std::string expected = "\xFF" + std::string(9, '-') + " Fonts " + std::string(10, '-');
  EXPECT_EQ(printerHeadingLine("*Fonts"), expected);
  EXPECT_EQ(expected.size(), 27u);
  struct Case {
    std::string name;
    std::string line;
  };
  const std::vector<Case> cases = {
      // N = 1: start (24 / 2) + 2 = 14
      {"*", "\xFF" + std::string(12, '-') + "  " + std::string(12, '-')},
      // N = 26: start 2, the name fills the line and loses its last blank
      {"*" + std::string(25, 'x'), "\xFF " + std::string(25, 'x')},
      // longer than a name can be (a damaged file): byte 255 stays first
      {"*" + std::string(40, 'y'), "\xFF " + std::string(25, 'y')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printerHeadingLine(c.name), c.line) << c.name;
    EXPECT_EQ(printerHeadingLine(c.name).size(), 27u);
  }
}

TEST_F(PrinterLoaderTest, KeepsNamesAndConvertedBytesInOrder) {
  ASSERT_EQ(printerCommandCount(), 6);
  EXPECT_EQ(loadedPrinter.description, std::string("Sample") + std::string(34, ' '));
  EXPECT_EQ(printerCommandName(1), "Bold");
  // "27 69" becomes the bytes 27 and 69, the letter E. The literal is split because E is a hex
  // digit and would otherwise be taken into the escape.
  EXPECT_EQ(printerCommandBytes(1), "\x1B" "E");
  EXPECT_EQ(printerCommandBytes(3), std::string("\x01\x02\x03"));
  EXPECT_EQ(printerCommandName(4), printerHeadingLine("*Fonts"));
  // A heading's text is converted like that of a command: 99 is the letter c.
  EXPECT_EQ(printerCommandBytes(4), "c");
  EXPECT_EQ(printerCommandBytes(6), "");
  EXPECT_EQ(printerCommandName(0), "");
  EXPECT_EQ(printerCommandName(7), "");
  EXPECT_EQ(printerCommandBytes(-1), "");
}

TEST_F(PrinterLoaderTest, LookupRules) {
  struct Case {
    std::string name;
    int index;
  };
  // Trailing blanks are ignored and leading ones count. Bold and BOLD both give 1 because the
  // search ignores case and stops at the first match.
  const std::vector<Case> cases = {
      {"Bold", 1},         {"BOLD", 1},        {"bold", 1},  {"Bold   ", 1},  // first of two equal names
      {" Bold", 0},        {"Bol", 0},         {"Bold x", 0},                  // leading blanks count
      {"italic", 2},       {" lead", 5},       {"Lead", 0},  {"RESET", 6},
      {"*Fonts", 0},       {"Fonts", 0},       {"", 0},      {"   ", 0},      // headings are never found
      {"b\xD6ld", 0},                                                       // only a..z change case
  };
  for (const Case& c : cases) EXPECT_EQ(findPrinterCommand(c.name), c.index) << "\"" << c.name << "\"";
}

TEST_F(PrinterLoaderTest, OnlyAsciiLettersChangeCase) {
  PrinterDefinition def;
  def.commands = {{"\x81" "ber", "1"}, {"stra\xE1" "e", "2"}};
  ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), kOk);
  EXPECT_EQ(findPrinterCommand("\x81" "BER"), 1);
  EXPECT_EQ(findPrinterCommand("\x9A" "ber"), 0);  // no case pairs above 127
  EXPECT_EQ(findPrinterCommand("STRA\xE1" "E  "), 2);
}

TEST_F(PrinterLoaderTest, TruncatedFileKeepsTheRecordsReadSoFar) {
  std::string image = printerDefinitionImage(sampleDefinition());
  // Cut in the middle of the third record (header 143, records of 11 and 13 bytes).
  EXPECT_EQ(loadPrinterDefinitionImage(image.substr(0, 143 + 11 + 13 + 3)), kErrPastEnd);
  // A record takes two length bytes, the name and the text: Bold 2 + 4 + 5 = 11, Italic 2 + 6 + 5
  // = 13. The cut leaves 3 bytes of the third, which is dropped, so the count is 2 and not the 6
  // of the header.
  EXPECT_EQ(printerCommandCount(), 2);
  EXPECT_EQ(findPrinterCommand("italic"), 2);
  EXPECT_EQ(findPrinterCommand("reset"), 0);
  // Shorter than the header: nothing.
  EXPECT_NE(loadPrinterDefinitionImage(image.substr(0, 100)), kOk);
  EXPECT_EQ(printerCommandCount(), 0);
  EXPECT_EQ(findPrinterCommand("bold"), 0);
}

TEST_F(PrinterLoaderTest, TheMarkerIsNotTested) {
  std::string image = printerDefinitionImage(sampleDefinition());
  image[40] = 'X';
  EXPECT_EQ(loadPrinterDefinitionImage(image), kOk);
  EXPECT_EQ(printerCommandCount(), 6);
}

TEST(PrinterLoaderFile, LoadsTheConfiguredFileFromTheProgramDirectory) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  const char* oldHome = getenv("VLR_HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv.
  std::string savedHome = oldHome ? oldHome : "";
  setenv("VLR_HOME", dir.c_str(), 1);
  writeRaw(dir + "laser.prd", printerDefinitionImage(sampleDefinition()));

  resetConfiguration();
  config.printerFile = "LASER.PRD";
  EXPECT_EQ(loadPrinterDefinition(), kOk);  // names match without regard to case
  EXPECT_EQ(printerCommandCount(), 6);

  // A failed load also empties the list, so commands of the previous printer cannot be found any
  // more.
  config.printerFile = "MISSING.PRD";
  EXPECT_EQ(loadPrinterDefinition(), kErrFileNotFound);
  EXPECT_EQ(printerCommandCount(), 0);
  EXPECT_EQ(findPrinterCommand("Bold"), 0);

  config.printerFile = "";
  EXPECT_NE(loadPrinterDefinition(), kOk);
  EXPECT_EQ(printerCommandCount(), 0);

  // A variable that was not set before is removed again, since an empty value is not the same as
  // none.
  if (oldHome)
    setenv("VLR_HOME", savedHome.c_str(), 1);
  else
    unsetenv("VLR_HOME");
  resetConfiguration();
  resetLoadedPrinter();
}

}  // namespace
}  // namespace vlr
