#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vlr {

namespace {

// The kernel's own form of sigaction (as rt_sigaction takes it).
struct KernelSigaction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  unsigned long mask;
};

}  // namespace

// fork and exec rather than posix_spawn: glibc's posix_spawn hands its own
// internal signals to the child as ignored, and an ignored signal survives
// the exec. Between fork and exec only async-signal-safe calls are made.
int spawnChild(pid_t& pid, const char* path, const char* const argv[], ChildSetup setup) {
  int report[2];  // the child's errno when the exec fails; closed by a good exec
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  pid = ::fork();
  if (pid < 0) {
    int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return err;
  }
  if (pid == 0) {
    ::close(report[0]);
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
      if (::sigaction(sig, &dfl, nullptr) == 0 || errno != EINVAL) continue;
      // glibc keeps two signals of its own from sigaction; a program that
      // started us through posix_spawn (make does) passed them on ignored.
      // KILL and STOP refuse this too, which is fine.
      KernelSigaction kdfl = {SIG_DFL, 0, nullptr, 0};
      ::syscall(SYS_rt_sigaction, sig, &kdfl, nullptr, sizeof kdfl.mask);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int targets[3] = {0, 1, 2};
    const int sources[3] = {setup.in, setup.out, setup.err};
    if (setup.ownProcessGroup) ::setpgid(0, 0);
    for (int i = 0; i < 3; ++i) {
      if (sources[i] < 0) continue;
      // dup2 onto itself would keep the close-on-exec flag.
      const bool placed = sources[i] == targets[i] ? ::fcntl(targets[i], F_SETFD, 0) == 0
                                                   : ::dup2(sources[i], targets[i]) >= 0;
      if (!placed) {
        int err = errno;
        ssize_t ignored = ::write(report[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
      }
    }
    ::execv(path, const_cast<char* const*>(argv));
    int err = errno;
    ssize_t ignored = ::write(report[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  if (setup.ownProcessGroup) ::setpgid(pid, pid);  // either side may come first
  int childErr = 0;
  ssize_t n;
  while ((n = ::read(report[0], &childErr, sizeof childErr)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof childErr)) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return childErr;
  }
  return 0;
}

std::string findOnPath(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return name;
  const char* env = std::getenv("PATH");
  const std::string path = env ? env : "/bin:/usr/bin";
  size_t start = 0;
  for (;;) {
    const size_t end = path.find(':', start);
    // An empty entry is the current directory.
    std::string file = start == end || start == path.size() ? std::string(".") : path.substr(start, end - start);
    file += '/';
    file += name;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) return file;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

}  // namespace vlr
