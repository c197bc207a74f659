// The data file of the open document: opening a table or a header file,
// reading records through the read window, the locate dialog for a missing
// file, and linked documents written and read again through .LNK files.
#include <gtest/gtest.h>

#include <filesystem>

#include "datalink/datalink_texts.h"
#include "datalink/new_link.h"
#include "datalink_fixtures.h"
#include "labels/label_file.h"
#include "platform/dos_error.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

// Each case builds its files in the scratch directory, describes the document with linkTo and then
// calls openDataFile or loadLabelFile; linkTo itself opens nothing.
class DataOpen : public test::DataLinkTest {
 protected:
  // A linked document of 3 lines of 20 characters for the data file path.
  void linkTo(int kind, const std::string& path) {
    // The reset comes first because it would wipe what is set below. The template is fitted and
    // the capacity planned once the layout has its size.
    resetDocument();
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = 20;
    doc.header.linkKind = static_cast<int16_t>(kind);
    fitLines(doc.labelTemplate, 3, 20);
    planCapacity();
    dataLink.info.dataFileName = path;
  }
};

// A record is 1 + 10 + 8 + 8 = 27 bytes with its deletion byte, and the table header is 32 + 3 *
// 32 + 1 = 129 bytes; the sizes in the tests below rest on these.
const std::vector<test::DbfField> kPeople = {{"LAST", 'C', 10}, {"FIRST", 'C', 8}, {"JOINED", 'D', 8}};

TEST_F(DataOpen, TableOpensWithItsRecords) {
  test::writeFileBytes(dir + "people.dbf",
                       test::dbfBytes(kPeople, {"Okafor    Ada     19870301", "Lind      Per     19920817",
                                                "Moreau    Luc             "},
                                      {}, {false, true, false}));
  linkTo(kLinkDbf, dir + "people.dbf");
  ASSERT_TRUE(openDataFile());
  EXPECT_EQ(dataLink.info.dataError, 0);
  EXPECT_EQ(dataLink.info.recordCount, 3);
  EXPECT_EQ(labelCount(), 3);
  // Integer division: 3 / 8 + 1 gives 1, and 8 records would already need 2.
  EXPECT_EQ(doc.store.selection.size(), 3u / 8 + 1);
  EXPECT_EQ(doc.link.displayName, padField("people.dbf", kDisplayNameSize));
  // Opening reads no record: the buffer has the full record length but is blank until readRecord.
  EXPECT_EQ(dataLink.recordBuffer, std::string(27, ' '));
  EXPECT_FALSE(doc.modified);

  readRecord(2);
  splitRecord();
  // Entry 0 is the deletion byte, so field n of the table is entry n. Values lose their trailing
  // blanks, and the stored date 19920817 comes out as 08/17/92.
  EXPECT_EQ(dataLink.fieldValue, (std::vector<std::string>{"*", "Lind", "Per", "08/17/92"}));
  EXPECT_TRUE(recordDeleted(2));
  EXPECT_FALSE(recordDeleted(3));
  // A number past the last record counts as not deleted instead of failing.
  EXPECT_FALSE(recordDeleted(4));
  readRecord(3);
  splitRecord();
  // A blank date gives an empty value, not a pair of slashes.
  EXPECT_EQ(dataLink.fieldValue, (std::vector<std::string>{" ", "Moreau", "Luc", ""}));
}

