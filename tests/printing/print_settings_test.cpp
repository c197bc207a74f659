// The settings of envelopes and reports and the printer command files:
// their defaults, their files (.ENV, .RPT, .CMD) and what the loaders refuse.
#include "printing/print_settings.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

using namespace std::string_literals;

// Both message routes end in the one list, so a test can tell a shown error from a silent one
// whichever hook the code calls. Googletest builds a new fixture for each test, which gives every
// test its own directory and an empty list.
class PrintSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPrintSettings();
    settingsHooks.showError = [this](int error) { shown.push_back(error); };
    screenHooks.showMessage = [this](int code, int) {
      shown.push_back(code);
      return 2;
    };
  }
  // The hooks are global and their lambdas hold this fixture's address, so they must go before the
  // fixture does.
  void TearDown() override {
    settingsHooks = SettingsHooks{};
    screenHooks.showMessage = nullptr;
  }
  std::string bytesOf(const std::string& name) { return test::readFileText(dir.file(name)); }

  test::TempDir dir{"vlr-printset"};
  std::vector<int> shown;  // errors shown in a message box
};

// Settings with something other than the default in every field.
EnvelopeSettings sampleEnvelope() {
  EnvelopeSettings s;
  s.returnAddressOn = 0;
  s.envelopeWidth = 100;
  s.envelopeLines = 30;
  s.addressLine = 12;
  s.pauseEachEnvelope = -1;
  s.formFeedAfter = -1;
  s.noticeLine = 20;
  s.noticeColumn = 7;
  s.noticeText = padField("PRINTED MATTER", kNoticeWidth);
  // The two texts differ in length, 9 and 25 bytes, so lengths written or read in the wrong order
  // would show.
  s.noticeBefore = "[Bold on]";
  s.noticeAfter = "[Bold off][Condensed off]";
  for (int i = 0; i < kReturnAddressLines; ++i) {
    s.returnAddress[i].text = padField("Sender line " + std::to_string(i + 1), kReturnAddressWidth);
    // One filled prefix and four empty ones: the records after the first move by its 14 bytes,
    // which the layout test relies on.
    s.returnAddress[i].prefix = i == 0 ? "[Condensed on]" : "";
  }
  return s;
}

// The two margins differ, so swapping them would show. Only the first and the last of the nine
// columns are set, which is enough to check where the array starts and ends in the file.
ReportSettings sampleReport() {
  ReportSettings s;
  s.title1 = padField("Members", kTitleWidth);
  s.title2 = padField("Spring list", kTitleWidth);
  s.headingPrefix = "[Bold on]";
  s.reportWidth = 132;
  s.centreTitles = 0;
  s.headingEveryPage = 0;
  s.printDate = 0;
  s.printNumbers = 0;
  s.columnGap = 2;
  s.rowPrefix = "[Condensed on]";
  s.pageLength = 72;
  s.topMargin = 2;
  s.bottomMargin = 4;
  s.reportLeftMargin = 5;
  s.columns[0] = {7, 1, 1, 20, 9};
  s.columns[8] = {0, 3, 10, 15, 0};
  return s;
}

TEST_F(PrintSettingsTest, Defaults) {
  // Both settings start away from their defaults, so a reset that missed one of the checked fields
  // would be seen.
  printSettings.envelope = sampleEnvelope();
  printSettings.report = sampleReport();
  resetEnvelopeSettings();
  const EnvelopeSettings& e = printSettings.envelope;
  EXPECT_EQ(e.returnAddressOn, -1);
  EXPECT_EQ(e.envelopeWidth, 90);
  EXPECT_EQ(e.envelopeLines, 25);
  EXPECT_EQ(e.addressLine, 10);
  // An OR is 0 only when all of its fields are 0. The AND in the report check works the other way:
  // it is -1 only when each flag is -1.
  EXPECT_EQ(e.pauseEachEnvelope | e.formFeedAfter | e.noticeLine | e.noticeColumn, 0);
  EXPECT_EQ(e.noticeText, std::string(50, ' '));
  EXPECT_EQ(e.returnAddress[4].text, std::string(32, ' '));
  // The envelope's reset leaves the report alone.
  EXPECT_EQ(printSettings.report.reportWidth, 132);
  resetReportSettings();
  const ReportSettings& r = printSettings.report;
  EXPECT_EQ(r.reportWidth, 80);
  EXPECT_EQ(r.centreTitles & r.headingEveryPage & r.printDate & r.printNumbers, -1);
  EXPECT_EQ(r.columnGap, 1);
  EXPECT_EQ(r.pageLength, 66);
  EXPECT_EQ(r.topMargin, 3);
  EXPECT_EQ(r.bottomMargin, 3);
  EXPECT_EQ(r.reportLeftMargin, 0);
  for (const ReportColumn& c : r.columns) EXPECT_EQ(c.line | c.start | c.width | c.unused | c.reserved, 0);
}

