// The printer definitions shipped in the program directory: each command
// must send the bytes that printer language really uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "labels/printer_loader.h"
#include "printerdef/printer_definition.h"

namespace vlr {
namespace {

// Binary mode keeps control bytes and line ends as they stand in the file, which the byte
// comparisons below depend on. A file that cannot be opened gives an empty string, not an error,
// so callers have to check for that themselves.
std::string readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string sourcePath(const std::string& stem) { return std::string(VLR_SOURCE_DIR) + "/data/printers/" + stem + ".txt"; }
std::string distPath(const std::string& file) { return std::string(VLR_DIST_DIR) + "/" + file; }

struct Expect {
  const char* name;
  // An empty string means that the command must exist but send nothing. A value built from a plain
  // literal would stop at its first zero byte, so a command holding one would need an explicit
  // length here.
  std::string bytes;
};

struct Shipped {
  const char* stem;  // data/printers/<stem>.txt
  const char* file;  // built as <FILE>
  std::vector<Expect> commands;
};

// Kept apart from the text after it because a hex escape takes in every hex digit that follows:
// "\x1BE" would be read as one escape, while ESC + "E" gives the two bytes 1B 45.
const std::string ESC = "\x1B";

const std::vector<Shipped>& shipped() {
  static const std::vector<Shipped> all = {
      {"textonly",
       "TEXTONLY.PRD",
       {{"Form feed", "\x0C"}, {"Line feed", "\x0A"}, {"Carriage return", "\x0D"}, {"Bold on", ""}, {"Condensed off", ""}}},
      {"escp",
       "ESCP.PRD",
       {{"Reset", ESC + "@"},
        {"Form feed", "\x0C"},
        {"Bold on", ESC + "E"},
        {"Bold off", ESC + "F"},
        {"Italic on", ESC + "4"},
        {"Italic off", ESC + "5"},
        {"Condensed on", "\x0F"},
        {"Condensed off", "\x12"},
        {"Double width on", ESC + "W1"},
        {"Double width off", ESC + "W0"},
        {"NLQ on", ESC + "x1"},
        {"NLQ off", ESC + "x0"},
        {"Underline on", ESC + "-1"},
        {"Underline off", ESC + "-0"},
        {"Paper-end sensor off", ESC + "8"},
        {"10 cpi (pica)", ESC + "P"},
        {"12 cpi (elite)", ESC + "M"},
        {"6 lines per inch", ESC + "2"},
        {"8 lines per inch", ESC + "0"}}},
      {"pcl",
       "PCL.PRD",
       {{"Reset", ESC + "E"},
        {"Form feed", "\x0C"},
        {"Bold on", ESC + "(s3B"},
        {"Bold off", ESC + "(s0B"},
        {"Italic on", ESC + "(s1S"},
        {"Italic off", ESC + "(s0S"},
        {"10 cpi", ESC + "(s10H"},
        {"12 cpi", ESC + "(s12H"},
        {"16.67 cpi", ESC + "(s16.67H"},
        {"Condensed on", ESC + "(s16.67H"},
        {"Condensed off", ESC + "(s10H"},
        {"Courier", ESC + "(s0p3T"},
        {"Letter Gothic", ESC + "(s0p4102T"},
        {"PC-8 characters", ESC + "(10U"},
        {"Underline on", ESC + "&d0D"},
        {"Underline off", ESC + "&d@"},
        {"Perforation skip off", ESC + "&l0L"},
        {"6 lines per inch", ESC + "&l6D"}}},
  };
  return all;
}

TEST(ShippedPrinters, CommandsSendThePrintersOwnBytes) {
  for (const Shipped& s : shipped()) {
    PrinterDefinition def;
    // An empty result means that the source parsed; otherwise the returned text shows up in the
    // failure. The definition then goes through its file image into the loader, so the lookups
    // below see what a built file would give them, not the parser's own structure.
    ASSERT_EQ(parsePrinterSource(readRaw(sourcePath(s.stem)), def), "") << s.stem;
    EXPECT_FALSE(def.printerName.empty()) << s.stem;
    ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), 0) << s.stem;
    for (const Expect& e : s.commands) {
      // Command numbers start at 1 and 0 means not found, so k must be checked before it is used
      // to fetch the bytes.
      int k = findPrinterCommand(e.name);
      ASSERT_NE(k, 0) << s.stem << ": " << e.name;
      EXPECT_EQ(printerCommandBytes(k), e.bytes) << s.stem << ": " << e.name;
    }
  }
  // The loaded printer is state shared by the whole test program; the reset keeps the last
  // definition from reaching the next test.
  resetLoadedPrinter();
}

