#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "../support/headless.h"
#include "platform/dos_error.h"
#include "platform/medium_capacity.h"

namespace vlr {
namespace {

// ---- wildcards -------------------------------------------------------------

struct WildCase {
  const char* pattern;
  const char* name;
  bool match;
};

class Wildcards : public ::testing::TestWithParam<WildCase> {};

TEST_P(Wildcards, FollowDosRules) {
  const WildCase& c = GetParam();
  EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(WildCase{"*.LAB", "ADDRESS.LAB", true}, WildCase{"*.LAB", "address.lab", true},
                      WildCase{"*.lab", "Address.Lab", true}, WildCase{"*.LAB", "ADDRESS.LNK", false},
                      WildCase{"*.LAB", "ADDRESS", false}, WildCase{"*.LAB", "x.labx", false},
                      WildCase{"*.LAB", "old.copy.lab", true}, WildCase{"*.*", "README", true},
                      WildCase{"*.*", "a.b", true}, WildCase{"*", "anything.txt", true},
                      WildCase{"*.", "README", true}, WildCase{"*.", "a.txt", false},
                      WildCase{"A?C.*", "ABC.TXT", true}, WildCase{"A?C.*", "AC.TXT", false},
                      WildCase{"AB?.*", "AB.TXT", true},  // a trailing ? may match nothing
                      WildCase{"AB?.*", "ABCD.TXT", false}, WildCase{"A*.PRD", "ANYTHING.PRD", true},
                      WildCase{"A*.PRD", "BANANA.PRD", false}, WildCase{"*.LAB/*.LNK", "x.lnk", true},
                      WildCase{"*.LAB/*.LNK", "x.lab", true}, WildCase{"*.LAB/*.LNK", "x.dbf", false},
                      WildCase{"VLR.CNF", "vlr.cnf", true}, WildCase{"VLR.CNF", "vlr.cnf2", false},
                      // A leading dot starts a name, not an extension: a name matches itself.
                      WildCase{".", ".", true}, WildCase{".profile", ".PROFILE", true},
                      WildCase{".lab", "x.lab", false}));

// ---- errno -----------------------------------------------------------------

struct ErrnoCase {
  int err;
  int dos;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheRunTimeErrorNumber) {
  EXPECT_EQ(dosErrorFromErrno(GetParam().err), GetParam().dos) << GetParam().err;
}

// Several errno values share one number: ENOSPC, EDQUOT and EFBIG give 61, and EACCES, EPERM,
// EROFS and EISDIR give 75. ENOENT gives 53 here, so a missing directory, which Unix also reports
// as ENOENT, has to be told apart by the file functions before they can return 76.
INSTANTIATE_TEST_SUITE_P(Table, ErrnoMapping,
                         ::testing::Values(ErrnoCase{0, 0}, ErrnoCase{ENOENT, 53}, ErrnoCase{ENOTDIR, 76},
                                           ErrnoCase{ENOSPC, 61}, ErrnoCase{EDQUOT, 61}, ErrnoCase{EFBIG, 61},
                                           ErrnoCase{EACCES, 75}, ErrnoCase{EPERM, 75}, ErrnoCase{EROFS, 75},
                                           ErrnoCase{EISDIR, 75}, ErrnoCase{EIO, 57},
                                           ErrnoCase{ENAMETOOLONG, 52}, ErrnoCase{EINVAL, 52},
                                           ErrnoCase{EMFILE, 67}));

// ---- file names: code page 437 in the program, UTF-8 on disk -------------

struct NameCase {
  const char* disk;     // the bytes of the name on disk
  const char* program;  // the same name as the program holds it
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

// One row tests both directions, so the mapping has to be reversible: a name read from disk must
// lead back to the same bytes. nameToDisk reports success in its result and delivers the name
// through its second argument.
TEST_P(FileNames, MapBothWaysWithoutLoss) {
  const NameCase& c = GetParam();
  EXPECT_EQ(nameFromDisk(c.disk), c.program) << c.disk;
  std::string disk;
  ASSERT_TRUE(nameToDisk(c.program, disk)) << c.disk;
  EXPECT_EQ(disk, c.disk);
}

// A disk byte without a plain program form is kept as the mark 10h followed by the byte itself.
// The euro sign, E2 82 AC on disk, becomes 10 E2 10 82 10 AC, six bytes for three. Marking goes
// byte by byte, so a cut-off character or a control code such as 1Bh survives the round trip too.
INSTANTIATE_TEST_SUITE_P(
    Table, FileNames,
    ::testing::Values(NameCase{"ADDRESS.LAB", "ADDRESS.LAB"},
                      NameCase{"/home/u/m\xC3\xBCller.lab", "/home/u/m\x81ller.lab"},   // ü
                      NameCase{"\xC3\x9F \xC3\xA9t\xC3\xA9 \xC2\xBD", "\xE1 \x82t\x82 \xAB"},  // ß été ½
                      NameCase{"\xE2\x8C\x82 \xC2\xA0", "\x7F \xFF"},  // the house and the no-break space
                      NameCase{"caf\xE9.lab", "caf\x10\xE9.lab"},            // Latin-1, not UTF-8
                      NameCase{"\xE2\x82\xACuro", "\x10\xE2\x10\x82\x10\xACuro"},  // a character CP437 lacks
                      NameCase{"\xE2\x82", "\x10\xE2\x10\x82"},           // a cut-off character
                      NameCase{"a\x1B" "b\x7F", "a\x10\x1B" "b\x10\x7F"},   // control characters on disk
                      NameCase{"\xE2\x96\xBA", "\x10\xE2\x10\x96\x10\xBA"},  // the glyph of a control code
                      NameCase{"\xCE\xB2", "\x10\xCE\x10\xB2"}));           // a look-alike (beta for sharp s)

// The way back to disk refuses names that no disk name could have produced. An Esc on disk reads
// as 10 1B, so a bare 1B is refused. C3 A9 on disk reads as 82h, so the marked form 10 C3 10 A9
// would be a second spelling of the same file. resolvePath signals the refusal with an empty
// string.
TEST(FileNameRules, ControlCharactersAndStrayMarksAreNoNames) {
  struct Case {
    const char* what;
    // A std::string and not a char pointer, because one case holds a zero byte. That case passes
    // its length 3, as the constructor from a pointer alone would stop after the A.
    std::string name;
  } cases[] = {
      {"a typed Esc", "A\x1B" "B.LAB"},
      {"a tab", "A\tB.LAB"},
      {"a zero byte", std::string("A\0B", 3)},
      {"a mark at the end", "AB\x10"},
      {"a mark before a letter", "\x10" "AB.LAB"},
      {"marks of a character that has a byte", "\x10\xC3\x10\xA9.LAB"},  // é is 82h
  };
  for (const Case& c : cases) {
    std::string disk;
    EXPECT_FALSE(nameToDisk(c.name, disk)) << c.what;
    EXPECT_EQ(resolvePath(c.name), "") << c.what;
  }
}

// ---- files in a scratch directory -----------------------------------------

class DosFileTest : public ::testing::Test {
 protected:
  // Builds the tree the tests below count on: a directory Labels holding Address.lab with the text
  // "one", and vlrtxt.ovl with the three bytes "ovl". Other names, contents or entries here would
  // upset the counts and texts checked further down.
  void SetUp() override {
    dir_ = scratch_.slash();
    ASSERT_EQ(::mkdir((dir_ + "Labels").c_str(), 0755), 0);
    ASSERT_EQ(writeWholeFile(dir_ + "Labels/Address.lab", "one"), 0);
    ASSERT_EQ(writeWholeFile(dir_ + "vlrtxt.ovl", "ovl"), 0);
  }
  test::TempDir scratch_{"dosfile"};
  // Has to end in a slash, since the tests append file names to it directly.
  std::string dir_;
};

TEST_F(DosFileTest, NamesResolveCaseInsensitivelyPerComponent) {
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"VLRTXT.OVL", "vlrtxt.ovl"},
      {"vlrtxt.ovl", "vlrtxt.ovl"},
      {"LABELS/ADDRESS.LAB", "Labels/Address.lab"},
      {"labels/address.LAB", "Labels/Address.lab"},
      {"LABELS/NEW.LAB", "Labels/NEW.LAB"},  // a new file keeps the typed name
      {"NODIR/X.LAB", "NODIR/X.LAB"},
      {"LABELS/../VLRTXT.OVL", "Labels/../vlrtxt.ovl"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolvePath(dir_ + c.asked), dir_ + c.found) << c.asked;
  EXPECT_TRUE(fileExists(dir_ + "LABELS/ADDRESS.LAB"));
  // A directory does not count as a file, even though the name resolves to Labels.
  EXPECT_FALSE(fileExists(dir_ + "LABELS"));
  EXPECT_TRUE(directoryExists(dir_ + "labels"));
}

// A drive letter and a leading backslash are dropped and the other backslashes become slashes. A
// path that already starts with a slash is left alone.
TEST(DosPath, StoredDosPathsBecomeRelative) {
  EXPECT_EQ(dosPathToLocal("C:\\LABELS\\ADDR.LAB"), "LABELS/ADDR.LAB");
  EXPECT_EQ(dosPathToLocal("\\DATA\\A.DBF"), "DATA/A.DBF");
  EXPECT_EQ(dosPathToLocal("A:ADDR.LAB"), "ADDR.LAB");
  EXPECT_EQ(dosPathToLocal("/home/u/a.lab"), "/home/u/a.lab");
}

// Error 53 means that the last component is missing, 76 that a directory on the way to it is.
// openRead and deleteFile both keep the two apart.
TEST_F(DosFileTest, OpenErrorsAreRunTimeErrorNumbers) {
  DosFile f;
  EXPECT_EQ(openRead(f, dir_ + "MISSING.LAB"), 53);
  EXPECT_EQ(openRead(f, dir_ + "NODIR/A.LAB"), 76);
  EXPECT_EQ(createFile(f, dir_ + "NODIR/A.LAB"), 76);
  // Opening a directory for reading gives 75, the same number as a file without read permission.
  EXPECT_EQ(openRead(f, dir_ + "LABELS"), 75);
  EXPECT_EQ(deleteFile(dir_ + "MISSING.LAB"), 53);
  EXPECT_EQ(deleteFile(dir_ + "NODIR/MISSING.LAB"), 76);
  if (::geteuid() != 0) {  // root reads anything
    ::chmod((dir_ + "vlrtxt.ovl").c_str(), 0);
    EXPECT_EQ(openRead(f, dir_ + "VLRTXT.OVL"), 75);
  }
}

TEST_F(DosFileTest, OnlyRegularFilesAreOpenedForReading) {
  // Neither a FIFO nor a device is read: opening one must neither wait for
  // a writer (the alarm ends a test that hangs) nor take its bytes.
  ASSERT_EQ(::mkfifo((dir_ + "ZZ.LBF").c_str(), 0644), 0);
  ::alarm(20);
  DosFile f;
  std::string s;
  // The FIFO was made as ZZ.LBF and is asked for in lower case, so the request also goes through
  // the case-insensitive lookup.
  for (const std::string& name : {dir_ + "zz.lbf", std::string("/dev/null"), std::string("/dev/zero")}) {
    EXPECT_EQ(openRead(f, name), 75) << name;
    EXPECT_FALSE(f.isOpen()) << name;
    EXPECT_EQ(readWholeFile(name, s), 75) << name;
    EXPECT_FALSE(fileExists(name)) << name;
  }
  ::alarm(0);
  std::vector<DirEntry> entries;
  ASSERT_EQ(listDirectory(dir_, entries), 0);
  // For the FIFO both flags must be false, so isFile and isDirectory are not opposites. Code that
  // takes whatever is not a directory for a file would be wrong here.
  for (const DirEntry& e : entries) {
    EXPECT_EQ(e.isFile, e.name == "vlrtxt.ovl") << e.name;
    EXPECT_EQ(e.isDirectory, e.name == "Labels") << e.name;
  }
}

// The file holds three bytes. The first read takes two, and the second asks for two with one left,
// so a short read is an error and not a shorter string.
TEST_F(DosFileTest, ReadingPastTheEndIsError62) {
  DosFile f;
  ASSERT_EQ(openRead(f, dir_ + "VLRTXT.OVL"), 0);
  std::string s;
  EXPECT_EQ(readString(f, s, 2), 0);
  EXPECT_EQ(s, "ov");
  EXPECT_EQ(readString(f, s, 2), 62);
  closeFile(f);
}

// The old content has to stay in place until commitReplace. The first round writes and abandons,
// and the file still reads "one"; the second reuses the same DosFile and commits, and the file
// reads "two".
TEST_F(DosFileTest, AbandonedReplaceKeepsTheOldFile) {
  DosFile f;
  ASSERT_EQ(beginReplace(f, dir_ + "LABELS/ADDRESS.LAB"), 0);
  ASSERT_EQ(writeString(f, "half written"), 0);
  abandonReplace(f);
  std::string s;
  ASSERT_EQ(readWholeFile(dir_ + "Labels/Address.lab", s), 0);
  EXPECT_EQ(s, "one");
  ASSERT_EQ(beginReplace(f, dir_ + "LABELS/ADDRESS.LAB"), 0);
  ASSERT_EQ(writeString(f, "two"), 0);
  ASSERT_EQ(commitReplace(f), 0);
  ASSERT_EQ(readWholeFile(dir_ + "Labels/Address.lab", s), 0);
  EXPECT_EQ(s, "two");
  std::vector<DirEntry> entries;
  // Labels began with one file, so a count of one after an abandoned and a committed round shows
  // that neither added an entry. The name is still Address.lab although ADDRESS.LAB was asked for,
  // so a replacement keeps the spelling on disk.
  ASSERT_EQ(listDirectory(dir_ + "LABELS", entries), 0);
  ASSERT_EQ(entries.size(), 1u) << "no temporary file left behind";
  EXPECT_EQ(entries[0].name, "Address.lab");
}

// Both failures come from beginReplace, before the caller has written any data.
TEST_F(DosFileTest, ReplacingWriteWhereNoFileCanBeMade) {
  DosFile f;
  EXPECT_EQ(beginReplace(f, dir_ + "NOSUCHDIR/X.LAB"), 76);
  EXPECT_EQ(beginReplace(f, "/proc/X.LAB"), 75);  // exists, but takes no new files
}

TEST_F(DosFileTest, DirectoryListingTellsFilesFromDirectories) {
  std::vector<DirEntry> entries;
  ASSERT_EQ(listDirectory(dir_, entries), 0);
  // Directory order depends on the file system, so the entries are sorted before they are checked
  // by index. The capital L sorts before the small v.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  // A count of two also means that the . and .. entries are left out.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Labels");
  EXPECT_TRUE(entries[0].isDirectory);
  EXPECT_EQ(entries[1].name, "vlrtxt.ovl");
  EXPECT_FALSE(entries[1].isDirectory);
  EXPECT_EQ(listDirectory(dir_ + "NODIR", entries), 76);
}

TEST_F(DosFileTest, NamesAreUtf8OnDiskAndEveryDiskNameOpens) {
  // A name typed in code page 437 is created in UTF-8 and listed back as typed.
  DosFile f;
  ASSERT_EQ(createFile(f, dir_ + "M\x9ALLER.LAB"), 0);  // MÜLLER
  closeFile(f);
  // Looks for the UTF-8 bytes with a direct system call, going around the name mapping that
  // createFile used.
  EXPECT_EQ(::access((dir_ + "M\xC3\x9CLLER.LAB").c_str(), F_OK), 0);
  EXPECT_TRUE(fileExists(dir_ + "m\x9Aller.lab"));
  // A name that is not UTF-8 (written by another program) lists, opens,
  // is replaced and deleted under the name listed.
  test::writeFileBytes(dir_ + "caf\xE9.lab", "latin");
  std::vector<DirEntry> entries;
  ASSERT_EQ(listDirectory(dir_, entries), 0);
  std::string listed;
  for (const DirEntry& e : entries)
    if (e.name.rfind("caf", 0) == 0) listed = e.name;
  // E9 followed by a dot is not valid UTF-8, so the byte is listed behind a 10h mark. The calls
  // below are given this listed name.
  ASSERT_EQ(listed, "caf\x10\xE9.lab");
  std::string s;
  ASSERT_EQ(readWholeFile(dir_ + listed, s), 0);
  EXPECT_EQ(s, "latin");
  EXPECT_EQ(resolvePath(dir_ + "CAF\x10\xE9.LAB"), dir_ + listed);
  ASSERT_EQ(writeWholeFile(dir_ + listed, "again"), 0);
  // Reads by the raw disk name, which shows that the write went to the existing file and not to a
  // second one under the marked name.
  EXPECT_EQ(test::readFileText(dir_ + "caf\xE9.lab"), "again");
  EXPECT_EQ(deleteFile(dir_ + listed), 0);
  EXPECT_NE(::access((dir_ + "caf\xE9.lab").c_str(), F_OK), 0);
  // A control character in a name creates nothing.
  EXPECT_EQ(createFile(f, dir_ + "A\x1B" "B.LAB"), 52);
  // The literal is split after 1B because a hex escape takes in the hex digits that follow it, and
  // the B of the name would be read as one.
  EXPECT_EQ(beginReplace(f, dir_ + "A\x1B" "B.LAB"), 52);
  EXPECT_EQ(writeWholeFile(dir_ + "A\x1B" "B.LAB", "x"), 52);
  EXPECT_FALSE(directoryExists(dir_ + "\x1B"));
  ASSERT_EQ(listDirectory(dir_, entries), 0);
  for (const DirEntry& e : entries) EXPECT_EQ(e.name.find('\x1B'), std::string::npos) << e.name;
}

TEST_F(DosFileTest, MediumCapacityFindsADirectoryByItsProgramName) {
  // The size of a medium is asked under the name the program holds, as
  // every other file call: converted to the disk's UTF-8, case aside.
  struct Case {
    const char* made;  // nullptr: the fixture's Labels
    const char* asked;
  } cases[] = {
      {"\xE2\x94\x9C\xE2\x8C\x90", "\xC3\xA9"},  // "├⌐", whose bytes read as UTF-8 "é"
      {"caf\xE9", "caf\x10\xE9"},                  // no UTF-8 on disk
      {nullptr, "LABELS"},
  };
  for (const Case& c : cases) {
    if (c.made) {
      ASSERT_EQ(::mkdir((dir_ + c.made).c_str(), 0755), 0) << c.asked;
    }
    MediumCapacity m;
    EXPECT_EQ(mediumCapacity(dir_ + c.asked, m), kOk) << c.asked;
    EXPECT_GT(m.totalBytes(), 0u) << c.asked;
  }
  MediumCapacity m;
  EXPECT_EQ(mediumCapacity(dir_ + "NODIR", m), kErrPathNotFound);
  EXPECT_EQ(mediumCapacity(dir_ + "A\x1B", m), kErrPathNotFound);
}

}  // namespace
}  // namespace vlr
