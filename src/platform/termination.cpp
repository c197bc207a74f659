#include "platform/termination.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/console.h"

namespace vlr {

namespace {

std::function<std::string()> gHook;
volatile sig_atomic_t gArmed = 0;    // a hook is set
volatile sig_atomic_t gPending = 0;  // the signal that waits, 0 none
void (*gRestore)() = nullptr;

void setDefault(int sig) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

// Ends the process by sig now, its default action put back and unblocked.
[[noreturn]] void dieBy(int sig) {
  setDefault(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

// The grace time ran out: the program never came by a key check.
void onGraceOver(int) {
  if (gRestore) gRestore();
  dieBy(gPending != 0 ? static_cast<int>(gPending) : SIGTERM);
}

void onEndRequest(int sig) {
  if (deferEndRequest(sig)) return;
  dieBy(sig);
}

}  // namespace

void setTerminationHook(std::function<std::string()> hook) {
  gArmed = 0;
  gHook = std::move(hook);
  gArmed = gHook ? 1 : 0;
}

bool deferEndRequest(int sig) {
  if ((sig != SIGTERM && sig != SIGHUP) || gArmed == 0 || gPending != 0) return false;
  gPending = sig;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onGraceOver;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGALRM, &sa, nullptr);
  ::alarm(kEndGraceSeconds);
  return true;
}

void requestEndForLostTerminal() {
  if (gPending == 0) gPending = SIGHUP;
}

void setSignalRestore(void (*restore)()) { gRestore = restore; }

void installEndRequestHandlers() {
  for (int sig : {SIGTERM, SIGHUP}) {
    struct sigaction old;
    // A request ignored by whoever started the program (nohup) stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onEndRequest;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_NODEFER;
    ::sigaction(sig, &sa, nullptr);
  }
}

bool endRequested() { return gPending != 0; }

void endIfRequested() {
  // The hook's own key checks, if it makes any, let it finish.
  static bool inHook = false;
  if (gPending == 0 || inHook) return;
  inHook = true;
  const int sig = gPending;
  gArmed = 0;
  std::function<std::string()> hook = std::move(gHook);
  gHook = nullptr;
  const std::string said = hook ? hook() : std::string();
  consoleClose();
  if (!said.empty()) {
    ssize_t ignored = ::write(2, said.data(), said.size());
    (void)ignored;
  }
  dieBy(sig);
}

}  // namespace vlr
