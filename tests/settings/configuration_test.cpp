// Settings files and VLR.CNF.
#include "settings/configuration.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"

namespace vlr {
namespace {

using namespace std::string_literals;

constexpr int kRetryAsked = -1;  // in place of a button row: the retry question

// What the settings code tried to put before the user. The defaulted comparison lets a test check
// a whole list of these in one go, so an extra, absent or misplaced message fails it.
struct Shown {
  int code;
  int buttons;
  bool operator==(const Shown&) const = default;
};

// Points VLR_HOME at a scratch directory and swaps the two message hooks for recorders, so tests
// exchange data with the code through the global config, the files in dir and the shown list.
class ConfigurationTest : public ::testing::Test {
 protected:
  // Declared before dir, whose initialiser calls scratch.slash(): members are initialised in order
  // of declaration, so the two must not change places.
  test::TempDir scratch{"vlr-cnf"};
  std::string dir = scratch.slash();
  std::string oldCwd;
  std::vector<Shown> shown;
  std::vector<int> answers;  // answers to give to showMessage, then 2

  void SetUp() override {
    setenv("VLR_HOME", dir.c_str(), 1);
    oldCwd = currentDirectory();
    resetConfiguration();
    // Shown as {error, 0}; a retry question as {error, kRetryAsked}.
    settingsHooks.showError = [this](int error) { shown.push_back({error, 0}); };
    // Takes one answer from the front per question; only 1 means retry. Once the list is empty it
    // answers no, so a write that keeps failing ends instead of asking for ever.
    settingsHooks.askRetry = [this](int error) {
      shown.push_back({error, kRetryAsked});
      if (answers.empty()) return false;
      int a = answers.front();
      answers.erase(answers.begin());
      return a == 1;
    };
  }
  // The hooks capture this, so they are replaced here before the fixture is destroyed. Going back
  // to oldCwd matters after a test that has moved into a scratch directory of its own.
  void TearDown() override {
    settingsHooks = SettingsHooks{};
    changeDirectory(oldCwd);
    unsetenv("VLR_HOME");
    resetConfiguration();
  }
  std::string cnf() { return dir + "VLR.CNF"; }
  std::string fileBytes(const std::string& path) {
    std::string bytes;
    readWholeFile(path, bytes);
    return bytes;
  }
  // The directory iterator gives no fixed order. The tests expect a single name, so that does not
  // matter, and a temporary file left behind shows up as a second entry.
  std::vector<std::string> filesInDir() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.push_back(e.path().filename().string());
    return names;
  }
};

// VLR.CNF with the first-run defaults, built from the layout table.
std::string defaultFile() { return test::introductionSeenConfiguration(); }

TEST_F(ConfigurationTest, SlashBColoursAreShownButNotStoredUntilSetupChoosesColours) {
  readConfiguration();
  // defaultFile() stands for a file whose introduction has been seen, so the flag must be set for
  // the bytes to match.
  config.firstRun = 1;
  showColoursForSession(kMonochromeSet);
  EXPECT_EQ(config.colours[kColMainArea], 0x07);
  writeConfiguration();
  EXPECT_EQ(fileBytes(cnf()), defaultFile());  // the colour set stays in the file
  // Unlike showColoursForSession, this changes the set that is stored: the next write has the 15
  // colours, two bytes each, in the 30 bytes from offset 17.
  chooseColours(kMonochromeSet);
  writeConfiguration();
  std::string mono;
  for (int16_t v : kMonochromeSet) appendI16(mono, v);
  EXPECT_EQ(fileBytes(cnf()).substr(17, 30), mono);
}

TEST_F(ConfigurationTest, HeaderBytes) {
  // The s suffix keeps the final zero byte, which a plain C string would lose. 14 signature bytes,
  // byte 26 and the two-byte kind, low byte first, make 17.
  EXPECT_EQ(settingsHeader(kKindEnvelope), "Tallowbrindle \x1a\x04\x00"s);
  EXPECT_EQ(settingsHeader(kKindConfiguration).size(), kSettingsHeaderSize);
}

TEST_F(ConfigurationTest, FirstRunDefaultsWrittenByteForByte) {
  readConfiguration();  // no file: the defaults stay
  EXPECT_EQ(config.firstRun, 0);
  config.firstRun = 1;  // the introduction was shown
  writeConfiguration();
  EXPECT_TRUE(shown.empty());
  std::string bytes = fileBytes(cnf());
  ASSERT_EQ(bytes.size(), 420u);
  EXPECT_EQ(bytes, defaultFile());
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"VLR.CNF"});
}