// Where the fields lie in the written files.
struct At {
  // Counted from the start of the file, header included, so the first byte of a record is at 17.
  size_t offset;
  std::string bytes;
};

// Expected words go through appendI16, two bytes each, so a length or a flag can be joined
// straight to the text around it.
std::string word(int v) {
  std::string s;
  appendI16(s, v);
  return s;
}

TEST_F(PrintSettingsTest, EnvelopeFileLayoutAndRoundTrip) {
  ASSERT_EQ(saveEnvelopeFile(dir.file("A.ENV"), sampleEnvelope()), 0);
  const std::string file = bytesOf("A.ENV");
  // Header, the 70-byte record, the two notice texts, then five 34-byte
  // return-address records each followed by its prefix.
  EXPECT_EQ(file.size(), 17u + 70 + 9 + 25 + 5 * 34 + 14);
  // The offsets add up from the sample: 17 + 8 words = 33, + 50 = 83, + two length words = 87, + 9
  // + 25 = 121. The first return address takes 32 + 2 + 14 bytes, so the second starts at 169.
  const std::vector<At> layout = {
      {0, "Tallowbrindle \x1a"s + word(4)},
      {17, word(0) + word(100) + word(30) + word(12) + word(-1) + word(-1) + word(20) + word(7)},
      {33, padField("PRINTED MATTER", 50)},
      {83, word(9) + word(25) + "[Bold on][Bold off][Condensed off]"},
      {121, padField("Sender line 1", 32) + word(14) + "[Condensed on]"},
      {169, padField("Sender line 2", 32) + word(0) + padField("Sender line 3", 32)},
  };
  for (const At& a : layout) EXPECT_EQ(file.substr(a.offset, a.bytes.size()), a.bytes) << "offset " << a.offset;

  EnvelopeSettings read;
  ASSERT_EQ(loadEnvelopeFile(dir.file("A.ENV"), read, 1), 0);
  // Saving what was read and comparing the bytes checks every stored field at once. The layout
  // check is still needed, since a saver and a loader sharing the same wrong order would pass this
  // one.
  ASSERT_EQ(saveEnvelopeFile(dir.file("B.ENV"), read), 0);
  EXPECT_EQ(bytesOf("B.ENV"), file);
  EXPECT_TRUE(shown.empty());
}

TEST_F(PrintSettingsTest, ReportFileLayoutAndRoundTrip) {
  ASSERT_EQ(saveReportFile(dir.file("A.RPT"), sampleReport()), 0);
  const std::string file = bytesOf("A.RPT");
  EXPECT_EQ(file.size(), 17u + 132 + 9 + 14 + 9 * 9);
  // The words at 125 begin and end with the prefix lengths, 9 and 14. The record ends at 17 + 132
  // = 149 and the prefixes at 172, where the columns start: four words and one byte each, so the
  // ninth is 8 * 9 bytes further on.
  const std::vector<At> layout = {
      {0, "Tallowbrindle \x1a"s + word(5)},
      {17, padField("Members", 54) + padField("Spring list", 54)},
      {125, word(9) + word(132) + word(0) + word(0) + word(0) + word(0) + word(2) + word(14)},
      {141, word(72) + word(2) + word(4) + word(5) + "[Bold on][Condensed on]"},
      {172, word(7) + word(1) + word(1) + word(20) + "\x09"},
      {172 + 8 * 9, word(0) + word(3) + word(10) + word(15) + "\x00"s},
  };
  for (const At& a : layout) EXPECT_EQ(file.substr(a.offset, a.bytes.size()), a.bytes) << "offset " << a.offset;

  ReportSettings read;
  ASSERT_EQ(loadReportFile(dir.file("A.RPT"), read, 1), 0);
  ASSERT_EQ(saveReportFile(dir.file("B.RPT"), read), 0);
  EXPECT_EQ(bytesOf("B.RPT"), file);
}

