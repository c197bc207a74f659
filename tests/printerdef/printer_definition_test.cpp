/*
 * Checks printer definitions in their three forms: the command text that becomes printer bytes,
 * the binary image held in a .PRD file, and the editable source text. The expected images are put
 * together by hand from bytes, so the writer and the parser are each held to a fixed layout and
 * not merely to each other. Files are made in temporary directories with small raw read and write
 * helpers that bypass the code being tested. Round trips then show that an image or a source text
 * reads back to the same definition, and damaged or oversized input shows which errors come out
 * and what is kept.
 */
#include "printerdef/printer_definition.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

// Takes ints so that zero bytes and values above 127 can be listed; a plain string literal
// converted to std::string would end at its first zero byte.
std::string bytesOf(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Binary mode keeps the bytes exactly as given, and the stream closes on return, so the file is
// complete before the next call reads it.
void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an error of its own.
std::string readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct EncodeCase {
  const char* text;
  std::string bytes;
};

TEST(EncodeCommandText, ConvertsTokensToBytes) {
  const std::vector<EncodeCase> cases = {
      // the examples of the command-text syntax
      {"27 69", bytesOf({27, 69})},
      {"27 .(s3B ;bold", bytesOf({27, '(', 's', '3', 'B'})},
      {"12", bytesOf({12})},
      {";reset", ""},
      {"&H1B &h45", bytesOf({27, 69})},
      {"1000 -1 ESC", bytesOf({232, 255, 0})},
      // the comment cuts a literal short, and everything behind it
      {"27 .(s3B ;comment .x", bytesOf({27, '(', 's', '3', 'B'})},
      {".a;b 66", "a"},
      // blanks: repeated, leading, trailing, and nothing but blanks
      {"  27   69  ", bytesOf({27, 69})},
      {"      ", ""},
      {"", ""},
      // literals: a lone dot adds nothing, dots inside are kept
      {". .ab.c", "ab.c"},
      {"..", "."},
      // numbers: sign, wrap, digits up to the first non-digit, hex forms
      {"+5 -0 300 256 255", bytesOf({5, 0, 44, 0, 255})},
      {"12abc -x 007", bytesOf({12, 0, 7})},
      {"&HFF &hff &H &X41 &h1g", bytesOf({255, 255, 0, 0x41, 1})},
  };
  // EXPECT, not ASSERT, so one wrong case does not hide the ones after it.
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(encodeCommandText(c.text), c.bytes) << "text: \"" << c.text << "\"";
  }
  // Numbers longer than any integer still give their low byte (10^20 is
  // a multiple of 256).
  EXPECT_EQ(encodeCommandText("-256 -255 100000000000000000000 100000000000000000001"), bytesOf({0, 1, 0, 1}));
}

// Token values are whole numbers; the cut to one byte belongs to the encoding. 1000 stays 1000
// here, while encodeCommandText sends 232 for it (1000 - 3 * 256).
TEST(EncodeCommandText, TokenValues) {
  EXPECT_EQ(commandTokenValue("1000"), 1000);
  EXPECT_EQ(commandTokenValue("-1"), -1);
  EXPECT_EQ(commandTokenValue("&H1B"), 27);
  EXPECT_EQ(commandTokenValue("ESC"), 0);
}

TEST(PrinterDefinitionFile, EmptyDefinitionIs143BytesAndReadsBack) {
  PrinterDefinition def;
  std::string image = printerDefinitionImage(def);
  // 40 bytes of name, the marker 0x1A, a two-byte command count and two comments of 50 bytes: 40 +
  // 1 + 2 + 100 = 143. The ASSERT guards the indexing below.
  ASSERT_EQ(image.size(), 143u);
  EXPECT_EQ(image.substr(0, 40), std::string(40, ' '));
  EXPECT_EQ(static_cast<uint8_t>(image[40]), 0x1A);
  EXPECT_EQ(image[41], 0);
  EXPECT_EQ(image[42], 0);
  EXPECT_EQ(image.substr(43), std::string(100, ' '));

  test::TempDir scratch;
  std::string path = scratch.file("EMPTY.PRD");
  ASSERT_EQ(writePrinterDefinition(path, def), kOk);
  EXPECT_EQ(readRaw(path), image);
  PrinterDefinition back;
  // Filled beforehand, so the read has to replace the old contents; a parser that only appended
  // commands would fail here.
  back.printerName = "left over";
  back.commands.push_back({"x", "y"});
  ASSERT_EQ(readPrinterDefinition(path, back), kOk);
  EXPECT_EQ(back.printerName, "");
  EXPECT_EQ(back.comment1, "");
  EXPECT_EQ(back.comment2, "");
  EXPECT_TRUE(back.commands.empty());
}

