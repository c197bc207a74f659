// Where the files users make are read from and written to: the user's
// directory ($XDG_CONFIG_HOME/vlr) before the program directory, and the
// user's directory for every write while the program directory cannot be
// written.
#include "platform/program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "../support/headless.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

using test::TempDir;

// A program directory and an XDG_CONFIG_HOME of their own; the user's
// directory is <config>/vlr/ and does not exist until a test makes it.
class ProgramFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(program_.path().empty());
    ASSERT_FALSE(config_.path().empty());
    saveEnv("VLR_HOME", savedHome_);
    saveEnv("XDG_CONFIG_HOME", savedXdg_);
    ::setenv("VLR_HOME", program_.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }
  void TearDown() override {
    restoreEnv("VLR_HOME", savedHome_);
    restoreEnv("XDG_CONFIG_HOME", savedXdg_);
  }

  std::string programFile(const std::string& name) const { return program_.slash() + name; }
  std::string userDir() const { return config_.slash() + "vlr/"; }
  void makeUserDir() const { ASSERT_EQ(::mkdir(userDir().c_str(), 0700), 0); }
  void put(const std::string& path, const std::string& bytes = "x") const { test::writeFileBytes(path, bytes); }

  // Runs check in a child process for which the program directory cannot
  // be written: mode 0555, and (since root writes anywhere) as the user
  // nobody. The child's exit status is the number of failed expectations.
  void withReadOnlyProgramDirectory(const std::function<int()>& check) {
    ::chmod(program_.path().c_str(), 0555);
    ::chmod(config_.path().c_str(), 0777);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
      ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(program_.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the unprivileged child";
  }

 private:
  static void saveEnv(const char* name, std::string& into) {
    const char* v = std::getenv(name);
    into = v ? v : std::string("\x01");
  }
  static void restoreEnv(const char* name, const std::string& value) {
    if (value == "\x01")
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str(), 1);
  }
  std::string savedHome_, savedXdg_;

 protected:
  TempDir program_{"vlrprog"};
  TempDir config_{"vlrxdg"};
};

TEST_F(ProgramFilesTest, UserDirectoryComesFromXdgElseHome) {
  EXPECT_EQ(userFilesDirectory(), userDir());
  // A relative XDG_CONFIG_HOME is not used (it would depend on where the
  // program is started); HOME is then.
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    std::string expected = home;
    if (expected.back() != '/') expected += '/';
    EXPECT_EQ(userFilesDirectory(), expected + ".config/vlr/");
  }
}

TEST_F(ProgramFilesTest, WithoutAUserDirectoryEverythingIsTheProgramDirectory) {
  put(programFile("VLR.CNF"));
  EXPECT_EQ(programFileDirectories(), std::vector<std::string>{program_.slash()});
  EXPECT_EQ(findProgramFile("vlr.cnf"), programFile("VLR.CNF"));
  EXPECT_EQ(findProgramFile("NEW.LBF"), programFile("NEW.LBF"));
  EXPECT_EQ(programFileForWriting("VLR.CNF"), programFile("VLR.CNF"));
  EXPECT_EQ(newFilesDirectory(), program_.slash());
  EXPECT_FALSE(directoryExists(userDir())) << "nothing made while the program directory can be written";
}

TEST_F(ProgramFilesTest, TheUsersCopyIsReadFirstAndWrittenWhereItIs) {
  makeUserDir();
  put(programFile("VLR.CNF"));
  put(userDir() + "vlr.cnf");
  put(programFile("A25X1.LBF"));
  EXPECT_EQ(programFileDirectories(), (std::vector<std::string>{userDir(), program_.slash()}));
  EXPECT_EQ(findProgramFile("VLR.CNF"), userDir() + "vlr.cnf");
  EXPECT_EQ(programFileForWriting("VLR.CNF"), userDir() + "vlr.cnf") << "a change is saved where it is read from";
  EXPECT_EQ(findProgramFile("A25X1.LBF"), programFile("A25X1.LBF"));
  EXPECT_EQ(programFileForWriting("A25X1.LBF"), programFile("A25X1.LBF"));
  EXPECT_EQ(findProgramFile("sub/X.LBF"), "sub/X.LBF") << "a path is not searched for";
}

TEST_F(ProgramFilesTest, APathWithDosSeparatorsIsNotSearchedForEither) {
  makeUserDir();
  for (const char* name : {"sub\\X.LBF", "SUB.D\\X.LBF"}) {
    EXPECT_EQ(findProgramFile(name), name);
    EXPECT_EQ(programFileForWriting(name), name);
  }
}

TEST_F(ProgramFilesTest, ListsHideTheProgramDirectorysFileOfTheSameName) {
  makeUserDir();
  put(programFile("A25X1.LBF"));
  put(programFile("BADGE.LBF"));
  put(programFile("ESCP.PRD"));
  put(userDir() + "a25x1.lbf");
  put(userDir() + "MINE.LBF");
  ASSERT_EQ(::mkdir((userDir() + "DIR.LBF").c_str(), 0700), 0);  // no regular file
  std::map<std::string, std::string> found;
  for (const ProgramFile& f : listProgramFiles("*.LBF")) found[f.name] = f.path;
  const std::map<std::string, std::string> expected = {{"a25x1.lbf", userDir() + "a25x1.lbf"},
                                                       {"MINE.LBF", userDir() + "MINE.LBF"},
                                                       {"BADGE.LBF", programFile("BADGE.LBF")}};
  EXPECT_EQ(found, expected);
}

TEST_F(ProgramFilesTest, AProgramDirectoryThatIsAlsoTheUserDirectoryIsSearchedOnce) {
  ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  makeUserDir();
  ::setenv("VLR_HOME", userDir().c_str(), 1);
  EXPECT_EQ(programFileDirectories(), std::vector<std::string>{userDir()});
}

TEST_F(ProgramFilesTest, AnUnwritableProgramDirectorySendsEveryWriteToTheUsersDirectory) {
  put(programFile("VLR.CNF"));
  put(programFile("A25X1.LBF"));
  const std::string program = program_.slash(), user = userDir();
  withReadOnlyProgramDirectory([&] {
    int failed = 0;
    auto expect = [&](bool ok) { failed += ok ? 0 : 1; };
    expect(!programDirectoryWritable());
    expect(findProgramFile("VLR.CNF") == program + "VLR.CNF");  // read from where it is
    expect(programFileForWriting("VLR.CNF") == user + "VLR.CNF");
    expect(directoryExists(user));  // made for the write
    expect(newFilesDirectory() == user);
    expect(writablePath(program + "A25X1.LBF") == user + "A25X1.LBF");
    expect(writablePath("/elsewhere/X.LBF") == "/elsewhere/X.LBF");
    // Once written there, the user's copy is the one read.
    expect(writeWholeFile(programFileForWriting("VLR.CNF"), "mine") == 0);
    expect(findProgramFile("VLR.CNF") == user + "VLR.CNF");
    return failed;
  });
}

}  // namespace
}  // namespace vlr
