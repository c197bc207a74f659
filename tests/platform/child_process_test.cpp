// The programs vlr starts - a printer command, the command processor - get
// the default handling of every signal and an empty signal mask, whatever
// vlr ignores or blocks for itself.
#include "platform/console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "../support/headless.h"
#include "platform/child_process.h"
#include "platform/printer_port.h"
#include "platform/resident.h"

namespace vlr {
namespace {

const char* const kDefaults = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";

// The shell execs grep, so grep's own status is the shell's start state
// (the shell itself blocks signals for a moment whenever it forks).
std::string recordSignals(const std::string& file) {
  return "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > '" + file + "'";
}

TEST(ChildProcesses, StartWithDefaultSignalsAndNothingBlocked) {
  test::TempDir dir;
  // What this program does to its own signals.
  struct sigaction ignore = {}, oldPipe = {}, oldSize = {}, oldUsr1 = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &oldPipe);
  sigaction(SIGXFSZ, &ignore, &oldSize);
  sigaction(SIGUSR1, &ignore, &oldUsr1);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigprocmask(SIG_BLOCK, &blocked, &oldMask);

  {
    test::ScopedEnv port("VLR_LPT2", ("|" + recordSignals(dir.file("printer.txt"))).c_str());
    resetPrinterPorts();
    printerSendChar(2, 'x');
    endPrintJob();
  }

  const std::string shell = dir.file("shell.sh");
  test::writeFileBytes(shell, "#!/bin/sh\n" + recordSignals(dir.file("shell.txt")) + "\n");
  chmod(shell.c_str(), 0755);
  {
    test::ScopedEnv commandShell("COMSPEC", shell.c_str());
    EXPECT_EQ(runCommandShell(), 0);
  }

  // The tmux commands of the resident manual.
  std::string captured;
  EXPECT_EQ(runCapture({"sh", "-c", "exec grep -E '^Sig(Blk|Ign)' /proc/self/status"}, captured), 0);

  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigaction(SIGXFSZ, &oldSize, nullptr);
  sigaction(SIGUSR1, &oldUsr1, nullptr);

  EXPECT_EQ(test::readFileText(dir.file("printer.txt")), kDefaults);
  EXPECT_EQ(test::readFileText(dir.file("shell.txt")), kDefaults);
  EXPECT_EQ(captured, kDefaults);
}

TEST(ChildProcesses, CommandsAreFoundAsAShellFindsThem) {
  test::TempDir dir;
  const std::string tool = dir.file("tool");
  test::writeFileBytes(tool, "#!/bin/sh\necho found\n");
  chmod(tool.c_str(), 0755);
  test::writeFileBytes(dir.file("plain"), "not executable\n");
  test::ScopedEnv path("PATH", ("/nonexistent::" + dir.path()).c_str());
  EXPECT_EQ(findOnPath("tool"), tool);
  EXPECT_EQ(findOnPath("plain"), "") << "a file that cannot be run is not the command";
  EXPECT_EQ(findOnPath("no-such-tool"), "");
  EXPECT_EQ(findOnPath("./relative/x"), "./relative/x");
  std::string out;
  EXPECT_EQ(runCapture({"tool"}, out), 0);
  EXPECT_EQ(out, "found\n");
  EXPECT_EQ(runCapture({"no-such-tool"}, out), -1);
  {
    test::ScopedEnv none("PATH", nullptr);
    EXPECT_EQ(findOnPath("sh"), "/bin/sh") << "the system's default path";
  }
}

}  // namespace
}  // namespace vlr
