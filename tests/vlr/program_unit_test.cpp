// The vlr program's own rules that need no screen: the command tail, the
// picker's entry list, the name rule and the format list entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../support/headless.h"
#include "labels/file_picker.h"
#include "platform/bytes.h"
#include "printing/format_picker.h"
#include "vlr/vlr_program.h"

namespace vlr {
namespace {

// Small rules of the program are checked by calling its functions directly: the DOS-style command
// tail, the file picker's list and names, and one line of the format list. The tail takes two
// steps, commandTail joining and upper-casing the arguments and parseCommandTail splitting off the
// switch and completing the name. The picker tests work mostly on real files in a temporary
// directory made for each test.
TEST(CommandTail, UpperCasedWithoutLeadingBlanks) {
  const char* argv[] = {"vlr", "\t demo", "/b"};
  EXPECT_EQ(commandTail(3, const_cast<char**>(argv)), "DEMO /B");
}

// Only the last path part decides about the extension: the dot in LABELS.DIR does not count, so
// NAME still gets .LAB. NAME/B holds the switch, but in /DATA/B the same two characters end a
// path.
TEST(CommandTail, Parsing) {
  struct Case {
    const char* tail;
    bool monochrome;
    const char* document;
  } cases[] = {
      {"", false, ""},
      {"/B", true, ""},
      {"NAME", false, "NAME.LAB"},
      {"NAME.LNK", false, "NAME.LNK"},
      {"NAME /B", true, "NAME.LAB"},
      {"/B NAME", true, "NAME.LAB"},
      {"LABELS.DIR/NAME", false, "LABELS.DIR/NAME.LAB"},
      {"NAME/B", true, "NAME.LAB"},
      // A path whose directories start with B is a path, not the switch.
      {"/HOME/BOB/DEMO.LAB", false, "/HOME/BOB/DEMO.LAB"},
      {"/WORK/X/BUILD/DEMO.LAB /B", true, "/WORK/X/BUILD/DEMO.LAB"},
      {"/DATA/B", false, "/DATA/B.LAB"},
  };
  for (const Case& c : cases) {
    CommandLine cl = parseCommandTail(c.tail);
    EXPECT_EQ(cl.monochrome, c.monochrome) << c.tail;
    EXPECT_EQ(cl.document, c.document) << c.tail;
  }
}

class PickerDir : public ::testing::Test {
 protected:
  void touch(const std::string& name) { std::ofstream(dir + "/" + name) << "x"; }
  // Declared before dir, which is initialised from its path; members are built in the order of
  // declaration.
  test::TempDir scratch{"picker"};
  std::string dir = scratch.path();
};

TEST_F(PickerDir, ParentFirstThenDirectoriesThenLabFilesBeforeLnk) {
  touch("A.LNK");
  touch("B.LAB");
  touch("c.lab");
  touch("NOTES.TXT");
  ::mkdir((dir + "/zeta").c_str(), 0755);
  ::mkdir((dir + "/Alpha").c_str(), 0755);
  // Groups come before names: A.LNK stands last although its name would sort first, and NOTES.TXT
  // is left out.
  std::vector<std::string> expected = {"../", "Alpha/", "zeta/", "B.LAB", "c.lab", "A.LNK"};
  std::vector<std::string> got;
  std::vector<PickerEntry> entries;
  ASSERT_EQ(buildPickerEntries(dir + "/", kLabelFileMask, entries), 0);
  for (const auto& e : entries) got.push_back(e.name + (e.isDirectory ? "/" : ""));
  EXPECT_EQ(got, expected);
}

TEST_F(PickerDir, RootHasNoParentEntryAndUnreadableDirectoryIs76) {
  std::vector<PickerEntry> entries;
  ASSERT_EQ(buildPickerEntries("/", "*.LAB", entries), 0);
  for (const auto& e : entries) EXPECT_NE(e.name, "..");
  EXPECT_EQ(buildPickerEntries(dir + "/missing/", "*.LAB", entries), 76);
}

TEST_F(PickerDir, LongNamesWidenTheEntries) {
  std::vector<PickerEntry> shortOnes = {{"..", true}, {"LABELS.LAB", false}};
  EXPECT_EQ(pickerEntryWidth(shortOnes), 13);
  std::vector<PickerEntry> longOne = {{"christmas-cards-2026.lab", false}};
  // The name has 24 characters and one column is added. Short names do not bring the width below
  // 13, as the list above shows.
  EXPECT_EQ(pickerEntryWidth(longOne), 25);
  EXPECT_EQ(pickerEntryText({"OLD", true}, 13), "OLD/         ");
}

TEST_F(PickerDir, NameRuleAddsTheExtensionOnlyWithoutADot) {
  filePicker.directory = dir + "/";
  EXPECT_EQ(completeFileName("LABELS", ".LAB"), dir + "/LABELS.LAB");
  EXPECT_EQ(completeFileName("LABELS.TXT", ".LAB"), dir + "/LABELS.TXT");
  EXPECT_EQ(completeFileName("  ", ".LAB"), "");
  // A name that is already a full path is not put behind the picker's directory, but still gets
  // its extension.
  EXPECT_EQ(completeFileName("/tmp/x", ".LNK"), "/tmp/x.LNK");
  touch("labels.lab");  // an existing name is found whatever its case
  EXPECT_EQ(completeFileName("LABELS", ".LAB"), dir + "/labels.lab");
}

TEST(FormatList, EntryColumns) {
  std::string layout = padField("Three by thirty-five", 40);
  layout.push_back(26);
  appendI16(layout, 3);   // lineCount
  appendI16(layout, 35);  // lineWidth
  layout.resize(61, '\0');
  std::string entry = formatListEntry("SMALL.LBF", layout);
  ASSERT_EQ(entry.size(), 63u);
  EXPECT_EQ(entry.substr(0, 12), "SMALL.LBF   ");
  EXPECT_EQ(entry.substr(13, 40), padField("Three by thirty-five", 40));
  EXPECT_EQ(entry.substr(56, 2), "35");
  EXPECT_EQ(entry[59], 'x');
  EXPECT_EQ(entry.substr(61, 1), "3");
  // Offset 40 holds the byte 26 that follows the 40 columns of title; with another value there the
  // layout is refused and the entry is empty.
  layout[40] = 'X';
  EXPECT_EQ(formatListEntry("BAD.LBF", layout), "");
}

}  // namespace
}  // namespace vlr