TEST(PrinterDefinitionFile, LayoutByteForByte) {
  PrinterDefinition def;
  def.printerName = "Test printer";
  def.comment1 = "first";
  def.comment2 = "second";
  // Trailing blanks are dropped before the lengths are taken, and a text of nothing but blanks
  // becomes empty.
  def.commands = {{"Bold on   ", "27 69   "}, {"", ""}, {"*Fonts", ""}, {"Only name", "   "}};
  std::string expected = padField("Test printer", 40) + "\x1A" + bytesOf({4, 0}) + padField("first", 50) +
                         padField("second", 50);
  // Each record starts with two lengths: name and text together, then the name alone. "Bold on"
  // has 7 characters and "27 69" has 5, hence 12 and 7; equal lengths, as for "*Fonts", mean there
  // is no text.
  expected += bytesOf({12, 7}) + "Bold on" + "27 69";
  expected += bytesOf({0, 0});
  expected += bytesOf({6, 6}) + "*Fonts";
  expected += bytesOf({9, 9}) + "Only name";
  EXPECT_EQ(printerDefinitionImage(def), expected);

  PrinterDefinition back;
  ASSERT_EQ(parsePrinterDefinition(expected, back), kOk);
  EXPECT_EQ(back.printerName, "Test printer");
  EXPECT_EQ(back.comment1, "first");
  EXPECT_EQ(back.comment2, "second");
  ASSERT_EQ(back.commands.size(), 4u);
  EXPECT_EQ(back.commands[0].name, "Bold on");
  EXPECT_EQ(back.commands[0].text, "27 69");
  EXPECT_EQ(back.commands[1].name, "");
  EXPECT_EQ(back.commands[2].name, "*Fonts");
  EXPECT_EQ(back.commands[3].text, "");
}

TEST(PrinterDefinitionFile, FullLengthRecordHeaderIs68And26) {
  // 26 and 42 are the longest name and text a record holds, so the first length byte is at most 68
  // and the record is 70 bytes with its two length bytes.
  PrinterCommand command{std::string(26, 'N'), std::string(42, 'T')};
  std::string record = printerCommandRecord(command);
  ASSERT_EQ(record.size(), 70u);
  EXPECT_EQ(static_cast<uint8_t>(record[0]), 68);
  EXPECT_EQ(static_cast<uint8_t>(record[1]), 26);
  EXPECT_EQ(record.substr(2), std::string(26, 'N') + std::string(42, 'T'));
  // Over-long fields are cut to their slots, never spill into the next.
  PrinterCommand tooLong{std::string(30, 'N'), std::string(50, 'T')};
  EXPECT_EQ(printerCommandRecord(tooLong), record);
}

TEST(PrinterDefinitionFile, TruncatedImageKeepsRecordsReadSoFar) {
  PrinterDefinition def;
  def.commands = {{"One", "1"}, {"Two", "2"}, {"Three", "3"}};
  std::string image = printerDefinitionImage(def);
  // The records end at 149, 155 and 163. A cut at 155 leaves two whole records but a count of 3,
  // so it is still an error; 160 falls inside the third record, 144 between the two length bytes
  // of the first, and 100 and 20 inside the header.
  struct Case {
    size_t cut;
    size_t commands;
  };
  // 143 header; records of 6, 6 and 8 bytes.
  for (Case c : std::vector<Case>{{155, 2}, {160, 2}, {144, 0}, {149, 1}, {100, 0}, {20, 0}}) {
    PrinterDefinition back;
    EXPECT_EQ(parsePrinterDefinition(image.substr(0, c.cut), back), kErrPastEnd) << c.cut;
    EXPECT_EQ(back.commands.size(), c.commands) << c.cut;
  }
  // A count larger than the records present.
  std::string bigCount = image;
  // Both count bytes become 0xFF, so the parser must stop at the end of the data and not trust the
  // count.
  bigCount[41] = static_cast<char>(0xFF);
  bigCount[42] = static_cast<char>(0xFF);
  PrinterDefinition back;
  EXPECT_EQ(parsePrinterDefinition(bigCount, back), kErrPastEnd);
  EXPECT_EQ(back.commands.size(), 3u);
}

TEST(PrinterDefinitionFile, WriteFailureKeepsTheOldFile) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  std::string path = dir + "KEEP.PRD";
  writeRaw(path, "old contents");
  PrinterDefinition def;
  // The parent directory does not exist, so the write has to report an error, and KEEP.PRD beside
  // it stays as it was.
  EXPECT_NE(writePrinterDefinition(dir + "missing/dir/NEW.PRD", def), kOk);
  EXPECT_EQ(readRaw(path), "old contents");
  EXPECT_EQ(writePrinterDefinition(path, def), kOk);
  // Exactly one empty image: the 12 old bytes are replaced, not added to.
  EXPECT_EQ(readRaw(path).size(), 143u);
}

