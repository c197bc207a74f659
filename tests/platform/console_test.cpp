/*
 * Checks the console layer without a terminal: Alt key codes are converted both ways, services are
 * called with no console set, and the clock and command shell follow environment variables. The
 * tick and bell counters belong to the whole process, so the tests compare them with a value read
 * beforehand. Variables set here are removed or put back at the end of their test, because later
 * tests run in the same environment.
 */
#include "platform/console.h"
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vlr {
namespace {

TEST(AltKeys, LettersUseTheirBiosScanCodes) {
  const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const int scans[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (int i = 0; i < 26; ++i) {
    char c = letters[i];
    EXPECT_EQ(key::altLetter(c), -scans[i]) << c;
    EXPECT_EQ(key::altLetter(static_cast<char>(c + 32)), -scans[i]) << c;
    EXPECT_EQ(key::letterOfAlt(-scans[i]), c);
  }
  EXPECT_EQ(key::altLetter('1'), 0);
  EXPECT_EQ(key::letterOfAlt(key::kUp), 0);
  EXPECT_EQ(key::letterOfAlt(-26), 0);  // a scan code between the letter rows
}

TEST(AltKeys, Digits) {
  // Zero comes after nine, as on the keyboard: 1 gives -120, 9 gives -128 and 0 gives -129.
  EXPECT_EQ(key::altDigit(0), -129);
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(key::altDigit(d), -119 - d);
  EXPECT_EQ(key::altDigit(10), 0);
}

TEST(NoConsole, EveryServiceIsSafe) {
  setConsoleForTest(nullptr);
  EXPECT_FALSE(consoleIsOpen());
  EXPECT_FALSE(biosKeyWaiting());
  EXPECT_EQ(biosPeekKey(), 0);
  uint32_t t0 = platformTicks();
  EXPECT_EQ(biosReadKey(), 0);
  EXPECT_EQ(platformTicks(), t0 + 1);  // an idle read lasts a tick
  platformDelay(5);
  EXPECT_EQ(platformTicks(), t0 + 6);
  platformDelay(-3);
  EXPECT_EQ(platformTicks(), t0 + 6);
  presentScreen();
  int bells = bellsRung();
  ringBell();
  EXPECT_EQ(bellsRung(), bells + 1);
  biosFlushKeyboard();
  EXPECT_FALSE(mouseDriverReset());
  EXPECT_FALSE(mouseDriverPoll().present);
  consoleClose();
}

TEST(LocalNow, FixedByTheEnvironment) {
  ::setenv("VLR_NOW", "2024-02-29T23:59:58", 1);
  std::tm t = localNow();
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 1);
  EXPECT_EQ(t.tm_mday, 29);
  EXPECT_EQ(t.tm_hour, 23);
  EXPECT_EQ(t.tm_min, 59);
  EXPECT_EQ(t.tm_sec, 58);
  EXPECT_EQ(t.tm_wday, 4);  // a Thursday
  // Days count from 0: 31 in January plus the 28 before this one make 59.
  EXPECT_EQ(t.tm_yday, 59);
  // A malformed value is ignored: the real clock is used.
  ::setenv("VLR_NOW", "2024-13-01T00:00:00", 1);
  // Month 13 would show up as tm_mon 12 if the value were accepted.
  std::tm real = localNow();
  EXPECT_GE(real.tm_year, 124);
  EXPECT_NE(real.tm_mon, 12);
  ::unsetenv("VLR_NOW");
}

TEST(CommandShell, RunsComspecThenShell) {
  setConsoleForTest(nullptr);
  const char* oldShell = std::getenv("SHELL");
  // The text is copied because setenv may invalidate the pointer from getenv.
  std::string saved = oldShell ? oldShell : "";
  ::setenv("COMSPEC", "/bin/false", 1);
  ::setenv("SHELL", "/bin/true", 1);
  // The shell's own exit status is not a failure: "false" ran.
  EXPECT_EQ(runCommandShell(), kOk);
  ::unsetenv("COMSPEC");
  EXPECT_EQ(runCommandShell(), kOk);
  // A program that cannot be started is.
  ::setenv("COMSPEC", "/nonexistent/command", 1);
  EXPECT_EQ(runCommandShell(), kErrFileNotFound);
  ::setenv("COMSPEC", "/etc/passwd", 1);
  // This file exists but is not executable, which gives a different error from a missing one.
  EXPECT_EQ(runCommandShell(), kErrAccessDenied);
  ::unsetenv("COMSPEC");
  if (oldShell)
    ::setenv("SHELL", saved.c_str(), 1);
  else
    ::unsetenv("SHELL");
}

}  // namespace
}  // namespace vlr
