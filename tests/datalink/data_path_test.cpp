// Where a linked document keeps its data file: the path stored in the link
// record, and the places a stored path (also one written on DOS) is looked
// for when the document is opened.
#include "datalink/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/headless.h"

namespace vlr {
namespace {

// The paths are worked out as text, without these folders having to exist. A ".." takes away the
// component before it, is dropped at the root, and stays at the start of a relative path, where
// nothing is left to remove.
TEST(DataPath, NormalAndRelative) {
  EXPECT_EQ(normalPath("/a/b/../c/./d.dbf"), "/a/c/d.dbf");
  EXPECT_EQ(normalPath("/../x"), "/x");
  EXPECT_EQ(normalPath("../data/x.dbf"), "../data/x.dbf");
  // The directory may come with or without its final slash. From /home/ann/labels/ to /srv there
  // is no common folder, so three steps up are needed before srv.
  const struct {
    const char *target, *dir, *want;
  } cases[] = {
      {"/home/ann/labels/x.dbf", "/home/ann/labels/", "x.dbf"},
      {"/home/ann/labels/data/x.dbf", "/home/ann/labels", "data/x.dbf"},
      {"/home/ann/data/x.dbf", "/home/ann/labels/", "../data/x.dbf"},
      {"/srv/x.dbf", "/home/ann/labels/", "../../../srv/x.dbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(relativePath(c.target, c.dir), c.want) << c.target;
}

TEST(DataPath, StoredForm) {
  // The directory is 71 characters long, 79 with ADDR.DBF, which is too long for the link record;
  // the way there from /tmp/ takes 81.
  const std::string longDir = "/home/ann/" + std::string(60, 'd') + "/";
  const struct {
    const char* name;
    std::string file, documentDir, stored;
    bool fitted;
  } cases[] = {
      {"beside the document", "/home/ann/labels/ADDR.DBF", "/home/ann/labels/", "ADDR.DBF", true},
      {"relative when shorter", "/home/ann/data/ADDR.DBF", "/home/ann/labels/", "../data/ADDR.DBF", true},
      {"absolute when shorter", "/srv/ADDR.DBF", "/home/ann/labels/deep/down/", "/srv/ADDR.DBF", true},
      {"no document directory yet", "/srv/ADDR.DBF", "", "/srv/ADDR.DBF", true},
      {"neither fits: the name alone", longDir + "ADDR.DBF", "/tmp/", "ADDR.DBF", false},
      {"relative fits where the absolute does not", longDir + "ADDR.DBF", longDir, "ADDR.DBF", true},
      {"a name too long for the record: nothing", "/x/" + std::string(70, 'n') + ".DBF", "/y/", "", false},
  };
  // The shorter form wins: ../data/ADDR.DBF has 16 characters against 23 for the absolute path.
  // When only the bare name can be kept, fitted is false because the folder is lost; a name of 74
  // characters leaves nothing to store.
  for (const auto& c : cases) {
    const StoredPath s = storedDataPath(c.file, c.documentDir);
    EXPECT_EQ(s.stored, c.stored) << c.name;
    EXPECT_EQ(s.fitted, c.fitted) << c.name;
    EXPECT_LE(s.stored.size(), kStoredPathSize) << c.name;
  }
}

TEST(DataPath, CandidatesInOrder) {
  // A DOS path loses its drive and is tried below the document's directory, then below each parent
  // up to the root, then below the third argument; the bare name beside the document comes last. A
  // place already in the list is not repeated, which is why C:CUST.DBF below has four candidates
  // and not five.
  EXPECT_EQ(dataFileCandidates("C:\\DATA\\CUST.DBF", "/home/ann/labels/", "/work/"),
            (std::vector<std::string>{"/home/ann/labels/DATA/CUST.DBF", "/home/ann/DATA/CUST.DBF", "/home/DATA/CUST.DBF",
                                      "/DATA/CUST.DBF", "/work/DATA/CUST.DBF", "/home/ann/labels/CUST.DBF"}));
  // A drive letter alone, or backslashes alone, make a DOS path too.
  EXPECT_EQ(dataFileCandidates("C:CUST.DBF", "/home/ann/", "/work/"),
            (std::vector<std::string>{"/home/ann/CUST.DBF", "/home/CUST.DBF", "/CUST.DBF", "/work/CUST.DBF"}));
  EXPECT_EQ(dataFileCandidates("DATA\\CUST.DBF", "/home/ann/", "/work/"),
            (std::vector<std::string>{"/home/ann/DATA/CUST.DBF", "/home/DATA/CUST.DBF", "/DATA/CUST.DBF",
                                      "/work/DATA/CUST.DBF", "/home/ann/CUST.DBF"}));
  // A path with forward slashes is not tried in the parent folders: it is resolved once against
  // the document's directory, then its name is looked for there. The trailing blanks are dropped
  // first.
  EXPECT_EQ(dataFileCandidates("../data/x.dbf   ", "/home/ann/labels/", "/work/"),
            (std::vector<std::string>{"/home/ann/data/x.dbf", "/home/ann/labels/x.dbf"}));
  EXPECT_EQ(dataFileCandidates("/srv/x.dbf", "/home/ann/", "/work/"),
            (std::vector<std::string>{"/srv/x.dbf", "/home/ann/x.dbf"}));
  EXPECT_EQ(dataFileCandidates("x.dbf", "", "/work/"), (std::vector<std::string>{"/work/x.dbf"}));
  EXPECT_TRUE(dataFileCandidates("      ", "/home/", "/work/").empty());
}

// Each test gets its own temporary directory, removed afterwards, so files made by one cannot be
// found by another. The root is used without a final slash, so the tests add it.
class DataPathFiles : public ::testing::Test {
 protected:
  void SetUp() override { root = test::makeTempDir("vlrpath"); }
  void TearDown() override { std::filesystem::remove_all(root); }
  void touch(const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + relative).parent_path());
    test::writeFileBytes(root + "/" + relative, "x");
  }
  std::string root;
};

TEST_F(DataPathFiles, DosPathFoundByItsComponents) {
  // The old drive's tree copied below the home directory: the document in
  // LABELS, its table in DATA, both stored names in capitals on DOS.
  touch("dos/LABELS/ADDR.LNK");
  touch("dos/data/cust.dbf");
  // LABELS has no DATA folder, so the search goes up to dos and matches data/cust.dbf regardless
  // of case. The result has the spelling found on disk, which a case-sensitive file system needs
  // to open it.
  EXPECT_EQ(findDataFile("C:\\DATA\\CUST.DBF", root + "/dos/LABELS/", root + "/"), root + "/dos/data/cust.dbf");
}

// Neither stored folder exists here, so both the DOS path and the absolute one fall through to the
// last candidate.
TEST_F(DataPathFiles, ThenByItsNameBesideTheDocument) {
  touch("labels/CUST.DBF");
  EXPECT_EQ(findDataFile("D:\\OLD\\PLACE\\CUST.DBF", root + "/labels/", root + "/"), root + "/labels/CUST.DBF");
  EXPECT_EQ(findDataFile("/gone/away/CUST.DBF", root + "/labels/", root + "/"), root + "/labels/CUST.DBF");
}

// With no file found the first candidate is returned and not an empty string, so empty is left to
// mean that no path was stored.
TEST_F(DataPathFiles, NothingThereGivesTheFirstPlace) {
  EXPECT_EQ(findDataFile("../data/x.dbf", root + "/labels/", root + "/"), root + "/data/x.dbf");
  EXPECT_EQ(findDataFile("", root + "/labels/", root + "/"), "");
}

}  // namespace
}  // namespace vlr
