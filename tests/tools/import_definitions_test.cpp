// The import definition files .FLI and .UDI, byte for byte, and how a file
// of another kind or a short one is refused.
#include <gtest/gtest.h>

#include <string>

#include "../support/headless.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"
#include "tools/import_definitions.h"

namespace vlr {
namespace {

// Gives the low byte first and always two bytes: 300 is 0x012C and becomes 2C 01, and -2 becomes
// FE FF.
std::string le(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// One stored field takes nine bytes, four words and the single unused byte.
std::string fieldBytes(int start, int line, int column, int length, int unused = 0) {
  return le(start) + le(line) + le(column) + le(length) + std::string(1, static_cast<char>(unused));
}

// Takes the same arguments in the same order as fieldBytes, so a field and its expected bytes can
// be written side by side.
ImportField field(int start, int line, int column, int length, int unused = 0) {
  ImportField f;
  f.start = static_cast<int16_t>(start);
  f.line = static_cast<int16_t>(line);
  f.column = static_cast<int16_t>(column);
  f.length = static_cast<int16_t>(length);
  f.unused = static_cast<uint8_t>(unused);
  return f;
}

// Collects the error numbers passed to the global settingsHooks, so a test can check what would
// have been shown to the user.
class DefinitionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from fresh hooks keeps settings left by another test from having an effect here.
    settingsHooks = SettingsHooks{};
    settingsHooks.showError = [this](int error) { shown.push_back(error); };
  }
  // The hook holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { settingsHooks = SettingsHooks{}; }
  test::TempDir dir;
  std::vector<int> shown;
};

TEST_F(DefinitionFiles, FixedLengthDefinitionWrittenAndReadBackByteForByte) {
  FixedImportDefinition d;
  d.headerLength = 128;
  d.recordLength = 300;
  d.fields[0] = field(1, 1, 1, 30);
  d.fields[1] = field(31, 2, 5, 25, 0xAB);  // the unused byte goes through unchanged
  // A negative start must survive as a signed word; it is stored as FE FF.
  d.fields[9] = field(-2, 5, 1, 1);
  std::string want = std::string("Tallowbrindle \x1a", 15) + le(6) + le(128) + le(300) + fieldBytes(1, 1, 1, 30) +
                     fieldBytes(31, 2, 5, 25, 0xAB);
  // Fields that were never set are still written, as nine zero bytes each, so the table always
  // holds ten entries.
  for (int i = 2; i < 9; ++i) want += fieldBytes(0, 0, 0, 0);
  want += fieldBytes(-2, 5, 1, 1);
  // 15 signature bytes, three words and ten fields of nine bytes make 15 + 6 + 90 = 111. This
  // checks the expected string itself before the file is compared with it.
  ASSERT_EQ(want.size(), 111u);

  ASSERT_EQ(writeFixedDefinitionFile(dir.file("ADDR.FLI"), d), kOk);
  std::string bytes;
  ASSERT_EQ(readWholeFile(dir.file("ADDR.FLI"), bytes), kOk);
  EXPECT_TRUE(bytes == want);

  FixedImportDefinition back;
  ASSERT_EQ(readFixedDefinitionFile(dir.file("ADDR.FLI"), back), kOk);
  EXPECT_EQ(fixedDefinitionImage(back), fixedDefinitionImage(d));
  // Writing the definition just read must give the same file again, so reading loses nothing, not
  // even the unused byte.
  ASSERT_EQ(writeFixedDefinitionFile(dir.file("AGAIN.FLI"), back), kOk);
  ASSERT_EQ(readWholeFile(dir.file("AGAIN.FLI"), bytes), kOk);
  EXPECT_TRUE(bytes == want);
  EXPECT_TRUE(shown.empty());
}

TEST_F(DefinitionFiles, LineDefinitionWrittenAndReadBackByteForByte) {
  LineImportDefinition d;
  d.linesPerRecord = 4;
  d.sourceLine[0] = 2;
  d.sourceLine[9] = 4;
  d.fields[0] = field(3, 1, 1, 20);
  d.fields[9] = field(1, 3, 2, 10, 7);
  // The kind word is 7 here and 6 in the fixed-length file. All ten source line numbers come next,
  // and only then the ten fields; the two are not interleaved.
  std::string want = std::string("Tallowbrindle \x1a", 15) + le(7) + le(4) + le(2);
  for (int i = 1; i < 9; ++i) want += le(0);
  want += le(4) + fieldBytes(3, 1, 1, 20);
  for (int i = 1; i < 9; ++i) want += fieldBytes(0, 0, 0, 0);
  want += fieldBytes(1, 3, 2, 10, 7);
  // 15 signature bytes, twelve words and ten fields make 15 + 24 + 90 = 129.
  ASSERT_EQ(want.size(), 129u);

  ASSERT_EQ(writeLineDefinitionFile(dir.file("CARDS.UDI"), d), kOk);
  std::string bytes;
  ASSERT_EQ(readWholeFile(dir.file("CARDS.UDI"), bytes), kOk);
  EXPECT_TRUE(bytes == want);
  LineImportDefinition back;
  ASSERT_EQ(readLineDefinitionFile(dir.file("CARDS.UDI"), back), kOk);
  EXPECT_EQ(lineDefinitionImage(back), lineDefinitionImage(d));
}

TEST_F(DefinitionFiles, AnotherKindOrAShortFileIsRefused) {
  LineImportDefinition lines;
  lines.linesPerRecord = 3;
  ASSERT_EQ(writeLineDefinitionFile(dir.file("CARDS.UDI"), lines), kOk);
  FixedImportDefinition kept;
  kept.recordLength = 80;
  // The 129 bytes are more than the 111 of a fixed-length definition, so it is the kind word, not
  // the length, that gets this file refused.
  EXPECT_EQ(readFixedDefinitionFile(dir.file("CARDS.UDI"), kept), kErrPastEnd);
  EXPECT_EQ(kept.recordLength, 80) << "the definition in use stays";

  std::string bytes;
  ASSERT_EQ(readWholeFile(dir.file("CARDS.UDI"), bytes), kOk);
  // The first 100 of 129 bytes keep the signature and the right kind, so here only the length is
  // wrong.
  ASSERT_EQ(writeWholeFile(dir.file("SHORT.UDI"), bytes.substr(0, 100)), kOk);
  LineImportDefinition read;
  read.linesPerRecord = 9;
  EXPECT_EQ(readLineDefinitionFile(dir.file("SHORT.UDI"), read), kErrPastEnd);
  // A failed read must leave the caller's definition as it was, also when the file broke off
  // partway through the fields.
  EXPECT_EQ(read.linesPerRecord, 9);
  EXPECT_EQ(readLineDefinitionFile(dir.file("NONE.UDI"), read), kErrFileNotFound);
  // The three failed reads appear in the order they were made, and the successful write has added
  // nothing.
  EXPECT_EQ(shown, (std::vector<int>{kErrPastEnd, kErrPastEnd, kErrFileNotFound})) << "each error shown once";
}

// A field takes part only when start, line, column and length are all set; a zero in one of them
// is enough to leave it out.
TEST(ImportFields, WhichFieldsTakePart) {
  EXPECT_TRUE(fieldIsUsable(field(1, 1, 1, 1)));
  EXPECT_FALSE(fieldIsUsable(field(1, 0, 1, 5))) << "line 0";
  EXPECT_FALSE(fieldIsUsable(field(1, 1, 0, 5))) << "column 0";
  EXPECT_FALSE(fieldIsUsable(field(0, 1, 1, 5))) << "start 0";
  EXPECT_FALSE(fieldIsUsable(field(1, 1, 1, 0))) << "length 0";
  FixedImportDefinition d;
  EXPECT_FALSE(hasUsableField(d.fields));
  // The only usable field is the eighth, so the search has to go past the empty ones before it.
  d.fields[7] = field(1, 2, 3, 4);
  EXPECT_TRUE(hasUsableField(d.fields));
}

}  // namespace
}  // namespace vlr