// A printed line loses its trailing blanks and zero bytes: a command that
// ends in one of them would lose it when its mark stands at a line end, and
// the printer would take the CR as the missing parameter.
TEST(ShippedPrinters, NoCommandEndsInAByteThatALineEndCutsOff) {
  for (const Shipped& s : shipped()) {
    PrinterDefinition def;
    ASSERT_EQ(parsePrinterSource(readRaw(sourcePath(s.stem)), def), "") << s.stem;
    ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), 0) << s.stem;
    for (int k = 1; k <= printerCommandCount(); ++k) {
      const std::string& bytes = printerCommandBytes(k);
      // Headings and commands that send nothing have no last byte, and back() on an empty string
      // is undefined.
      if (bytes.empty()) continue;
      // The digit '0' is no zero byte: "Double width off" in escp ends in 30 hex and passes, where
      // a parameter sent as the byte 00 would fail.
      EXPECT_NE(bytes.back(), '\0') << s.stem << ": " << printerCommandName(k);
      EXPECT_NE(bytes.back(), ' ') << s.stem << ": " << printerCommandName(k);
    }
  }
  resetLoadedPrinter();
}

TEST(ShippedPrinters, HeadingsGroupTheCommands) {
  PrinterDefinition def;
  ASSERT_EQ(parsePrinterSource(readRaw(sourcePath("escp")), def), "");
  ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), 0);
  int headings = 0;
  for (int k = 1; k <= printerCommandCount(); ++k) {
    // A heading is known by FF as the first byte of its name. The cast is needed where char is
    // signed, since FF would then read as -1 and never equal 255.
    if (static_cast<uint8_t>(printerCommandName(k)[0]) != 0xFF) continue;
    ++headings;
    EXPECT_EQ(printerCommandName(k).size(), 27u);
    EXPECT_EQ(printerCommandBytes(k), "");
  }
  // Without this lower limit the loop would also pass on a definition with no headings at all.
  EXPECT_GE(headings, 3);
  EXPECT_EQ(printerCommandName(1), printerHeadingLine("*Page"));
  // The heading's source spelling must not be found as a command, so that no mark can name a
  // heading.
  EXPECT_EQ(findPrinterCommand("*Typefaces"), 0);
  resetLoadedPrinter();
}

TEST(ShippedPrinters, BuiltFilesMatchTheirSourcesAndDumpBack) {
  for (const Shipped& s : shipped()) {
    std::string path = distPath(s.file);
    std::string built = readRaw(path);
    ASSERT_FALSE(built.empty()) << path << " was not built";
    EXPECT_TRUE(isPrinterDefinitionFile(path)) << path;
    PrinterDefinition fromSource;
    ASSERT_EQ(parsePrinterSource(readRaw(sourcePath(s.stem)), fromSource), "");
    // Compares whole images, so a built file left behind after its source changed fails here.
    EXPECT_EQ(built, printerDefinitionImage(fromSource)) << path;
    EXPECT_LE(fromSource.commands.size(), kMaxPrinterCommands);
    // The dump form reads back to the same file.
    PrinterDefinition fromFile, again;
    ASSERT_EQ(parsePrinterDefinition(built, fromFile), 0);
    // "again" is filled from the dumped text alone, so whatever the text form leaves out shows up
    // as a difference in the image below.
    ASSERT_EQ(parsePrinterSource(printerSourceText(fromFile), again), "");
    EXPECT_EQ(printerDefinitionImage(again), built) << path;
  }
}

}  // namespace
}  // namespace vlr
