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
#include "platform/printer_port.h"

namespace vlr {
namespace {

const char* const kDefaults = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";

// The shell execs grep, so grep's own status is the shell's start state
// (the shell itself blocks signals for a moment whenever it forks).
std::string recordSignals(const std::string& file) {
  return "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > '" + file + "'";
}

TEST(ChildProcesses, StartWithDefaultSignalsAndNothingBlocked) {
  const std::string dir = test::makeTempDir("child") + "/";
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

  const char* oldPort = std::getenv("VLR_LPT2");
  const std::string savedPort = oldPort ? oldPort : "";
  setenv("VLR_LPT2", ("|" + recordSignals(dir + "printer.txt")).c_str(), 1);
  resetPrinterPorts();
  printerSendChar(2, 'x');
  endPrintJob();
  if (oldPort)
    setenv("VLR_LPT2", savedPort.c_str(), 1);
  else
    unsetenv("VLR_LPT2");

  const std::string shell = dir + "shell.sh";
  test::writeFileBytes(shell, "#!/bin/sh\n" + recordSignals(dir + "shell.txt") + "\n");
  chmod(shell.c_str(), 0755);
  const char* oldComspec = std::getenv("COMSPEC");
  const std::string savedComspec = oldComspec ? oldComspec : "";
  setenv("COMSPEC", shell.c_str(), 1);
  EXPECT_EQ(runCommandShell(), 0);
  if (oldComspec)
    setenv("COMSPEC", savedComspec.c_str(), 1);
  else
    unsetenv("COMSPEC");

  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigaction(SIGXFSZ, &oldSize, nullptr);
  sigaction(SIGUSR1, &oldUsr1, nullptr);

  EXPECT_EQ(test::readFileText(dir + "printer.txt"), kDefaults);
  EXPECT_EQ(test::readFileText(dir + "shell.txt"), kDefaults);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace vlr