TEST_F(ConfigurationTest, MonochromeSetAtOffset17) {
  selectColourSet(true);
  writeConfiguration();
  std::string bytes = fileBytes(cnf());
  // Written out as numbers instead of being taken from kMonochromeSet, so a wrong entry in that
  // table cannot confirm itself. Slot 14 is at 17 + 28 = 45, right before the printer port at 47.
  const int mono[] = {0x07, 0x0F, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x0F,
                      0x70, 0x70, 0x7F, 0x70, 0x07, 0x07, 0x0F};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(getI16(bytes, 17 + 2 * k), mono[k]) << "slot " << k;
}

TEST_F(ConfigurationTest, EveryFieldSurvivesWriteAndRead) {
  // Values above 0xFF that differ from slot to slot show both a lost high byte and two slots
  // exchanged.
  for (int k = 0; k < kColourSlots; ++k) config.colours[k] = static_cast<int16_t>(0x100 + k);
  config.printerPort = 3;
  config.displaySpeed = 5;
  config.option = -1;
  config.sound = 0;
  config.tabWidth = 8;
  config.mouse = 0;
  config.firstRun = 1;
  config.reserved1 = 7;
  config.reserved2 = -7;
  config.printerFile = "EPSONLQ.PRD";
  config.dateFormat = "DD.MM.YYYY";
  config.macros[0] = std::string(30, 'M');                 // exactly 30 survives
  config.macros[1] = "trailing   ";                        // blanks are lost
  // Leading blanks are kept, unlike trailing ones, and a byte above 0x7F must come back unchanged.
  config.macros[9] = "  lead\xC4";
  Configuration written = config;
  writeConfiguration();
  std::string bytes = fileBytes(cnf());
  EXPECT_EQ(getI16(bytes, 47), 3);
  // The name has 11 characters, so one blank fills its field of 12.
  EXPECT_EQ(bytes.substr(65, 12), "EPSONLQ.PRD ");
  EXPECT_EQ(bytes.substr(77, 25), padField("DD.MM.YYYY", 25));
  // Macro n starts at 120 + 30 * n: macro 1 at 150, and macro 9 at 390, ending exactly at byte
  // 420.
  EXPECT_EQ(bytes.substr(120, 30), std::string(30, 'M'));
  EXPECT_EQ(bytes.substr(150, 30), padField("trailing", 30));

  // Back to the defaults first, so that the values checked below can only have come from the file.
  resetConfiguration();
  readConfiguration();
  for (int k = 0; k < kColourSlots; ++k) EXPECT_EQ(config.colours[k], written.colours[k]);
  EXPECT_EQ(config.printerPort, 3);
  EXPECT_EQ(config.displaySpeed, 5);
  EXPECT_EQ(config.option, -1);
  EXPECT_EQ(config.sound, 0);
  EXPECT_EQ(config.tabWidth, 8);
  EXPECT_EQ(config.mouse, 0);
  EXPECT_EQ(config.firstRun, 1);
  EXPECT_EQ(config.reserved1, 7);
  EXPECT_EQ(config.reserved2, -7);
  EXPECT_EQ(config.printerFile, "EPSONLQ.PRD");
  EXPECT_EQ(config.dateFormat, "DD.MM.YYYY");
  EXPECT_EQ(config.macros[0], std::string(30, 'M'));
  EXPECT_EQ(config.macros[1], "trailing");
  EXPECT_EQ(config.macros[2], "");
  EXPECT_EQ(config.macros[9], "  lead\xC4");
}