TEST(PrinterDefinitionFile, PickerAcceptsOnlyFilesWithTheMarker) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  PrinterDefinition def;
  def.printerName = "Good printer";
  writeRaw(dir + "GOOD.PRD", printerDefinitionImage(def));
  std::string notMarked = std::string(60, 'x');
  // Long enough to be a definition, but the byte at offset 40 is not the marker.
  notMarked[40] = 'A';
  writeRaw(dir + "TEXT.PRD", notMarked);
  std::string shortFile = std::string(40, ' ') + "\x1A" + "\x01";  // 42 bytes
  writeRaw(dir + "SHORT.PRD", shortFile);
  // The length 3 is given because the two count bytes are zero and would otherwise end the
  // literal. The comment fields are absent, yet the picker accepts the file.
  writeRaw(dir + "BLOCK.PRD", std::string(40, 'B') + std::string("\x1A\0\0", 3));  // just the 43-byte block

  struct Case {
    const char* name;
    bool accepted;
  };
  for (Case c : std::vector<Case>{{"GOOD.PRD", true}, {"good.prd", true}, {"TEXT.PRD", false},
                                  {"SHORT.PRD", false}, {"BLOCK.PRD", true}, {"NONE.PRD", false}}) {
    // A rejected file must leave the caller's description alone, which this preset value reveals.
    std::string description = "unchanged";
    EXPECT_EQ(isPrinterDefinitionFile(dir + c.name, &description), c.accepted) << c.name;
    if (std::string(c.name) == "GOOD.PRD") {
      // The picker hands over the field with its padding, whereas parsePrinterDefinition trims the
      // name.
      EXPECT_EQ(description, padField("Good printer", 40));
    }
    if (!c.accepted) {
      EXPECT_EQ(description, "unchanged");
    }
  }
}

TEST(PrinterSource, ParsesAndDumpsBack) {
  const std::string source =
      "# comment\n"
      "Dot matrix\n"
      "\n"
      "second comment  \n"
      "# between commands\n"
      "*Typefaces  |\n"
      "Bold on     | 27 69   ; ESC E\n"
      "\n"
      " Lead       |  27 .x|y\n"
      "Empty|\n";
  PrinterDefinition def;
  ASSERT_EQ(parsePrinterSource(source, def), "");
  EXPECT_EQ(def.printerName, "Dot matrix");
  // The blank second line counts as an empty first comment; among the commands, blank lines are
  // skipped. Lines starting with # count nowhere.
  EXPECT_EQ(def.comment1, "");
  EXPECT_EQ(def.comment2, "second comment");
  ASSERT_EQ(def.commands.size(), 4u);
  EXPECT_EQ(def.commands[0].name, "*Typefaces");
  EXPECT_EQ(def.commands[0].text, "");
  EXPECT_EQ(def.commands[1].name, "Bold on");
  EXPECT_EQ(def.commands[1].text, "27 69   ; ESC E");
  EXPECT_EQ(def.commands[2].name, " Lead");  // a leading blank is part of a name
  // Only the first bar separates name from text, and one blank after it is dropped: two blanks
  // before 27 leave one.
  EXPECT_EQ(def.commands[2].text, " 27 .x|y");
  EXPECT_EQ(def.commands[3].name, "Empty");

  PrinterDefinition again;
  ASSERT_EQ(parsePrinterSource(printerSourceText(def), again), "");
  // The images are compared because the source text itself need not match: its # lines and column
  // spacing are not part of the definition.
  EXPECT_EQ(printerDefinitionImage(again), printerDefinitionImage(def));
}

TEST(PrinterSource, RejectsWhatTheFileCannotHold) {
  struct Case {
    std::string source;
    const char* message;
  };
  // The length cases are each one past the limit: 41 for 40, 51 for 50, 27 for 26 and 43 for 42.
  const std::vector<Case> cases = {
      {"only a description\n", "both comment lines"},
      {std::string(41, 'd') + "\n\n\n", "description longer"},
      {"d\n" + std::string(51, 'c') + "\n\n", "comment longer"},
      {"d\n\n\nno bar here\n", "no \"|\""},
      {"d\n\n\n" + std::string(27, 'n') + "|1\n", "name longer"},
      {"d\n\n\nname|" + std::string(43, '1') + "\n", "text longer"},
      {"d\n\n\nname\t|1\n", "tab"},
  };
  for (const Case& c : cases) {
    PrinterDefinition def;
    std::string error = parsePrinterSource(c.source, def);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
  }
  std::string many = "d\n\n\n";
  for (int i = 0; i < 201; ++i) many += "c" + std::to_string(i) + "|1\n";
  PrinterDefinition def;
  EXPECT_NE(parsePrinterSource(many, def).find("200"), std::string::npos);
}

TEST(PrinterSource, CharactersOutsideAsciiTravelAsPcCodes) {
  PrinterDefinition def;
  ASSERT_EQ(parsePrinterSource("Drucker für Etiketten\n\n\nGrün|.é\n", def), "");
  // The letter becomes a single byte, 0x81, in the definition and is turned back into the original
  // character by printerSourceText.
  EXPECT_EQ(def.printerName, "Drucker f\x81r Etiketten");
  EXPECT_EQ(encodeCommandText(def.commands[0].text), "\x82");
  EXPECT_NE(printerSourceText(def).find("Drucker für Etiketten"), std::string::npos);
}

}  // namespace
}  // namespace vlr