TEST_F(DataOpen, RecordsReadExactlyAcrossTheReadWindow) {
  // 2000 records of 101 bytes: the file is several read windows long.
  std::vector<std::string> records;
  for (int n = 1; n <= 2000; ++n) {
    std::string r = "R" + std::to_string(n);
    // The fill letter changes from record to record and leaves no blanks at the end, so bytes
    // taken from a neighbour or shifted by one show up in the comparison.
    r.resize(100, static_cast<char>('a' + n % 26));
    records.push_back(r);
  }
  test::writeFileBytes(dir + "big.dbf", test::dbfBytes({{"TEXT", 'C', 100}}, records));
  linkTo(kLinkDbf, dir + "big.dbf");
  ASSERT_TRUE(openDataFile());
  ASSERT_EQ(dataLink.info.recordCount, 2000);
  // The order jumps forward and back, so a record has to come out right whatever was read before
  // it. Record 649 starts at byte 65 + 648 * 101 = 65513 and runs across byte 65536.
  for (int n : {1, 2, 649, 650, 651, 2000, 1999, 3, 1300, 648}) {
    readRecord(n);
    EXPECT_EQ(dataLink.info.dataError, 0) << n;
    // The leading blank is the deletion byte, and record n is entry n - 1 of the list.
    EXPECT_EQ(dataLink.recordBuffer, " " + records[static_cast<size_t>(n - 1)]) << n;
  }
}

TEST_F(DataOpen, ATableCutShortKeepsTheRecordsItHolds) {
  std::string bytes = test::dbfBytes(kPeople, {"A", "B", "C", "D"});
  // The cut leaves 193 bytes, 64 of them behind the 129 of the header, and 64 / 27 gives 2 whole
  // records. The header still claims 4, so the count has to come from the file size as well.
  bytes.resize(97 + 32 + 2 * 27 + 10);  // two whole records and part of the third
  test::writeFileBytes(dir + "cut.dbf", bytes);
  linkTo(kLinkDbf, dir + "cut.dbf");
  ASSERT_TRUE(openDataFile());
  EXPECT_EQ(labelCount(), 2);
}

TEST_F(DataOpen, AReadPastTheEndKeepsWhatItRead) {
  test::writeFileBytes(dir + "t.dbf", test::dbfBytes({{"V", 'C', 4}}, {"aaaa", "bbbb", "cccc"}));
  linkTo(kLinkDbf, dir + "t.dbf");
  ASSERT_TRUE(openDataFile());
  readRecord(1);
  // With a header of 65 bytes and records of 5, the file now ends at byte 77. Record 3 starts at
  // byte 75, which leaves its deletion byte and one letter.
  fs::resize_file(dir + "t.dbf", 32 + 32 + 1 + 5 + 5 + 2);  // the data tools shortened the file
  closeDataFile();
  // Opening just the file keeps the record count and the buffer of the first open. openDataFile
  // would count 2 records and blank the buffer, and the short read could not be seen.
  ASSERT_EQ(openRead(dataLink.file, dir + "t.dbf"), 0);
  readRecord(3);
  EXPECT_EQ(dataLink.info.dataError, kErrPastEnd);
  EXPECT_EQ(dataLink.recordBuffer, " caaa");  // two bytes of record 3 over record 1
}

TEST_F(DataOpen, HeaderFileAndItsRecords) {
  test::writeFileBytes(dir + "LIST.HDR", test::headerFileBytes({{"NAME", 20}, {"CITY", 10}}));
  // The records have no deletion byte in front: 20 + 10 characters of fields and one more make 31.
  // A "/" as the first character marks a record as deleted.
  test::writeFileBytes(dir + "LIST.DTA", test::recordFileBytes({"Okafor~Ada          Lagos", "/Lind~Per           Malmo"}, 31));
  linkTo(kLinkHeaderFile, dir + "LIST.HDR");
  ASSERT_TRUE(openDataFile());
  EXPECT_EQ(dataLink.info.recordLength, 31);
  EXPECT_EQ(dataLink.info.headerLength, 0);
  // The .DTA holds three slots of 31 bytes, and the last one, the end slot, is not counted.
  EXPECT_EQ(labelCount(), 2);
  readRecord(1);
  splitRecord();
  // The name is stored as surname~forename and turned round when the record is split. Entry 0 is
  // still there, so fields are numbered as in a table.
  EXPECT_EQ(dataLink.fieldValue, (std::vector<std::string>{" ", "Ada Okafor", "Lagos"}));
  EXPECT_TRUE(recordDeleted(2));
  doc.link.placements = {{1, 1, 1, 20, 0}, {2, 2, 3, 10, 0}};
  loadRecordLabel(2);
  EXPECT_EQ(doc.currentLabel, (std::vector<std::string>{padField("Per /Lind", 20), padField("  Malmo", 20),
                                                       std::string(20, ' ')}));
  loadRecordLabel(3);  // no record 3: the template
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
}