TEST_F(PrintSettingsTest, CommandFileLayoutAndRoundTrip) {
  CommandFile c;
  c.description = padField("Lower paper tray", 50);
  c.text = padField("27 25 50 ;tray 2", 54);
  ASSERT_EQ(saveCommandFile(dir.file("TRAY.CMD"), c), 0);
  const std::string file = bytesOf("TRAY.CMD");
  // Both fields have a fixed width, so this file needs no length words.
  EXPECT_EQ(file, "Tallowbrindle \x1a"s + word(3) + c.description + c.text);
  CommandFile read;
  ASSERT_EQ(loadCommandFile(dir.file("TRAY.CMD"), read, 1), 0);
  EXPECT_EQ(commandFileImage(read), c.description + c.text);
}

TEST_F(PrintSettingsTest, AFileOfAnotherKindIsRefused) {
  ASSERT_EQ(saveReportFile(dir.file("LIST.RPT"), sampleReport()), 0);
  // Filled with the sample rather than the defaults, so that a loader which reset the settings on
  // failure would be caught too.
  EnvelopeSettings s = sampleEnvelope();
  EXPECT_EQ(loadEnvelopeFile(dir.file("LIST.RPT"), s, 1), kErrPastEnd);
  EXPECT_EQ(shown, std::vector<int>{kErrPastEnd});  // mode 1 shows the error
  EXPECT_EQ(envelopeSettingsImage(s), envelopeSettingsImage(sampleEnvelope())) << "the settings stay as they were";
  shown.clear();
  CommandFile c;
  EXPECT_EQ(loadCommandFile(dir.file("LIST.RPT"), c, 2), kErrPastEnd);
  EXPECT_EQ(loadEnvelopeFile(dir.file("NONE.ENV"), s, 2), kErrFileNotFound);
  EXPECT_TRUE(shown.empty()) << "mode 2 is silent";
  EXPECT_EQ(loadEnvelopeFile(dir.file("NONE.ENV"), s, 1), kErrFileNotFound);
  EXPECT_EQ(shown, std::vector<int>{kErrFileNotFound});
}

TEST_F(PrintSettingsTest, ShortOrDamagedFilesAreRefused) {
  const std::string env = envelopeSettingsImage(sampleEnvelope());
  const std::string rpt = reportSettingsImage(sampleReport());
  std::string negative = env;
  // Offset 66 has no header in it: it is the first length word, at 83 in the file, less 17.
  putI16(negative, 66, -1);  // a notice text of negative length
  struct Case {
    const char* what;
    std::string body;
    bool envelope;
  };
  // The cuts fall in different parts: 75 bytes hold the 70-byte record and 5 of the 9 bytes of the
  // first notice text, and 131 is one byte short of the report record.
  const std::vector<Case> cases = {
      {"no record", "", true},
      {"half the record", env.substr(0, 40), true},
      {"notice texts cut", env.substr(0, 75), true},
      {"last prefix cut", env.substr(0, env.size() - 1), true},
      {"negative length", negative, true},
      {"report record cut", rpt.substr(0, 131), false},
      {"last column cut", rpt.substr(0, rpt.size() - 1), false},
  };
  for (const Case& c : cases) {
    const std::string kind = c.envelope ? "C.ENV" : "C.RPT";
    // The header is written with the right kind, so the refusal can come only from the body.
    ASSERT_EQ(writeSettingsFile(dir.file(kind), c.envelope ? kKindEnvelope : kKindReport, c.body), 0);
    shown.clear();
    if (c.envelope) {
      EnvelopeSettings s;
      EXPECT_EQ(loadEnvelopeFile(dir.file(kind), s, 1), kErrPastEnd) << c.what;
      // The sample's width is 100 and lies whole within even the 40-byte cut. A loader that filled
      // the settings as it read would leave 100 here instead of the default 90.
      EXPECT_EQ(s.envelopeWidth, 90) << c.what << ": nothing taken from a damaged file";
    } else {
      ReportSettings s;
      EXPECT_EQ(loadReportFile(dir.file(kind), s, 1), kErrPastEnd) << c.what;
      EXPECT_EQ(s.reportWidth, 80) << c.what;
    }
    EXPECT_EQ(shown, std::vector<int>{kErrPastEnd}) << c.what;
  }
  // Bytes behind the last record are not part of the settings.
  EnvelopeSettings s;
  EXPECT_EQ(parseEnvelopeSettings(env + "tail", s), 0);
  EXPECT_EQ(envelopeSettingsImage(s), env);
  CommandFile c;
  // A command file body is 50 + 54 = 104 bytes, so 103 is the longest that is too short.
  EXPECT_EQ(parseCommandFile(std::string(103, 'x'), c), kErrPastEnd);
}

}  // namespace
}  // namespace vlr
