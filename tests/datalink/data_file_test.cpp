// The data file readers over bytes: .DBF headers, header files, record
// counts, and records split into field values.
#include "datalink/data_file.h"

#include <gtest/gtest.h>

#include "datalink_fixtures.h"
#include "platform/dos_error.h"

namespace vlr {
namespace {

using test::DbfField;
using test::DbfOptions;

// Fields are numbered from 1 and slot 0 is a placeholder, so the loop skips it. The blank padding
// is trimmed to let the cases list plain names.
std::vector<std::string> names(const std::vector<FieldDescriptor>& fields) {
  std::vector<std::string> out;
  for (size_t i = 1; i < fields.size(); ++i) out.push_back(rightTrim(fields[i].fieldName));
  return out;
}

TEST(DbfHeader, FieldsTypesLengthsAndCounts) {
  const std::string bytes = test::dbfBytes({{"NAME", 'C', 20}, {"BORN", 'D', 8}, {"AMOUNT", 'N', 7, 2}}, {"a", "b"});
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  ASSERT_EQ(decodeDbfHeader(bytes, info, fields), kOk);
  EXPECT_EQ(info.fieldCount, 3);
  EXPECT_EQ(names(fields), (std::vector<std::string>{"NAME", "BORN", "AMOUNT"}));
  EXPECT_EQ(fields[1].fieldName, "NAME        ");  // 12 bytes, blank padded
  EXPECT_EQ(fields[2].fieldType, 'D');
  EXPECT_EQ(fields[3].fieldLength, 7);
  EXPECT_EQ(fields[3].fieldDecimals, 2);
  // The table header takes 32 bytes, each of the three descriptors another 32, and the end byte
  // one more: 129.
  EXPECT_EQ(info.headerLength, 32 + 3 * 32 + 1);
  // The extra 1 is the deletion mark in front of the fields, which makes 36 bytes a record.
  EXPECT_EQ(info.recordLength, 1 + 20 + 8 + 7);
  EXPECT_EQ(info.recordCount, 2);
  EXPECT_FALSE(info.ansiValues);
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  int error;
  int fieldCount;
  // Compared only when error is kOk; the rows that expect an error carry a 0 here that is not
  // checked.
  int32_t recordCount;
};

// Overwrites the 16-bit header length at offset 8 and leaves the rest alone, so the announced
// length can disagree with the descriptors really present. The bytes are taken by value, so the
// caller's table stays as it was.
std::string withHeaderLength(std::string bytes, int length) {
  putI16(bytes, 8, length);
  return bytes;
}

class DbfHeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DbfHeaderCases, Decode) {
  const HeaderCase& c = GetParam();
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  EXPECT_EQ(decodeDbfHeader(c.bytes, info, fields), c.error);
  EXPECT_EQ(info.fieldCount, c.fieldCount);
  // Holds for failed reads too: the list is slot 0 plus the descriptors decoded before the error,
  // so count and list must agree even then.
  EXPECT_EQ(static_cast<int>(fields.size()), c.fieldCount + 1);
  if (c.error == kOk) {
    EXPECT_EQ(info.recordCount, c.recordCount);
  }
}

// Two descriptors give the header length the cases start from: 32 + 2 * 32 + 1 = 97.
const std::vector<DbfField> kTwo = {{"FIRST", 'C', 10}, {"LAST", 'C', 12}};

// The number of fields follows from the header length: (97 - 32) / 32 is 2, and the remainder 1 is
// the end byte. A length of 360 would leave room for 10 descriptors, but the end byte after the
// second one stops the reading at 2. Cut to 70 bytes, the file holds the first descriptor (bytes
// 32 to 63) and only 6 bytes of the second, hence an error with a field count of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbfHeaderCases,
    ::testing::Values(
        // Header length 97: two descriptors and the end byte; the division drops it.
        HeaderCase{"length 97, two fields", test::dbfBytes(kTwo, {}), kOk, 2, 0},
        HeaderCase{"no end byte (length 96)", test::dbfBytes(kTwo, {}, {-1, 1, false}), kOk, 2, 0},
        HeaderCase{"header length below 32: no fields", withHeaderLength(test::dbfBytes(kTwo, {}), 20), kOk, 0, 0},
        HeaderCase{"40000 records announced: 32500 used", test::dbfBytes(kTwo, {}, {40000}), kOk, 2, 32500},
        HeaderCase{"a header length past the descriptors, which end at byte 13",
                   withHeaderLength(test::dbfBytes(kTwo, {}), 32 + 263 + 65), kOk, 2, 0},
        HeaderCase{"header of 31 bytes", test::dbfBytes(kTwo, {}).substr(0, 31), kErrPastEnd, 0, 0},
        HeaderCase{"descriptors cut short", test::dbfBytes(kTwo, {}).substr(0, 70), kErrPastEnd, 1, 0}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so "no end byte
      // (length 96)" becomes no_end_byte__length_96_. Two cases must still differ after this
      // replacement. The cast is needed because isalnum is undefined for negative char values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Checking slot 128 for F128 shows that the surplus is dropped at the end: had the last 128 of the
// 130 been kept, the slot would hold F130.
TEST(DbfHeader, MoreThan128DescriptorsKeepTheFirst128) {
  std::vector<DbfField> many;
  for (int i = 1; i <= 130; ++i) many.push_back({"F" + std::to_string(i), 'C', 1});
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  ASSERT_EQ(decodeDbfHeader(test::dbfBytes(many, {}), info, fields), kOk);
  EXPECT_EQ(info.fieldCount, 128);
  EXPECT_EQ(rightTrim(fields[128].fieldName), "F128");
}

TEST(DbfHeader, NamesEndAtTheirZeroByte) {
  std::string bytes = test::dbfBytes({{"CITY", 'C', 5}}, {});
  // The first descriptor starts at byte 32, so CITY fills bytes 32 to 35, its terminator is byte
  // 36 and the stray X lands on byte 37. A reader that took the whole name area would let it into
  // the name.
  bytes[32 + 5] = 'X';  // a stray byte behind the name's terminator
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  ASSERT_EQ(decodeDbfHeader(bytes, info, fields), kOk);
  EXPECT_EQ(rightTrim(fields[1].fieldName), "CITY");
}

// The announced count is only an upper limit; what counts is the whole records that fit behind the
// header. With 97 + 4 * 23 + 5 bytes the last 5 are a partial record and the answer is 4, while a
// file of 40 bytes, shorter than its header, gives 0 and not a negative count.
TEST(DbfHeader, RecordsHeldByTheFile) {
  DataFileInfo info;
  info.headerLength = 97;
  info.recordLength = 23;
  info.recordCount = 10;
  const struct {
    int64_t length;
    int32_t want;
  } cases[] = {{97 + 10 * 23 + 1, 10}, {97 + 10 * 23, 10}, {97 + 4 * 23 + 5, 4}, {97, 0}, {40, 0}};
  for (const auto& c : cases) EXPECT_EQ(recordsInTable(info, c.length), c.want) << c.length;
  // A record length of zero must give 0 records instead of a division by zero.
  info.recordLength = 0;
  EXPECT_EQ(recordsInTable(info, 5000), 0);
}

// Only the language byte changes between the rounds: 0, 1, 2 and 0x64 leave ansiValues off, 3 and
// 0x57 turn it on. The value is added to each failure message because the loop would otherwise not
// tell which byte failed.
TEST(DbfHeader, LanguageByteNamesTheCodePage) {
  for (int lang : {0, 1, 2, 0x64}) {
    DataFileInfo info;
    std::vector<FieldDescriptor> fields;
    decodeDbfHeader(test::dbfBytes(kTwo, {}, {-1, lang}), info, fields);
    EXPECT_FALSE(info.ansiValues) << lang;
  }
  for (int lang : {3, 0x57}) {
    DataFileInfo info;
    std::vector<FieldDescriptor> fields;
    decodeDbfHeader(test::dbfBytes(kTwo, {}, {-1, lang}), info, fields);
    EXPECT_TRUE(info.ansiValues) << lang;
  }
}

// ---- header files ----

struct HdrCase {
  const char* name;
  std::string text;
  std::vector<std::string> names;
  std::vector<int> widths;
  // Last and defaulted, so that only the rows expecting a failure need to name an error.
  int error = kOk;
};

class HeaderFileCases : public ::testing::TestWithParam<HdrCase> {};

// Names and widths are compared even when an error is expected, so the fields already decoded must
// be there after a failure. The header length is 0 because the records are in a file of their own.
TEST_P(HeaderFileCases, Decode) {
  const HdrCase& c = GetParam();
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  EXPECT_EQ(decodeHeaderFile(c.text, info, fields), c.error);
  EXPECT_EQ(names(fields), c.names);
  std::vector<int> widths;
  int sum = 0;
  for (size_t i = 1; i < fields.size(); ++i) {
    widths.push_back(fields[i].fieldLength);
    sum += fields[i].fieldLength;
    EXPECT_EQ(fields[i].fieldType, 'C');
    EXPECT_EQ(fields[i].fieldDecimals, 0);
  }
  EXPECT_EQ(widths, c.widths);
  EXPECT_EQ(info.headerLength, 0);
  if (c.error == kOk) {
    // One byte is added to the field widths: 30 + 15 gives 46, and no fields at all give 1. After
    // an error the record length is left unchecked.
    EXPECT_EQ(info.recordLength, sum + 1);
  }
}

// Lines are read in pairs, and a name without a width is dropped. A width takes the leading number
// of its line: "  12 chars" gives 12, "none" gives 0, and -4 is raised to 0. Two widths of 40000
// are each kept, but their sum is refused. The literal is split after \x1A because the C of CITY
// is a hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderFileCases,
    ::testing::Values(
        HdrCase{"pairs", "NAME\r\n30\r\nCITY\r\n15\r\n", {"NAME", "CITY"}, {30, 15}},
        HdrCase{"a third line starting with a colon ends it", "NAME\r\n30\r\n:END\r\nCITY\r\n15\r\n", {"NAME"}, {30}},
        HdrCase{"Ctrl-Z ends it", "NAME\r\n30\r\n\x1A" "CITY\r\n15\r\n", {"NAME"}, {30}},
        HdrCase{"a name line starting with Ctrl-Z", "NAME\r\n30\r\n\x1A\r\n", {"NAME"}, {30}},
        HdrCase{"no pairs: no fields, record length 1", "", {}, {}},
        HdrCase{"a name without its width line", "NAME\r\n30\r\nCITY\r\n", {"NAME"}, {30}},
        HdrCase{"line feeds alone", "NAME\n30\nCITY\n15\n", {"NAME", "CITY"}, {30, 15}},
        HdrCase{"names cut at 12 characters, trailing blanks removed", "CUSTOMERNUMBER\r\n8\r\nZIP   \r\n5\r\n",
                {"CUSTOMERNUMB", "ZIP"}, {8, 5}},
        HdrCase{"widths read as a number is typed", "A\r\n  12 chars\r\nB\r\nnone\r\nC\r\n-4\r\nD\r\n+3\r\n",
                {"A", "B", "C", "D"}, {12, 0, 0, 3}},
        HdrCase{"widths too wide for a record", "A\r\n40000\r\nB\r\n40000\r\n", {"A", "B"}, {40000, 40000},
                kErrPastEnd}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// One less than the number of whole records is counted: 310 / 31 is 10 and gives 9, and the 10 odd
// bytes of 320 change nothing. A single record or an empty file gives 0, never -1. 400000 / 10
// would leave 39999, which the limit cuts to 32500, and a record length of 0 gives 0.
TEST(HeaderFile, RecordCountLeavesTheLastSlot) {
  const struct {
    int64_t length;
    int recordLength;
    int32_t want;
  } cases[] = {{310, 31, 9}, {320, 31, 9}, {31, 31, 0}, {0, 31, 0}, {5, 31, 0}, {int64_t{40000} * 10, 10, 32500},
               {100, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(recordsInRecordFile(c.length, c.recordLength), c.want) << c.length;
}

// Only dots in the file name count, so the folder my.files is left whole and LIST, having no
// extension, gets one added.
TEST(HeaderFile, RecordFileName) {
  EXPECT_EQ(recordFileName("/data/ADDRESS.HDR"), "/data/ADDRESS.DTA");
  EXPECT_EQ(recordFileName("/data/list.v2.hdr"), "/data/list.DTA");  // from the first "."
  EXPECT_EQ(recordFileName("/my.files/LIST"), "/my.files/LIST.DTA");
}

// ---- records ----

struct SplitCase {
  const char* name;
  int linkKind;
  std::vector<FieldDescriptor> fields;
  std::string record;
  // Value 0 is the deletion mark, "*" or a blank; the field values follow from 1, in step with the
  // field numbers.
  std::vector<std::string> want;  // values 0..fieldCount
  bool ansi = false;
};

// All fields may share the name F because a record is split by position and length alone.
FieldDescriptor field(char type, int length) { return FieldDescriptor{"F", type, length, 0}; }

class SplitCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCases, Values) {
  const SplitCase& c = GetParam();
  // Slot 0 is filled with an empty descriptor to give the list the same numbering from 1 as the
  // decoders produce.
  std::vector<FieldDescriptor> fields = {FieldDescriptor{}};
  fields.insert(fields.end(), c.fields.begin(), c.fields.end());
  std::vector<std::string> values;
  splitRecordBytes(c.record, c.linkKind, fields, c.ansi, values);
  EXPECT_EQ(values, c.want);
}

// With kind 1 the first byte is the deletion mark and the fields start behind it; with kind 2 they
// start at byte 0, and a leading slash marks the record deleted but stays in the value. In
// "Smith~John~Jr." the part after the first tilde moves to the front: "John~Jr. Smith". The string
// with zero bytes is built with an explicit length, since a plain literal would end at the first
// zero. Fields beyond the end of a short record come out empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCases,
    ::testing::Values(
        SplitCase{"dbf fields trimmed at the end", 1, {field('C', 6), field('C', 4)}, " Smith Ann ", {" ", "Smith", "Ann"}},
        SplitCase{"dbf deleted", 1, {field('C', 3)}, "*abc", {"*", "abc"}},
        SplitCase{"dbf date", 1, {field('D', 8)}, " 19921231", {" ", "12/31/92"}},
        SplitCase{"dbf date never filled in", 1, {field('D', 8), field('C', 2)}, "         xy", {" ", "", "xy"}},
        SplitCase{"dbf number keeps its leading blanks", 1, {field('N', 5)}, "    42", {" ", "   42"}},
        SplitCase{"trailing zero bytes removed", 1, {field('C', 6)}, std::string(" ab\0\0 \0", 8), {" ", "ab"}},
        SplitCase{"header file: a slash deletes", 2, {field('C', 4)}, "/abc ", {"*", "/abc"}},
        SplitCase{"header file: not deleted", 2, {field('C', 4)}, "abcd ", {" ", "abcd"}},
        SplitCase{"header file: surname~forename", 2, {field('C', 12)}, "Smith~John   ", {" ", "John Smith"}},
        SplitCase{"header file: only the first tilde splits", 2, {field('C', 16)}, "Smith~John~Jr.  ",
                  {" ", "John~Jr. Smith"}},
        SplitCase{"a tilde in a dBASE value stays", 1, {field('C', 10)}, " Smith~John", {" ", "Smith~John"}},
        SplitCase{"a record shorter than its fields", 1, {field('C', 4), field('C', 4), field('D', 8)}, " ab",
                  {" ", "ab", "", ""}},
        SplitCase{"Windows ANSI values", 1, {field('C', 8)}, " Jos\xE9 \x80", {" ", "Jos\x82 ?"}, true},
        SplitCase{"code page 437 values stay", 1, {field('C', 8)}, " Jos\x82", {" ", "Jos\x82"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Each byte becomes exactly one byte, with "?" where there is no counterpart, so a value keeps its
// length. "\xA3" and "5" are separate literals because the digit would otherwise be taken into the
// hex escape.
TEST(Ansi, ToCodePage437) {
  const struct {
    std::string in, want;
  } cases[] = {
      {"plain", "plain"},
      {"M\xFC" "ller", "M\x81" "ller"},         // ü
      {"\xC5" "sa \xD1" "u\xF1" "ez", "\x8F" "sa \xA5" "u\xA4" "ez"},  // Å Ñ ñ
      {"caf\xE9 \xA3" "5", "caf\x82 \x9C" "5"},  // é £
      {"O\x92" "Brien \x96 \x81", "O?Brien ? ?"},  // curly quote, dash, unused code
      {"\xD8" "st", "?st"},                     // Ø has no PC form
  };
  for (const auto& c : cases) EXPECT_EQ(ansiToCp437(c.in), c.want) << c.in;
}

// The name starts after the last slash, backslash or drive colon. The cut at 12 characters can
// take the extension with it, as customers-2024.dbf shows.
TEST(DisplayName, FileNamePartInLowerCase) {
  EXPECT_EQ(displayNameOf("/home/ann/ADDRESS.DBF"), "address.dbf");
  EXPECT_EQ(displayNameOf("C:\\DATA\\CUST.HDR"), "cust.hdr");
  EXPECT_EQ(displayNameOf("A:LIST.DBF"), "list.dbf");
  EXPECT_EQ(displayNameOf("/x/customers-2024.dbf"), "customers-20");  // at most 12 characters
}

// The kind a name means (relinking, the comma-separated test) and the mask
// the picker offers for a kind (New, the locate dialog).
TEST(DataFileKind, ByExtensionAndItsMask) {
  // Only the last extension decides, in either case: list.v2.Hdr is a header file, while
  // list.dbf.csv is neither kind. The dot in the folder my.dir does not count.
  const struct {
    const char* path;
    int kind;
  } cases[] = {{"/a/ADDRESS.DBF", kLinkDbf}, {"address.dbf", kLinkDbf},      {"/a/list.v2.Hdr", kLinkHeaderFile},
               {"list.csv", 0},              {"/my.dir/list", 0},            {"list.dbf.csv", 0},
               {"ADDRESS.DTA", 0}};
  for (const auto& c : cases) EXPECT_EQ(dataKindOfName(c.path), c.kind) << c.path;
  EXPECT_EQ(dataFileMask(kLinkDbf), "*.DBF");
  EXPECT_EQ(dataFileMask(kLinkHeaderFile), "*.HDR");
  EXPECT_EQ(dataFileMask(0), "*.HDR");  // any kind but a table is a header file
}

}  // namespace
}  // namespace vlr
