// Requests to end from outside (SIGTERM, SIGHUP) while a termination hook is
// set: they wait for the next key check, where the hook runs and says its
// line, and the program then ends by that signal; a second request, or no
// key check within the grace time, ends it at once; without a hook, and for
// SIGINT, nothing waits. Each case runs in a child process of its own.
#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

namespace vlr {
namespace {

void armed() {
  installEndRequestHandlers();
  setTerminationHook([] { return std::string("hook ran\n"); });
}

TEST(TerminationDeathTest, ARequestWaitsForTheNextKeyCheck) {
  EXPECT_EXIT(
      {
        armed();
        ::raise(SIGTERM);
        std::fprintf(stderr, "still running; ");
        if (!endRequested()) std::exit(2);
        biosKeyWaiting();  // a key check
        std::exit(3);      // never reached
      },
      ::testing::KilledBySignal(SIGTERM), "still running; hook ran");
  EXPECT_EXIT(
      {
        armed();
        ::raise(SIGHUP);
        platformDelay(1);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGHUP), "hook ran");
}

TEST(TerminationDeathTest, ASecondRequestOrSigintEndsAtOnce) {
  EXPECT_EXIT(
      {
        armed();
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "^$");
  EXPECT_EXIT(
      {
        installEndRequestHandlers();  // no hook: nothing to wait for
        ::raise(SIGTERM);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "^$");
  EXPECT_EXIT(
      {
        armed();
        ::raise(SIGINT);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGINT), "^$");
}

TEST(TerminationDeathTest, NoKeyCheckWithinTheGraceTimeEndsIt) {
  EXPECT_EXIT(
      {
        armed();
        ::raise(SIGTERM);
        ::sleep(kEndGraceSeconds + 5);  // busy elsewhere
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "^$");
}

}  // namespace
}  // namespace vlr
