/*
 * Checks the console that takes its input from a script of keys, mouse actions, waits and dump
 * requests and writes screens as text to a file. The script moves on as the program asks for
 * input, so the kind and order of those calls decide when a click, a wait or a dump takes effect.
 * The first tests install such a console directly, while ConsoleOpenTest selects it through
 * environment variables and consoleOpen. Time is a tick count that polling and delays move
 * forward.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "../support/headless.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "screen/screen_services.h"

namespace vlr {
namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  void TearDown() override { test::stopHeadless(); }
  // Reads the file afresh on each call, so a test can tell whether a dump has been written yet.
  // attrs must match how the console was started.
  std::vector<test::Dump> dumps(bool attrs = false) {
    return test::parseDumps(test::readFileText(dumpPath_), attrs);
  }
  // Reads keys until one arrives; fails after a generous number of polls.
  int nextKey() {
    // getKey gives 0 while a wait or a mouse action is at the head of the script, so one call may
    // not be enough. The limit turns a key that never comes into a failure instead of a hang.
    for (int i = 0; i < 1000; ++i)
      if (int k = getKey()) return k;
    ADD_FAILURE() << "no key arrived";
    return 0;
  }
  // Must stay ahead of dir_ and dumpPath_, because members are initialised in order of declaration
  // and both are made from it.
  test::TempDir scratch_{"headless"};
  std::string dir_ = scratch_.path(), dumpPath_ = scratch_.file("screen.txt");
};

TEST_F(HeadlessTest, ScreenDumpShowsWhatThePrecedingKeysDid) {
  // startHeadless returns an error text, which is empty on success.
  ASSERT_EQ(test::startHeadless("ab<Screen>c", dumpPath_), "");
  EXPECT_EQ(nextKey(), 'a');
  printAt(1, 1, "A", 7);
  EXPECT_EQ(nextKey(), 'b');
  printAt(1, 2, "B\xC9", 7);  // 0xC9: the double top-left corner
  // Asking for c first takes the dump in front of it, so both the A and the B are already on the
  // screen.
  EXPECT_EQ(nextKey(), 'c');
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].lines.size(), 25u);
  // The dump is UTF-8: the one byte 0xC9 on the screen becomes U+2554. Three cells and 77 blanks
  // make up the 80 columns.
  EXPECT_EQ(d[0].lines[0], "AB\u2554" + std::string(77, ' '));
  EXPECT_EQ(d[0].lines[24], std::string(80, ' '));
}

TEST_F(HeadlessTest, KeysCarryTheAltFlag) {
  ASSERT_EQ(test::startHeadless("<A-x>x"), "");
  EXPECT_EQ(biosReadKey(), key::altLetter('X'));
  // The flag belongs to the key read last, so it has to be asked for before the next read.
  EXPECT_TRUE(biosLastKeyAlt());
  EXPECT_EQ(biosReadKey(), 'x');
  EXPECT_FALSE(biosLastKeyAlt());
}

TEST_F(HeadlessTest, WaitHoldsBackLaterKeysUntilTicksPass) {
  ASSERT_EQ(test::startHeadless("a<Wait 5>b"), "");
  EXPECT_EQ(nextKey(), 'a');
  uint32_t start = tickCount();
  int empty = 0;
  int k = 0;
  while ((k = getKey()) == 0 && empty < 100) ++empty;
  EXPECT_EQ(k, 'b');
  EXPECT_GE(tickCount() - start, 5u);
  // The clock may not jump over the wait: at least five polls come back empty before b arrives.
  EXPECT_GE(empty, 5);
}

TEST_F(HeadlessTest, DelayAdvancesTheVirtualClockAtOnce) {
  ASSERT_EQ(test::startHeadless("a<Wait 10>b"), "");
  EXPECT_EQ(nextKey(), 'a');
  EXPECT_FALSE(keyWaiting());  // the wait has started
  uint32_t start = tickCount();
  // The delay uses up the whole wait of 10 ticks, so the very next read gets b with no empty poll
  // between.
  delayTicks(10);
  EXPECT_EQ(tickCount() - start, 10u);
  EXPECT_EQ(getKey(), 'b');
}

TEST_F(HeadlessTest, PeeksSeeTheKeyWithoutTakingIt) {
  ASSERT_EQ(test::startHeadless("q"), "");
  EXPECT_TRUE(keyWaiting());
  // Neither the check nor the peek uses the key up, so getKey still finds q.
  EXPECT_EQ(peekKey(), 'q');
  EXPECT_EQ(getKey(), 'q');
  EXPECT_FALSE(keyWaiting());
  EXPECT_EQ(peekKey(), 0);
}

TEST_F(HeadlessTest, ClickIsPressThenReleaseOnTheNextPoll) {
  ASSERT_EQ(test::startHeadless("<Click 5 10><Press 2 3><Release 2 4>x"), "");
  ASSERT_TRUE(mouseInit());
  EXPECT_EQ(getKey(), 0);  // the head is a mouse action: no key yet
  // buttons is the present state, 1 for left and 2 for right, while clicked reports a new left
  // press and is 0 again at the release.
  int buttons, clicked, col, row;
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 10);
  EXPECT_EQ(video.mouseRow, 5);
  EXPECT_EQ(video.mouseCol, 10);
  // The release of a <Click> takes a poll of its own, so <Press> is not seen before the third
  // poll.
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(clicked, 0);
  mousePoll(buttons, clicked, col, row);  // Press
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 3);
  mousePoll(buttons, clicked, col, row);  // Release, moved one cell
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(col, 4);
  EXPECT_EQ(nextKey(), 'x');
}

TEST_F(HeadlessTest, RightClickIsRightDownThenUp) {
  ASSERT_EQ(test::startHeadless("<RClick 7 7>"), "");
  ASSERT_TRUE(mouseInit());
  int buttons, clicked, col, row;
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(buttons, 2);
  // clicked leaves out the right button, so a caller has to look for a right click in buttons.
  EXPECT_EQ(clicked, 0);
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(buttons, 0);
}

TEST_F(HeadlessTest, MouseActionIsAppliedWhenTheProgramNeverPolls) {
  ASSERT_EQ(test::startHeadless("<Click 5 10>x"), "");
  ASSERT_TRUE(mouseInit());
  // nextKey asks for keys and not for the mouse, yet the click in front must not hold x back for
  // good.
  EXPECT_EQ(nextKey(), 'x');
}

TEST_F(HeadlessTest, ScreenWaitsForTheProgramToWaitForInput) {
  ASSERT_EQ(test::startHeadless("<Screen><Click 1 1>x", dumpPath_), "");
  ASSERT_TRUE(mouseInit());
  printAt(3, 1, "menu", 7);
  // Work still going on (a peek, a mouse poll) does not take the dump.
  EXPECT_FALSE(keyWaiting());
  int buttons, clicked, col, row;
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(dumps().empty());
  // A read that finds nothing waiting does; the click follows it.
  EXPECT_EQ(getKey(), 0);
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].lines[2].substr(0, 4), "menu");
  // The click was held behind the dump, so this is the first poll that can see it.
  mousePoll(buttons, clicked, col, row);
  EXPECT_EQ(clicked, 1);
}

// Long work that only checks the keyboard (a preview's pause check before
// every line) takes a <Screen> after its patience, so the key behind it
// arrives as typed-ahead keys would; short work never meets it.
TEST_F(HeadlessTest, ScreenHeldByLongWorkIsTakenAfterItsPatience) {
  ASSERT_EQ(test::startHeadless("<Screen>x", dumpPath_), "");
  // Counts the checks for which <Screen> holds out. The upper bound ends the loop should the key
  // never come.
  int checks = 0;
  while (!keyWaiting() && checks < 1000000) ++checks;
  EXPECT_GE(checks, 1000);
  EXPECT_LT(checks, 1000000);
  EXPECT_EQ(dumps().size(), 1u);
  EXPECT_EQ(getKey(), 'x');
}

TEST_F(HeadlessTest, AttributeLinesFollowEachTextLine) {
  ASSERT_EQ(test::startHeadless("<Screen>x", dumpPath_, true), "");
  printAt(2, 1, "hi", 0x1F);
  EXPECT_EQ(nextKey(), 'x');
  auto d = dumps(true);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].lines.size(), 25u);
  ASSERT_EQ(d[0].attrs.size(), 25u);
  EXPECT_EQ(d[0].lines[1].substr(0, 2), "hi");
  // Each cell takes two hex digits: h and i have 1F, the untouched third cell 07, and 80 cells
  // make 160 digits.
  EXPECT_EQ(d[0].attrs[1].substr(0, 6), "1F1F07");
  EXPECT_EQ(d[0].attrs[1].size(), 160u);
}

TEST_F(HeadlessTest, PeeksNeverEndTheProgramOnAUsedUpScript) {
  std::string error;
  // The last argument lets a used-up script end the program, as getKey does in the next test. A
  // check or a peek must not do so, or the test run would stop here.
  setConsoleForTest(makeHeadlessConsole("", "", false, error, true));
  EXPECT_FALSE(keyWaiting());
  EXPECT_EQ(peekKey(), 0);
}

// The program's end when the script runs out: a final dump, exit status 3.
TEST_F(HeadlessTest, UsedUpScriptEndsTheProgramWithStatusThree) {
  // The console ends the whole process, so the script runs out in a child. The parent then judges
  // by the exit status and the dump file.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    resetVideo();
    resetScreenState();
    std::string error;
    setConsoleForTest(makeHeadlessConsole("ab", dumpPath_, false, error, true));
    // The a goes to column 1 and the b to column 2. The third getKey finds the script used up and
    // ends the child, so the count is just a stop.
    for (int i = 0; i < 1000; ++i) {
      int k = getKey();
      if (k) printAt(1, static_cast<int>(k - 'a') + 1, std::string(1, static_cast<char>(k)), 7);
    }
    ::_exit(0);  // not reached when the console ends the program
  }
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 3);
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].lines[0].substr(0, 3), "ab ");
}

class ConsoleOpenTest : public HeadlessTest {
 protected:
  // Environment variables belong to the process, so if they stayed set, a later consoleOpen would
  // still find this script.
  void TearDown() override {
    consoleClose();
    ::unsetenv("VLR_KEYS");
    ::unsetenv("VLR_SCREEN");
    HeadlessTest::TearDown();
  }
  void useScript(const std::string& text) {
    std::string path = dir_ + "/keys.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // consoleOpen reads it.
    std::ofstream(path) << text;
    ::setenv("VLR_KEYS", path.c_str(), 1);
    ::setenv("VLR_SCREEN", dumpPath_.c_str(), 1);
  }
};

TEST_F(ConsoleOpenTest, KeyScriptSelectsTheHeadlessConsole) {
  useScript("z");
  ASSERT_EQ(consoleOpen(), 0);
  EXPECT_TRUE(consoleIsHeadless());
  resetVideo();
  EXPECT_EQ(nextKey(), 'z');
  // Printed after the last key and into the last cell of the screen, so the dump made on closing
  // is the one that shows it.
  printAt(25, 80, "!", 7);
  consoleClose();  // the final dump
  EXPECT_FALSE(consoleIsOpen());
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].lines[24].back(), '!');
}

TEST_F(ConsoleOpenTest, BadScriptIsRefusedWithStatusTwo) {
  useScript("ok<Bogus>");
  testing::internal::CaptureStderr();
  EXPECT_EQ(consoleOpen(), 2);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"<Bogus>\""), std::string::npos) << said;
  // Offsets count from 0: the o and the k take 0 and 1.
  EXPECT_NE(said.find("offset 2"), std::string::npos) << said;
  EXPECT_FALSE(consoleIsOpen());
}

TEST_F(ConsoleOpenTest, MissingScriptIsStatusOne) {
  ::setenv("VLR_KEYS", (dir_ + "/none.txt").c_str(), 1);
  testing::internal::CaptureStderr();
  // The directory exists but none.txt was not written. A script that cannot be read has its own
  // status, apart from the 2 for a faulty one.
  EXPECT_EQ(consoleOpen(), 1);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("none.txt"), std::string::npos) << said;
  EXPECT_EQ(said.back(), '\n');
}

}  // namespace
}  // namespace vlr
