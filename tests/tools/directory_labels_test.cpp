// The directory-listing labels: the capacity shown for a medium, the names
// of a folder in their order, how they are laid out on labels, and the
// .FLP settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"
#include "tools/directory_labels.h"
#include "tools/import_definitions.h"

namespace vlr {
namespace {

// Known diskette sizes are recognised from the total: 512 x 2847 = 1,457,664 bytes is shown as
// "1.44M". Other sizes use decimal units, so 51,200 bytes is "51.2 kB". 16,000,000,000 bytes keeps
// one decimal as "16.0 GB", but 249,999,998,976 rounds to "250 GB" without one.
TEST(Capacity, DisketteSizesAndOthers) {
  const struct {
    uint64_t blockSize, blocks;
    const char* want;
  } cases[] = {
      {512, 2847, "1.44M"},  {512, 2371, "1.2M"},  {1024, 155, "160k"}, {1024, 175, "180k"},
      {1024, 315, "320k"},   {1024, 354, "360k"},  {1024, 713, "720k"}, {512, 100, "51.2 kB"},
      {4096, 3906250, "16.0 GB"}, {4096, 488281250, "2.0 TB"}, {4096, 61035156, "250 GB"},
  };
  for (const auto& c : cases) {
    MediumCapacity m;
    m.blockSize = c.blockSize;
    m.totalBlocks = c.blocks;
    EXPECT_EQ(capacityText(m), c.want) << c.blockSize << " x " << c.blocks;
  }
}

TEST(Capacity, OfARealDirectory) {
  test::TempDir dir;
  MediumCapacity m;
  ASSERT_EQ(mediumCapacity(dir.path(), m), kOk);
  // The size depends on the machine running the test, so only a total above zero can be expected.
  EXPECT_GT(m.totalBytes(), 0u);
  EXPECT_EQ(mediumCapacity(dir.file("none"), m), kErrPathNotFound);
}

// Builds a list from short marks: a leading '/' makes a folder and a trailing '-' an unchecked
// name. "SKIPPED.DOC-" becomes the unchecked file SKIPPED.DOC. Entries must not be empty, since
// front and back are read at once.
std::vector<ListedName> names(const std::vector<std::string>& list) {
  std::vector<ListedName> out;
  for (const std::string& n : list) {
    const bool folder = n.front() == '/';
    out.push_back({folder ? n.substr(1) : n, folder, n.back() != '-'});
    if (out.back().name.back() == '-') out.back().name.pop_back();
  }
  return out;
}

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is
  // an empty string.
  for (const std::string& l : lines) out.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  return out;
}

TEST(Listing, NamesLaidOutOnLabels) {
  DirectoryLabelSettings s;  // title line, 13 columns a name
  const auto labels =
      listingLabels(names({"/GAMES", "A.TXT", "SKIPPED.DOC-", "B.TXT", "LONGERNAME.TEXT", "C.TXT"}), "DISK1", "1.44M",
                    s, 3, 26);
  // A line of 26 columns holds two names of 13, and the title takes one of the three lines,
  // leaving room for four names. Five names are checked, so the fifth goes to a second label,
  // which repeats the title. LONGERNAME.TEXT is cut to 12 characters, which leaves one blank
  // column.
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(trimmed(labels[0]), (std::vector<std::string>{"DISK1                1.44M", "<GAMES>      A.TXT",
                                                          "B.TXT        LONGERNAME.T"}));
  EXPECT_EQ(trimmed(labels[1]), (std::vector<std::string>{"DISK1                1.44M", "C.TXT", ""}));
  // The comparisons above drop trailing blanks, so the padding to full width, also of the empty
  // last line, is checked here.
  for (const auto& label : labels)
    for (const auto& line : label) EXPECT_EQ(line.size(), 26u);

  s.titleLine = false;
  s.nameWidth = 30;  // wider than the line: one name a line, the whole line
  const auto single = listingLabels(names({"A.TXT", "B.TXT"}), "DISK1", "1.44M", s, 1, 10);
  // One line without a title holds one name, so two names need two labels.
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(trimmed(single[1]), std::vector<std::string>{"B.TXT"});
  EXPECT_TRUE(listingLabels(names({"A.TXT-"}), "DISK1", "", s, 3, 26).empty()) << "nothing checked";
}

TEST(Listing, TitleLine) {
  // Name and capacity take 6 + 7 = 13 columns, and 7 blanks between them fill the 20.
  EXPECT_EQ(listingTitleLine("PHOTOS", "15.5 GB", 20), "PHOTOS       15.5 GB");
  // The capacity is kept whole and the name gives way: 20 - 4 - 1 blank leaves 15 characters.
  EXPECT_EQ(listingTitleLine("A VERY LONG FOLDER NAME", "720k", 20), "A VERY LONG FOL 720k");
  // At width 5 the capacity alone would fill the line, so it is dropped and the name is padded.
  EXPECT_EQ(listingTitleLine("DISK", "1.44M", 5), "DISK ");
}

TEST(Listing, FolderNamesInOrder) {
  test::TempDir dir;
  // The files are created out of order and in mixed case, and .hidden must not appear in either
  // listing.
  for (const char* f : {"b.txt", "A.DOC", "c.exe", ".hidden", "README"}) ASSERT_EQ(writeWholeFile(dir.file(f), "x"), kOk);
  ASSERT_EQ(std::system(("mkdir '" + dir.file("zeta") + "' '" + dir.file("Alpha") + "'").c_str()), 0);
  DirectoryLabelSettings s;
  std::vector<ListedName> out;
  ASSERT_EQ(listFolder(dir.path(), s, out), kOk);
  std::vector<std::string> shown;
  for (const auto& n : out) shown.push_back(checkListText(n));
  // Folders come first, then files, each sorted without regard to case. By default files start
  // checked, shown by 0xFB, and folders do not.
  EXPECT_EQ(shown, (std::vector<std::string>{"  <Alpha>", "  <zeta>", "\xFB A.DOC", "\xFB b.txt", "\xFB c.exe",
                                              "\xFB README"}));
  s.order = kOrderByExtension;
  s.foldersChecked = true;
  // The list from the first call is passed in again; it must be replaced, not added to.
  ASSERT_EQ(listFolder(dir.path(), s, out), kOk);
  shown.clear();
  for (const auto& n : out) shown.push_back(checkListText(n));
  // A name without an extension sorts before the others, then DOC, EXE and TXT; the folders still
  // lead.
  EXPECT_EQ(shown, (std::vector<std::string>{"\xFB <Alpha>", "\xFB <zeta>", "\xFB README", "\xFB A.DOC",
                                              "\xFB c.exe", "\xFB b.txt"}));
  EXPECT_EQ(listFolder(dir.file("none"), s, out), kErrPathNotFound);
}

TEST(ListingSettings, FileLayout) {
  test::TempDir dir;
  DirectoryLabelSettings s;
  s.directory = "/media/ann/STICK";
  s.titleLine = false;
  s.nameWidth = 20;
  s.foldersChecked = true;
  s.order = kOrderByExtension;
  ASSERT_EQ(writeSettingsFile(dir.file("A.FLP"), kKindDisketteLabels, listingSettingsImage(s)), kOk);
  std::string bytes;
  ASSERT_EQ(readWholeFile(dir.file("A.FLP"), bytes), kOk);
  // The explicit lengths keep the NUL bytes in these literals. After the 15-byte signature and the
  // kind word 8 comes the directory, padded with blanks to 16 + 64 = 80 bytes. The four words
  // after it are title line off (0), width 20 (0x14), folders checked (0xFFFF) and order 1.
  const std::string want = std::string("Tallowbrindle \x1a\x08\x00", 17) + "/media/ann/STICK" + std::string(64, ' ') +
                           std::string("\x00\x00\x14\x00\xFF\xFF\x01\x00", 8) + std::string(12, '\0');
  EXPECT_TRUE(bytes == want);
  std::string body;
  ASSERT_EQ(readSettingsBody(dir.file("A.FLP"), kKindDisketteLabels, kListingSettingsSize, body), kOk);
  DirectoryLabelSettings back;
  ASSERT_TRUE(parseListingSettings(body, back));
  EXPECT_EQ(listingSettingsImage(back), listingSettingsImage(s));
  // The blanks that fill up the stored directory must be gone again after reading.
  EXPECT_EQ(back.directory, s.directory);
  // A body one byte short is refused.
  EXPECT_FALSE(parseListingSettings(body.substr(1), back));
}

}  // namespace
}  // namespace vlr