TEST_F(DataOpen, MissingRecordFileIsFileNotFound) {
  test::writeFileBytes(dir + "LIST.HDR", test::headerFileBytes({{"NAME", 20}}));
  linkTo(kLinkHeaderFile, dir + "LIST.HDR");
  // Esc answers the locate dialog that follows the message. The header file exists here, so it is
  // the .DTA that must be named as missing.
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  EXPECT_FALSE(openDataFile());
  EXPECT_EQ(messages, std::vector<int>{kErrFileNotFound});
  EXPECT_EQ(dataLink.info.dataError, kDataOpenGivenUp);
  EXPECT_EQ(dataLink.missingFile, dir + "LIST.DTA");
}

TEST_F(DataOpen, MissingFileLookedForWithTheLocateDialog) {
  test::writeFileBytes(dir + "moved.dbf", test::dbfBytes(kPeople, {"A", "B"}));
  linkTo(kLinkDbf, dir + "gone.dbf");
  std::string dump = dir + "screen.txt";
  // The picker starts where the file was; its name is typed.
  ASSERT_EQ(test::startHeadless("<Screen>moved.dbf<Enter>", dump), "");
  ASSERT_TRUE(openDataFile());
  EXPECT_EQ(messages, std::vector<int>{kErrFileNotFound});
  EXPECT_EQ(dataLink.info.dataFileName, dir + "moved.dbf");
  EXPECT_EQ(labelCount(), 2);
  EXPECT_TRUE(doc.modified);  // the new place is saved with the document
  test::stopHeadless();
  const std::string screen = test::readFileText(dump);
  EXPECT_NE(screen.find("Where Is the Data File?"), std::string::npos) << screen;
  EXPECT_NE(screen.find("gone.dbf was not found"), std::string::npos) << screen;
}

TEST_F(DataOpen, LocateCancelled) {
  linkTo(kLinkDbf, dir + "gone.dbf");
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  EXPECT_FALSE(openDataFile());
  EXPECT_EQ(dataLink.info.dataError, kDataOpenGivenUp);
  EXPECT_FALSE(dataLink.file.isOpen());
  // Giving up leaves the document unchanged, while a file found through the dialog marks it as
  // modified.
  EXPECT_FALSE(doc.modified);
}

TEST_F(DataOpen, ADamagedTableIsReportedAndGivenUp) {
  test::writeFileBytes(dir + "short.dbf", std::string("\x03\x5F", 2));
  linkTo(kLinkDbf, dir + "short.dbf");
  // The script holds no keys: a damaged file gets its message and is given up without the locate
  // dialog, since looking elsewhere is for files that are missing.
  ASSERT_EQ(test::startHeadless(""), "");
  EXPECT_FALSE(openDataFile());
  EXPECT_EQ(messages, std::vector<int>{kErrPastEnd});
  EXPECT_EQ(dataLink.info.dataError, kDataOpenGivenUp);
  EXPECT_FALSE(dataLink.file.isOpen());
}

// ---- .LNK files ----

