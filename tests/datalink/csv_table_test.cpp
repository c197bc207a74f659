// Comma-separated tables as data files, and a linked document moved to
// another data file by the names of its fields.
#include "datalink/csv_table.h"

#include <gtest/gtest.h>

#include "datalink/relink.h"
#include "datalink_fixtures.h"
#include "platform/dos_error.h"

namespace vlr {
namespace {

// The values of record n as the merge sees them (trailing blanks gone).
std::vector<std::string> valuesOf(const CsvTable& t, int n) {
  // Records lie end to end without separators and n counts from 1: with a record length of 13,
  // record 2 starts at byte 13. The table uses the dBASE record layout, hence kLinkDbf, and its
  // bytes are already code page 437, hence false for ANSI conversion.
  std::vector<std::string> values;
  splitRecordBytes(std::string_view(t.records).substr(static_cast<size_t>(n - 1) * t.info.recordLength,
                                                       static_cast<size_t>(t.info.recordLength)),
                   kLinkDbf, t.fields, false, values);
  // Value 0 is removed so that index 0 is the first column, as in the expected rows.
  values.erase(values.begin());  // the deletion mark
  return values;
}

// what is printed with a failed check to tell the cases apart; records holds the expected rows
// without the header.
struct CsvCase {
  const char* what;
  std::string text;
  std::vector<std::vector<std::string>> records;
};

TEST(CsvTable, ReadsValuesAsASpreadsheetWritesThem) {
  // All cases share the header NAME,CITY, so the checks below can be the same for each. In the
  // byte-order mark case the three leading bytes must not become part of NAME, é turns into 82 hex
  // and ü into 81 hex, and the euro sign, which code page 437 lacks, becomes "?".
  const CsvCase cases[] = {
      {"plain, LF", "NAME,CITY\nAda,Leeds\nBob,York\n", {{"Ada", "Leeds"}, {"Bob", "York"}}},
      {"CR LF, no final line end", "NAME,CITY\r\nAda,Leeds\r\nBob,York", {{"Ada", "Leeds"}, {"Bob", "York"}}},
      {"quoted comma and quote", "NAME,CITY\n\"Smith, John\",\"The \"\"Old\"\" Mill\"\n",
       {{"Smith, John", "The \"Old\" Mill"}}},
      {"line break inside quotes is a blank", "NAME,CITY\n\"two\nlines\",x\n", {{"two lines", "x"}}},
      {"short row: blanks; long row: extra dropped", "NAME,CITY\nAda\nBob,York,extra\n", {{"Ada", ""}, {"Bob", "York"}}},
      {"blank rows and rows of commas skipped", "NAME,CITY\n\n,\nAda,Leeds\n  \n", {{"Ada", "Leeds"}}},
      {"byte-order mark, UTF-8 to code page 437", "\xEF\xBB\xBFNAME,CITY\nJos\xC3\xA9,Z\xC3\xBCrich \xE2\x82\xAC\n",
       {{"Jos\x82", "Z\x81rich ?"}}},
      {"header only", "NAME,CITY\n", {}},
  };
  for (const CsvCase& c : cases) {
    CsvTable t;
    ASSERT_EQ(decodeCsvTable(c.text, t), kOk) << c.what;
    ASSERT_EQ(t.info.fieldCount, 2) << c.what;
    // Descriptors count from 1; entry 0 is a placeholder.
    EXPECT_EQ(rightTrim(t.fields[1].fieldName), "NAME") << c.what;
    EXPECT_EQ(rightTrim(t.fields[2].fieldName), "CITY") << c.what;
    ASSERT_EQ(t.info.recordCount, static_cast<int32_t>(c.records.size())) << c.what;
    // The buffer holds records alone, with no header and no end byte, so its size is an exact
    // multiple of the record length.
    EXPECT_EQ(t.records.size(), c.records.size() * static_cast<size_t>(t.info.recordLength)) << c.what;
    for (size_t r = 0; r < c.records.size(); ++r) EXPECT_EQ(valuesOf(t, static_cast<int>(r) + 1), c.records[r]) << c.what;
  }
}

// Annabel gives the first column 7 bytes and 12345 gives the second 5; with the deletion mark a
// record has 13. The first record is thus a blank mark, Annabel filling its column, and 1 followed
// by four blanks.
TEST(CsvTable, ColumnsAreAsWideAsTheirWidestValue) {
  CsvTable t;
  ASSERT_EQ(decodeCsvTable(" Name , Zip\nAnnabel,1\nBo,12345\n", t), kOk);
  EXPECT_EQ(rightTrim(t.fields[1].fieldName), "Name") << "header names are trimmed";
  EXPECT_EQ(t.fields[1].fieldLength, 7);
  EXPECT_EQ(t.fields[2].fieldLength, 5);
  EXPECT_EQ(t.info.recordLength, 13);
  EXPECT_EQ(t.records.substr(0, 13), " Annabel1    ");
}

// An empty text, blank lines, a header whose names are all blank and a quote left open at the end
// of the text get the same error.
TEST(CsvTable, RefusesWhatIsNoTable) {
  for (const char* text : {"", "\n\n", " , ,\n", "NAME\n\"never closed\n"}) {
    CsvTable t;
    EXPECT_EQ(decodeCsvTable(text, t), kErrPastEnd) << text;
  }
}

// Three rows more than the limit show the two counts apart: rowsInFile includes the surplus, so a
// caller can tell that rows were left out.
TEST(CsvTable, RowsBeyondTheRecordLimitAreCountedNotKept) {
  std::string text = "N\n";
  for (int i = 0; i < kMaxRecords + 3; ++i) text += "x\n";
  CsvTable t;
  ASSERT_EQ(decodeCsvTable(text, t), kOk);
  EXPECT_EQ(t.rowsInFile, kMaxRecords + 3);
  EXPECT_EQ(t.info.recordCount, kMaxRecords);
}

// The extension is compared without regard to case. A name without one, and "-" for standard
// input, count as comma-separated.
TEST(CsvTable, OnlyDbfAndHdrAreOtherFileKinds) {
  EXPECT_FALSE(isCsvDataFile("/a/ADDRESS.DBF"));
  EXPECT_FALSE(isCsvDataFile("address.hdr"));
  EXPECT_TRUE(isCsvDataFile("list.csv"));
  EXPECT_TRUE(isCsvDataFile("list"));
  EXPECT_TRUE(isCsvDataFile("-"));
}

// ---- another data file for a linked document ------------------------------

class RelinkTest : public test::DataLinkTest {
 protected:
  // A document linked to a table of LAST, FIRST, CITY, with FIRST LAST on
  // line 1 and CITY on line 2.
  void SetUp() override {
    test::DataLinkTest::SetUp();
    test::writeFileBytes(dir + "OWN.DBF", test::dbfBytes({{"LAST", 'C', 10}, {"FIRST", 'C', 8}, {"CITY", 'C', 10}},
                                                         {padField("Ellery", 10) + padField("Meg", 8) + "Harrowgate"}));
    // The layout has to agree with the template: two lines of 20 characters, and two blank
    // template strings of 20.
    doc.layout.lineCount = 2;
    doc.layout.lineWidth = 20;
    doc.header.linkKind = kLinkDbf;
    doc.labelTemplate = {std::string(20, ' '), std::string(20, ' ')};
    planCapacity();
    doc.link.placements = {{2, 1, 1, 8, 0}, {1, 1, 10, 10, 0}, {3, 2, 1, 10, 0}};
    dataLink.info.dataFileName = dir + "OWN.DBF";
    ASSERT_TRUE(openDataFile());
  }
  // Loads record n into the shared doc.currentLabel and returns a trimmed copy, so a later call
  // does not change lines already returned.
  std::vector<std::string> label(int n) {
    loadRecordLabel(n);
    std::vector<std::string> lines;
    for (const std::string& l : doc.currentLabel) lines.push_back(rightTrim(l));
    return lines;
  }
};

TEST_F(RelinkTest, ACommaSeparatedFileFillsThePlacementsByName) {
  // Checks the original link first; otherwise a wrong set-up could pass for a relinking error.
  EXPECT_EQ(label(1), (std::vector<std::string>{"Meg      Ellery", "Harrowgate"}));
  // The columns are in another order and letter case, with one extra between them. FIRST moves
  // from field 2 to field 4, so placements that kept their old numbers would print the wrong
  // values.
  test::writeFileBytes(dir + "today.csv", "city,Last,Extra,First\nYork,Okonkwo,-,Samuel\nLeeds,Raman,-,Priya\n");
  const RelinkResult r = relinkToFile(dir + "today.csv");
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.missingField, "");
  EXPECT_EQ(labelCount(), 2);
  EXPECT_EQ(label(1), (std::vector<std::string>{"Samuel   Okonkwo", "York"}));
  EXPECT_EQ(label(2), (std::vector<std::string>{"Priya    Raman", "Leeds"}));
  EXPECT_EQ(label(3), (std::vector<std::string>{"", ""})) << "past the last record: the template";
  EXPECT_EQ(dataFieldNamed("EXTRA"), 3);
  EXPECT_EQ(rightTrim(doc.link.displayName), "today.csv");
  // Errors and missing fields come back in the result; a successful relink shows no message.
  EXPECT_TRUE(messages.empty());
}

TEST_F(RelinkTest, ATableOfAnotherKindFillsThemToo) {
  // The three widths of 6 make 18 bytes of values, and the closing byte makes the record length 19
  // used for the .DTA file. Naming the .HDR is enough for its records to be found beside it.
  test::writeFileBytes(dir + "OTHER.HDR", test::headerFileBytes({{"CITY", 6}, {"FIRST", 6}, {"LAST", 6}}));
  test::writeFileBytes(dir + "OTHER.DTA", test::recordFileBytes({"Ely   Rosa  Vill  "}, 19));
  EXPECT_EQ(relinkToFile(dir + "OTHER.HDR").error, 0);
  EXPECT_EQ(doc.header.linkKind, kLinkHeaderFile);
  EXPECT_EQ(label(1), (std::vector<std::string>{"Rosa     Vill", "Ely"}));
}

TEST_F(RelinkTest, AFieldTheNewFileLacksIsNamed) {
  // Three different outcomes on one document: a readable file without CITY is reported by field
  // name, an absent file and an unclosed quote by error number.
  test::writeFileBytes(dir + "short.csv", "LAST,FIRST\nA,B\n");
  EXPECT_EQ(relinkToFile(dir + "short.csv").missingField, "CITY");
  EXPECT_EQ(relinkToFile(dir + "none.csv").error, kErrFileNotFound);
  test::writeFileBytes(dir + "broken.csv", "LAST,\"FIRST\n");
  EXPECT_EQ(relinkToFile(dir + "broken.csv").error, kErrPastEnd);
}

TEST_F(RelinkTest, TextFromStandardInputWorksTheSame) {
  // The text is handed over directly and "-" stands in for a file name, so nothing is read from
  // disk.
  const RelinkResult r = relinkToCsvText("LAST,FIRST,CITY\nFitch,June,Clay\n", "-");
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.rowsInFile, 1);
  EXPECT_EQ(label(1), (std::vector<std::string>{"June     Fitch", "Clay"}));
}

}  // namespace
}  // namespace vlr
