/*
 * Turns a request to end into a flag that normal code acts on later. A handler calls
 * deferEndRequest, which records the signal and starts an alarm; endIfRequested later runs the
 * hook, closes the console and raises the recorded signal. Handlers touch only the flags and the
 * restore pointer, never the hook itself.
 */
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

// The grace time ran out: the program never came by a key check.
void onGraceOver(int) {
  if (gRestore) gRestore();
  endBySignal(gPending != 0 ? static_cast<int>(gPending) : SIGTERM);
}

void onEndRequest(int sig) {
  if (deferEndRequest(sig)) return;
  endBySignal(sig);
}

}  // namespace

void endBySignal(int sig) {
  // The default goes in before unblocking, or a pending copy would reach the old handler. Should
  // raise return, the exit status still names the signal: 143 for SIGTERM (15).
  setDefault(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

void setTerminationHook(std::function<std::string()> hook) {
  // Disarmed during the swap, so a signal arriving halfway is not deferred to a half-assigned
  // hook.
  gArmed = 0;
  gHook = std::move(hook);
  gArmed = gHook ? 1 : 0;
}

bool deferEndRequest(int sig) {
  // With a hook set, a first SIGTERM passes; a second finds gPending set, gets false, and its
  // handler ends the process.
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
  // A signal already waiting is kept; no alarm starts here.
  if (gPending == 0) gPending = SIGHUP;
}

void setSignalRestore(void (*restore)()) { gRestore = restore; }

void catchUnlessIgnored(int sig, void (*handler)(int)) {
  struct sigaction old;
  if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_NODEFER;
  ::sigaction(sig, &sa, nullptr);
}

void installEndRequestHandlers() {
  for (int sig : {SIGTERM, SIGHUP}) catchUnlessIgnored(sig, onEndRequest);
}

bool endRequested() { return gPending != 0; }

void endIfRequested() {
  // The hook's own key checks, if it makes any, let it finish.
  static bool inHook = false;
  if (gPending == 0 || inHook) return;
  // Never reset, since endBySignal does not return.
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
  endBySignal(sig);
}

}  // namespace vlr