// A linked document: layout, one typeface mark, a template line, the link
// record and two placements, as the file holds them.
std::string linkedFileBytes(const std::string& dataPath) {
  std::string b = padField("Tallowbrindle IV", 40);
  b.push_back(26);
  // These 14 words bring the header to 40 + 1 + 28 + 6 = 75 bytes. The test that compares the
  // saved bytes needs a table of two records to match the label count of 2.
  for (int w : {1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}) appendI16(b, w);  // linkKind .. listView
  b.append(6, '\0');
  b += padField("Linked test", 40);
  b.push_back(26);
  for (int w : {3, 20, 3, 1, 1, -1, 0, 1, 1, 0}) appendI16(b, w);
  b += padField("BOLD", 26);
  appendI16(b, 1);
  appendI16(b, 1);
  b += padField("To:", 20) + std::string(40, ' ');
  b += padField(dataPath, 64) + padField("people.dbf", 12);
  b.push_back(2);
  for (int w : {2, 1, 5, 8}) appendI16(b, w);
  b.push_back(0);
  // LAST is given column 2 but follows FIRST on the same line, so it is pushed behind it: Ada ends
  // in column 7, and Okafor starts at 7 + 2 = 9.
  for (int w : {1, 1, 2, 10}) appendI16(b, w);
  b.push_back(0);
  return b;
}

TEST_F(DataOpen, LinkedFileWrittenAndReadByteForByte) {
  fs::create_directories(dir + "labels");
  fs::create_directories(dir + "data");
  test::writeFileBytes(dir + "data/people.dbf", test::dbfBytes(kPeople, {"Okafor    Ada", "Lind      Per"}));
  const std::string bytes = linkedFileBytes("../data/people.dbf");
  test::writeFileBytes(dir + "labels/PEOPLE.LNK", bytes);
  ASSERT_TRUE(loadLabelFile(dir + "labels/PEOPLE.LNK", true));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(labelCount(), 2);
  EXPECT_EQ(dataLink.info.dataFileName, dir + "data/people.dbf");
  ASSERT_EQ(doc.link.placements.size(), 2u);
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0], padField("To: Ada Okafor", 20));

  // Saved again in the same place: the same bytes.
  storeDataFilePath(dir + "labels/PEOPLE.LNK");
  EXPECT_EQ(labelFileImage(false), bytes);
  EXPECT_TRUE(messages.empty());

  // Saved elsewhere: the path is stored as seen from there.
  storeDataFilePath(dir + "PEOPLE.LNK");
  EXPECT_EQ(labelFileImage(false), linkedFileBytes("data/people.dbf"));
}

TEST_F(DataOpen, OldDocumentFindsItsTableBesideIt) {
  test::writeFileBytes(dir + "PEOPLE.DBF", test::dbfBytes(kPeople, {"Okafor    Ada"}));
  // No LABELS or DATA directory exists here, so the table is found by its bare name beside the
  // document.
  test::writeFileBytes(dir + "PEOPLE.LNK", linkedFileBytes("C:\\LABELS\\DATA\\PEOPLE.DBF"));
  ASSERT_TRUE(loadLabelFile(dir + "PEOPLE.LNK", true));
  EXPECT_EQ(dataLink.info.dataFileName, dir + "PEOPLE.DBF");
  EXPECT_EQ(labelCount(), 1);
  // Finding the table this way does not mark the document as modified, unlike a choice made in the
  // locate dialog.
  EXPECT_FALSE(doc.modified);
  storeDataFilePath(dir + "PEOPLE.LNK");
  EXPECT_EQ(rightTrim(doc.link.dataFileName), "PEOPLE.DBF");
}

TEST_F(DataOpen, PathTooLongStoresTheNameAndSaysSo) {
  // The directory name of 70 letters alone exceeds the 64 characters of the record, so neither the
  // absolute path nor one relative to /tmp can fit.
  const std::string deep = dir + std::string(70, 'd') + "/";
  fs::create_directories(deep);
  test::writeFileBytes(deep + "people.dbf", test::dbfBytes(kPeople, {"Okafor    Ada"}));
  linkTo(kLinkDbf, deep + "people.dbf");
  ASSERT_TRUE(openDataFile());
  storeDataFilePath("/tmp/PEOPLE.LNK");
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgLinkPathTooLong});
  EXPECT_EQ(doc.link.dataFileName, padField("people.dbf", kDataFileNameSize));
}

}  // namespace
}  // namespace vlr