TEST_F(ConfigurationTest, UnusableFilesLeaveTheDefaults) {
  std::string good = defaultFile();
  putI16(good, 47, 2);  // printer port 2: shows whether the file was taken
  putI16(good, 59, 1);
  struct Case {
    const char* what;
    std::string bytes;
    bool taken;
  };
  std::string envelope = good;
  // The kind is the two bytes at offset 15, after the 14 signature bytes and byte 26; the rest of
  // the image stays valid.
  putI16(envelope, 15, kKindEnvelope);
  std::string badSignature = good;
  badSignature[0] = 't';
  std::string noMark = good;
  noMark[14] = ' ';
  const Case cases[] = {
      {"good file", good, true},
      {"longer file", good + "more", true},
      {"an .ENV file under the name VLR.CNF", envelope, false},
      {"wrong signature", badSignature, false},
      {"no byte 26", noMark, false},
      {"one byte short of 420", good.substr(0, 419), false},
      {"header only", good.substr(0, 17), false},
      {"cut header", good.substr(0, 10), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(writeWholeFile(cnf(), c.bytes), kOk);
    // Without this a port of 2 taken from one case would still be there in the next and hide a
    // refusal.
    resetConfiguration();
    readConfiguration();
    EXPECT_EQ(config.printerPort, c.taken ? 2 : 1) << c.what;
    EXPECT_EQ(config.firstRun, c.taken ? 1 : 0) << c.what;
    EXPECT_EQ(config.colours[0], 0x1F) << c.what;
    // The same bytes given straight to the parser must lead to the same verdict as the way through
    // the file.
    Configuration parsed;
    EXPECT_EQ(parseConfigurationImage(c.bytes, parsed), c.taken) << c.what;
  }
  EXPECT_TRUE(shown.empty());  // reading VLR.CNF never shows a message
}

TEST_F(ConfigurationTest, OpenSettingsFileChecksKindAndReportsErrors) {
  std::string envelope = settingsHeader(kKindEnvelope) + "envelope settings";
  ASSERT_EQ(writeWholeFile(dir + "home.env", envelope), kOk);
  // Mode 1 reports a failure through showError and mode 2 only returns it. A file of another kind
  // gives kErrPastEnd, so callers can tell it from a missing one.
  struct Case {
    const char* what;
    std::string name;
    int16_t kind;
    int mode;
    int result;
  };
  const Case cases[] = {
      {"right kind, found without regard to case", dir + "HOME.ENV", kKindEnvelope, 1, kOk},
      {"other kind, silent", dir + "home.env", kKindReport, 2, kErrPastEnd},
      {"other kind, shown", dir + "home.env", kKindConfiguration, 1, kErrPastEnd},
      {"missing, silent", dir + "none.env", kKindEnvelope, 2, kErrFileNotFound},
      {"missing, shown", dir + "none.env", kKindEnvelope, 1, kErrFileNotFound},
  };
  for (const auto& c : cases) {
    shown.clear();
    DosFile file;
    EXPECT_EQ(openSettingsFile(file, c.name, c.mode, c.kind), c.result) << c.what;
    EXPECT_EQ(file.isOpen(), c.result == kOk) << c.what;
    if (c.mode == 1 && c.result != kOk)
      EXPECT_EQ(shown, (std::vector<Shown>{{c.result, 0}})) << c.what;
    else
      EXPECT_TRUE(shown.empty()) << c.what;
    if (c.result == kOk) {
      std::string rest;
      // Opening has already consumed the header, so the first read starts at byte 17. The text
      // happens to be 17 characters long too.
      EXPECT_EQ(readString(file, rest, 17), kOk);
      EXPECT_EQ(rest, "envelope settings");
    }
    // Runs after the failed opens as well, so closing must accept a file that is not open.
    closeSettingsFile(file);
  }
}

TEST_F(ConfigurationTest, WriteModeReplacesOnlyWhenComplete) {
  ASSERT_EQ(writeWholeFile(dir + "old.rpt", "previous contents"), kOk);
  DosFile file;
  // Mode 0 opens for writing. The new contents stay apart from old.rpt until closeSettingsFile;
  // abandonSettingsFile drops them.
  ASSERT_EQ(openSettingsFile(file, dir + "OLD.RPT", 0, kKindReport), kOk);
  ASSERT_EQ(writeString(file, "new"), kOk);
  EXPECT_EQ(fileBytes(dir + "old.rpt"), "previous contents");  // not yet replaced
  abandonSettingsFile(file);
  EXPECT_EQ(fileBytes(dir + "old.rpt"), "previous contents");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"old.rpt"});

  ASSERT_EQ(openSettingsFile(file, dir + "OLD.RPT", 0, kKindReport), kOk);
  ASSERT_EQ(writeString(file, "new"), kOk);
  EXPECT_EQ(closeSettingsFile(file), kOk);
  // The test wrote only "new", so the header comes from opening in mode 0. The existing lower-case
  // name is kept although OLD.RPT was asked for.
  EXPECT_EQ(fileBytes(dir + "old.rpt"), settingsHeader(kKindReport) + "new");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"old.rpt"});
}

