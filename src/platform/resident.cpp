/*
 * Installs and removes a tmux pop-up key by running the tmux client as a child process.
 * installPopupKey binds the key, reads the binding back as tmux prints it and stores that text in
 * a server option; removePopupKey unbinds only while the two texts still agree. The state thus
 * lives in the tmux server, so a later run of the program can remove what an earlier one
 * installed.
 */
#include "platform/resident.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/child_process.h"
#include "platform/dos_file.h"

namespace vlr {

namespace {

// tmux requires the "@" at the start of user option names. Key C-M-m gives "@vlr-tsr-C-M-m", so
// each key has its own record.
std::string recordOption(std::string_view key) { return "@vlr-tsr-" + std::string(key); }

std::string trimmedLines(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// A tmux command in this session's server (the client finds it from TMUX).
int tmux(std::vector<std::string> args, std::string& output) {
  args.insert(args.begin(), "tmux");
  int status = runCapture(args, output);
  // The binding and its record are compared as text, so both must lose their line end here.
  output = trimmedLines(output);
  return status;
}

// What the key is bound to in the root table ("" when it is not bound).
std::string currentBinding(std::string_view key) {
  std::string out;
  if (tmux({"list-keys", "-T", "root", std::string(key)}, out) != 0) return "";
  return out;
}

// Gives "" both when nothing was recorded and when tmux fails; callers must not take "" for a
// match.
std::string recordedBinding(std::string_view key) {
  std::string out;
  if (tmux({"show-options", "-s", "-v", recordOption(key)}, out) != 0) return "";
  return out;
}

bool makeDirectories(const std::string& path) {
  // For "/a/b" this makes "/a", then "/a/b": at npos substr yields the whole path, and the loop
  // returns before npos is advanced.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

bool insideTmux() {
  const char* t = std::getenv("TMUX");
  return t && *t;
}

int runCapture(const std::vector<std::string>& argv, std::string& output) {
  output.clear();
  if (argv.empty()) return -1;
  const std::string program = findOnPath(argv[0]);
  if (program.empty()) return -1;
  const int nullIn = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int nullOut = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int fds[2] = {-1, -1};
  if (nullIn < 0 || nullOut < 0 || ::pipe2(fds, O_CLOEXEC) != 0) {
    for (int fd : {nullIn, nullOut})
      if (fd >= 0) ::close(fd);
    return -1;
  }
  std::vector<const char*> args;
  for (const std::string& a : argv) args.push_back(a.c_str());
  args.push_back(nullptr);
  ChildSetup setup;
  setup.in = nullIn;
  setup.out = fds[1];
  setup.err = nullOut;
  // Started as every child is: default signals and none blocked.
  pid_t pid = -1;
  const int rc = spawnChild(pid, program.c_str(), args.data(), setup);
  // The parent's copy of the pipe's write end must be closed before reading, or the loop below
  // would never see end of file.
  for (int fd : {nullIn, nullOut, fds[1]}) ::close(fd);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  char buf[4096];
  // Output is drained before waitpid, since a child that fills the pipe would block and never
  // exit.
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) {
      output.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int installPopupKey(std::string_view key, const std::vector<std::string>& command, int width,
                    int height) {
  if (!insideTmux()) return kResidentNoSession;
  std::string bound = currentBinding(key);
  if (!bound.empty()) return bound == recordedBinding(key) ? kResidentAlready : kResidentKeyInUse;
  std::vector<std::string> bind = {"bind-key", "-n", std::string(key), "display-popup", "-E", "-B",
                                   "-w", std::to_string(width), "-h", std::to_string(height)};
  bind.insert(bind.end(), command.begin(), command.end());
  std::string out;
  if (tmux(bind, out) != 0) return kResidentFailed;
  // Read back because tmux prints a binding in its own form, which need not match the arguments
  // given above.
  bound = currentBinding(key);
  if (bound.empty() || tmux({"set-option", "-s", recordOption(key), bound}, out) != 0) {
    // Without a record removePopupKey would refuse this key, so the binding is taken back.
    tmux({"unbind-key", "-n", std::string(key)}, out);
    return kResidentFailed;
  }
  return kResidentDone;
}

int removePopupKey(std::string_view key) {
  if (!insideTmux()) return kResidentNoSession;
  std::string recorded = recordedBinding(key);
  // The empty test matters: with no record and an unbound key both texts are "" and would compare
  // equal.
  if (recorded.empty() || currentBinding(key) != recorded) return kResidentChanged;
  std::string out;
  if (tmux({"unbind-key", "-n", std::string(key)}, out) != 0) return kResidentFailed;
  // The result is not needed: a record left behind matches no unbound key, and the next install
  // overwrites it.
  tmux({"set-option", "-s", "-u", recordOption(key)}, out);
  return kResidentDone;
}

std::string ownProgramPath() {
  char buf[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

std::string userStateFile(std::string_view program, std::string_view name) {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return "";
  }
  std::string dir = base + "/" + std::string(program);
  if (!makeDirectories(dir)) return "";
  // The variables hold the directory as the disk spells it; the file calls
  // take the program's form of a name.
  return nameFromDisk(dir) + "/" + std::string(name);
}

}  // namespace vlr