TEST_F(ConfigurationTest, FailedWriteKeepsThePreviousFile) {
  ASSERT_EQ(writeWholeFile(cnf(), defaultFile()), kOk);
  // Empties the buffer before the fork, so the child does not start with a copy of pending test
  // output.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    // A file-size limit in the child makes the write fail part way.
    std::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is well short of the 420 of a full file. The hard limit is lowered too, which an
    // ordinary process cannot undo, hence the child process.
    struct rlimit limit = {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    answers = {1};  // retry once, then cancel
    // Makes the new image differ from the old one, so the comparison in the parent would notice a
    // replacement.
    config.printerPort = 3;
    writeConfiguration();
    bool asked = shown == std::vector<Shown>{{kErrDiskFull, kRetryAsked}, {kErrDiskFull, kRetryAsked}};
    // _exit leaves without running destructors or TearDown, which are the parent's to run. The
    // exit status carries the result, as the parent cannot see the child's shown list.
    _exit(asked ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "expected two retry questions for error 61";
  EXPECT_EQ(fileBytes(cnf()), defaultFile());
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"VLR.CNF"});  // no temporary file left
}

TEST_F(ConfigurationTest, RetryRepeatsTheWholeWrite) {
  // The program directory vanished, and there is no user's directory to
  // write to instead (its place is taken by a file); the user makes the
  // program directory again and retries.
  test::TempDir elsewhere{"vlr-nouser"};
  test::writeFileBytes(elsewhere.file("config"), "a file, not a directory");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_CONFIG_HOME", elsewhere.file("config").c_str(), 1);
  std::filesystem::remove_all(dir);
  // Replaces the hook from SetUp: the directory comes back while the question is open, so the
  // second attempt succeeds and exactly one question is recorded.
  settingsHooks.askRetry = [this](int error) {
    shown.push_back({error, kRetryAsked});
    std::filesystem::create_directory(dir);
    return true;
  };
  writeConfiguration();
  if (xdg)
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(shown, (std::vector<Shown>{{kErrPathNotFound, kRetryAsked}}));
  // The full length shows that the retry began again with the header and did not carry on from
  // where the first attempt stopped.
  EXPECT_EQ(fileBytes(cnf()).size(), 420u);
}

TEST_F(ConfigurationTest, PrinterProgramReadsOnlyTheSettingsBlock) {
  std::string file = defaultFile();
  putI16(file, 47, 2);
  putI16(file, 53, 0);
  // Padded to the 12 bytes it replaces; a shorter text would shift the fields behind it.
  file.replace(65, 12, "LASER.PRD   ");
  file.replace(120, 5, "macro");
  ASSERT_EQ(writeWholeFile(dir + "vlr.cnf", file), kOk);
  // The program directory counts, as for vlr, wherever vlrprint is started.
  test::TempDir elsewhere("vlr-cwd");
  ASSERT_EQ(changeDirectory(elsewhere.path()), kOk);
  readPrinterProgramSettings();
  EXPECT_EQ(config.printerPort, 2);
  EXPECT_EQ(config.sound, 0);
  EXPECT_EQ(config.printerFile, "LASER.PRD");
  // "macro" is in the file at offset 120, yet the field stays empty: this reader leaves the macros
  // alone.
  EXPECT_EQ(config.macros[0], "");

  // The copy still holds port 2 and sound 0, so finding the defaults 1 and -1 proves that the
  // wrong kind made the reader refuse the file.
  std::string envelope = file;
  putI16(envelope, 15, kKindEnvelope);
  ASSERT_EQ(writeWholeFile(dir + "vlr.cnf", envelope), kOk);
  resetConfiguration();
  readPrinterProgramSettings();
  EXPECT_EQ(config.printerPort, 1);
  EXPECT_EQ(config.sound, -1);
  EXPECT_EQ(config.mouse, -1);
}

}  // namespace
}  // namespace vlr
