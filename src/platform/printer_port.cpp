#include "platform/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/child_process.h"

namespace vlr {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWaitStepMs = 20;       // how often a waiting port looks again (and calls the hook)
constexpr int kStopGraceMs = 1000;    // a stopped command gets this long before it is killed
constexpr size_t kCopyChunk = 65536;  // resending a rest reads the spool in pieces of this size

int64_t msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

enum class Kind { None, StatusDevice, Plain, Command };

// The bytes of a command's job, kept until the command has been judged: a
// command that fails may have printed none of them. An unnamed temporary
// file, or memory when none can be made.
struct Spool {
  int fd = -1;
  bool inMemory = false;
  std::string memory;
  int64_t size = 0;

  void open() {
    const char* tmp = std::getenv("TMPDIR");
    const char* dir = tmp && *tmp ? tmp : "/tmp";
    fd = ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
      std::string pattern = std::string(dir) + "/.vlr-spool-XXXXXX";
      fd = ::mkostemp(pattern.data(), O_CLOEXEC);
      if (fd >= 0) ::unlink(pattern.c_str());
    }
    inMemory = fd < 0;
    memory.clear();
    size = 0;
  }
  void append(const char* data, size_t n) {
    if (n == 0) return;
    if (inMemory) {
      memory.append(data, n);
    } else {
      size_t done = 0;
      while (done < n) {
        ssize_t k = ::pwrite(fd, data + done, n - done, size + static_cast<int64_t>(done));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
          // The disk took no more: what the file holds moves to memory.
          std::string held;
          read(0, size + static_cast<int64_t>(done), held);
          ::close(fd);
          fd = -1;
          inMemory = true;
          memory = std::move(held);
          memory.append(data + done, n - done);
          break;
        }
        done += static_cast<size_t>(k);
      }
    }
    size += static_cast<int64_t>(n);
  }
  void read(int64_t from, int64_t to, std::string& out) const {
    out.clear();
    if (to <= from) return;
    if (inMemory) {
      out.assign(memory, static_cast<size_t>(from), static_cast<size_t>(to - from));
      return;
    }
    out.resize(static_cast<size_t>(to - from));
    size_t done = 0;
    while (done < out.size()) {
      ssize_t k = ::pread(fd, out.data() + done, out.size() - done, from + static_cast<int64_t>(done));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      done += static_cast<size_t>(k);
    }
    out.resize(done);
  }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    inMemory = false;
    memory.clear();
    memory.shrink_to_fit();
    size = 0;
  }
};

struct PortJob {
  int fd = -1;
  Kind kind = Kind::None;
  // A command: its process (the leader of its own group), the read end of
  // its input kept open here so that the bytes it left unread can still be
  // counted when it has ended, a descriptor that becomes readable when it
  // ends (or -1), and the bytes of the job.
  pid_t child = -1;
  int readFd = -1;
  int exitFd = -1;
  bool ended = false;
  bool endedWell = false;
  Spool spool;
  int64_t written = 0;  // bytes of the spool written into the pipe
  // A FIFO: the SIGPIPE handling to put back once the job is over.
  bool pipeSignalSaved = false;
  struct sigaction savedPipeSignal {};
};

// The part of a failed command job that was not printed.
struct PortRest {
  Spool spool;
  int64_t from = 0;
  bool kept = false;
};

// The printer ports' program-wide state: each port's job and kept rest,
// the test double standing in for them, and the hook of their waits.
struct PrinterPorts {
  PortJob jobs[kPrinterPorts];
  PortRest rests[kPrinterPorts];
  PrinterPortDouble* portDouble = nullptr;
  PrinterWaitHook waitHook;
};
PrinterPorts ports;

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs(path);
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(pos, end - pos);
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    pos = end + 1;
  }
  return false;
}

bool exists(const char* path) { return access(path, F_OK) == 0; }

std::string destinationOf(int port, bool& fromEnvironment) {
  fromEnvironment = false;
  std::string var = "VLR_LPT" + std::to_string(port);
  const char* value = std::getenv(var.c_str());
  if (value && *value) {
    fromEnvironment = true;
    return value;
  }
  if (port == 1) {
    if (exists("/dev/usb/lp0")) return "/dev/usb/lp0";
    if (exists("/dev/lp0")) return "/dev/lp0";
    if (onPath("lp")) return "|lp -o raw";
    return "";
  }
  return port == 2 ? "/dev/lp1" : "/dev/lp2";
}

// The parallel status register has acknowledge and error active low; the
// BIOS turned both around (XOR 48h) and kept only the upper five bits.
int biosStatusOf(int raw) { return ((raw & 0xF8) ^ 0x48) & 0xFF; }

bool queryStatus(const PortJob& job, int& status) {
  int raw = 0;
  if (ioctl(job.fd, LPGETSTATUS, &raw) != 0) return false;
  status = biosStatusOf(raw);
  return true;
}

bool startCommand(PortJob& job, const std::string& command) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // The spooler's chatter ("request id is ...") must not land on the screen.
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  ChildSetup setup;
  setup.in = fds[0];
  setup.out = quiet;
  setup.err = quiet;
  setup.ownProcessGroup = true;
  int rc = spawnChild(pid, "/bin/sh", argv, setup);
  if (quiet >= 0) close(quiet);
  if (rc != 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  // Non-blocking, so that a command that stops reading times out instead
  // of freezing the program.
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  job.fd = fds[1];
  job.readFd = fds[0];
  job.kind = Kind::Command;
  job.child = pid;
  job.exitFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  job.ended = false;
  job.endedWell = false;
  job.written = 0;
  job.spool.open();
  return true;
}

bool openJob(int port) {
  PortJob& job = ports.jobs[port - 1];
  bool fromEnvironment = false;
  std::string dest = destinationOf(port, fromEnvironment);
  if (dest.empty()) return false;
  if (dest[0] == '|') return startCommand(job, dest.substr(1));
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  // A file the user named is created; a device path never is (nor anything
  // under /dev, where a missing printer must not turn into a plain file).
  if (fromEnvironment && dest.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  int fd = open(dest.c_str(), flags, 0666);
  if (fd < 0) return false;
  job.fd = fd;
  job.kind = Kind::Plain;
  struct stat st;
  fstat(fd, &st);
  if (S_ISCHR(st.st_mode)) {
    int status = 0;
    if (queryStatus(job, status)) job.kind = Kind::StatusDevice;
  } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    // A reader that goes away must show as a failed write, not end vlr.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    job.pipeSignalSaved = sigaction(SIGPIPE, &ignore, &job.savedPipeSignal) == 0;
  } else if (S_ISREG(st.st_mode)) {
    // A file takes every byte at once.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  // FIFOs, sockets and devices stay non-blocking: one that takes nothing
  // for the busy time counts as timed out.
  return true;
}

// Whether the command has ended (its exit status is taken once).
bool commandEnded(PortJob& job) {
  if (job.ended) return true;
  int raw = 0;
  pid_t r = waitpid(job.child, &raw, WNOHANG);
  if (r == job.child || (r < 0 && errno == ECHILD)) {
    job.ended = true;
    job.endedWell = r == job.child && WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  }
  return job.ended;
}

// Sleeps one wait step, or less when the command ends.
void waitStep(const PortJob& job, int fd, short events) {
  struct pollfd p[2];
  int n = 0;
  if (fd >= 0) p[n++] = {fd, events, 0};
  if (job.exitFd >= 0) p[n++] = {job.exitFd, POLLIN, 0};
  if (n == 0) {
    struct timespec pause = {0, kWaitStepMs * 1000000L};
    nanosleep(&pause, nullptr);
    return;
  }
  poll(p, static_cast<nfds_t>(n), kWaitStepMs);
}

// Ends a command that the user stopped, and everything it started.
void stopCommand(PortJob& job) {
  if (job.child <= 0 || commandEnded(job)) return;
  kill(-job.child, SIGTERM);
  Clock::time_point start = Clock::now();
  while (!commandEnded(job) && msSince(start) < kStopGraceMs) waitStep(job, -1, 0);
  if (!commandEnded(job)) {
    kill(-job.child, SIGKILL);
    int raw = 0;
    while (waitpid(job.child, &raw, 0) < 0 && errno == EINTR) {
    }
    job.ended = true;
  }
}

// Waits for a command whose input is closed to end. The wait hook may stop
// the wait, which stops the command: false then.
bool waitForCommand(PortJob& job) {
  while (!commandEnded(job)) {
    if (ports.waitHook && ports.waitHook(true)) {
      stopCommand(job);
      return false;
    }
    waitStep(job, -1, 0);
  }
  return true;
}

// Closes the job; a command still running is waited for (the hook may stop
// the wait, which stops the command). True unless the wait was stopped.
bool closeJob(PortJob& job) {
  bool waitedToTheEnd = true;
  if (job.fd >= 0) close(job.fd);
  job.fd = -1;
  if (job.kind == Kind::Command && job.child > 0) waitedToTheEnd = waitForCommand(job);
  if (job.readFd >= 0) close(job.readFd);
  if (job.exitFd >= 0) close(job.exitFd);
  if (job.pipeSignalSaved) sigaction(SIGPIPE, &job.savedPipeSignal, nullptr);
  job.spool.close();
  job = PortJob{};
  return waitedToTheEnd;
}

// A command that has ended: keeps the part of its job it did not print as
// the port's rest - from the first byte it left unread when it ended well
// (it stopped reading early), all of the job when it failed - and closes
// the job. complete: the job had been given all its bytes.
bool judgeEndedCommand(int port, PortJob& job, bool complete) {
  int unread = 0;
  if (job.readFd < 0 || ioctl(job.readFd, FIONREAD, &unread) != 0) unread = 0;
  if (job.endedWell && complete && unread == 0 && job.written == job.spool.size) {
    closeJob(job);
    return true;
  }
  PortRest& rest = ports.rests[port - 1];
  rest.spool.close();
  rest.spool = std::move(job.spool);
  job.spool = Spool{};
  rest.from = job.endedWell ? job.written - unread : 0;
  rest.kept = rest.from < rest.spool.size || !job.endedWell;
  if (!rest.kept) rest.spool.close();
  closeJob(job);
  return false;
}

enum class WaitResult { Again, TimedOut, Stopped };

// One step of waiting for fd to take bytes, given up after the busy time.
WaitResult busyWait(const PortJob& job, Clock::time_point since) {
  if (ports.waitHook && ports.waitHook(false)) return WaitResult::Stopped;
  if (msSince(since) >= kBusyWaitMs) return WaitResult::TimedOut;
  waitStep(job, job.fd, POLLOUT);
  return WaitResult::Again;
}

// Writes bytes to the open job: sent is how many went out. A command's
// bytes go to its spool as well (resending marks them spooled already).
int writeToJob(int port, std::string_view bytes, size_t& sent, bool spooled = false) {
  PortJob& job = ports.jobs[port - 1];
  sent = 0;
  Clock::time_point busySince;
  bool busy = false;
  while (sent < bytes.size()) {
    if (job.kind == Kind::Command && commandEnded(job)) {
      judgeEndedCommand(port, job, false);
      return kPrinterNotReadyStatus;
    }
    ssize_t k = write(job.fd, bytes.data() + sent, bytes.size() - sent);
    if (k > 0) {
      if (job.kind == Kind::Command) {
        if (!spooled) job.spool.append(bytes.data() + sent, static_cast<size_t>(k));
        job.written += k;
      }
      sent += static_cast<size_t>(k);
      busy = false;
      continue;
    }
    if (k < 0 && errno == EINTR) continue;
    if (k < 0 && errno == EAGAIN) {
      if (!busy) {
        busy = true;
        busySince = Clock::now();
      }
      WaitResult w = busyWait(job, busySince);
      if (w == WaitResult::Again) continue;
      // A busy destination stays open: its retry goes on where it stopped.
      int status = kPrinterNotReadyStatus;
      if (job.kind == Kind::StatusDevice && queryStatus(job, status)) status |= kPrinterTimeOut;
      return status;
    }
    // A broken pipe or a device that went away: the next attempt opens the
    // destination afresh. A command that cannot take input has failed.
    int status = kPrinterNotReadyStatus;
    if (job.kind == Kind::StatusDevice && queryStatus(job, status)) status |= kPrinterTimeOut;
    if (job.kind == Kind::Command) {
      stopCommand(job);
      judgeEndedCommand(port, job, false);
    } else {
      closeJob(job);
    }
    return status;
  }
  return kPrinterReadyStatus;
}

// The job of a port, opened when none is; false when the destination
// cannot be reached (or a rest waits to be resent first).
bool jobReady(int port) {
  if (ports.rests[port - 1].kept) return false;
  return ports.jobs[port - 1].fd >= 0 || openJob(port);
}

int sendToDouble(PrinterPortDouble& d, int port, uint8_t ch) {
  d.attempts[port - 1]++;
  if (d.failNext > 0) {
    d.failNext--;
    return d.offLineStatus;
  }
  if (d.acceptBeforeOffLine == 0) {
    d.offLine = true;
    d.acceptBeforeOffLine = -1;
  }
  if (d.offLine) {
    if (d.offLineFor > 0 && --d.offLineFor == 0) d.offLine = false;
    return d.offLineStatus;
  }
  if (d.acceptBeforeOffLine > 0) d.acceptBeforeOffLine--;
  d.received[port - 1].push_back(static_cast<char>(ch));
  return d.readyStatus;
}

int blockToDouble(PrinterPortDouble& d, int port, std::string_view bytes, size_t& sent) {
  sent = 0;
  if (!d.rest[port - 1].empty() || d.offLine) return d.offLineStatus;
  size_t n = bytes.size();
  if (d.acceptBeforeOffLine >= 0 && static_cast<size_t>(d.acceptBeforeOffLine) < n) n = static_cast<size_t>(d.acceptBeforeOffLine);
  d.received[port - 1].append(bytes.substr(0, n));
  if (n > 0) d.blockWrites[port - 1]++;
  sent = n;
  if (d.acceptBeforeOffLine >= 0) d.acceptBeforeOffLine -= static_cast<long>(n);
  if (n < bytes.size()) {
    d.offLine = true;
    d.acceptBeforeOffLine = -1;
    return d.offLineStatus;
  }
  return d.readyStatus;
}

}  // namespace

std::string printerDestination(int port) {
  if (port < 1 || port > kPrinterPorts) return "";
  bool fromEnvironment = false;
  return destinationOf(port, fromEnvironment);
}

int printerSendChar(int port, uint8_t ch) {
  if (port < 1 || port > kPrinterPorts) return kPrinterNotReadyStatus;
  if (ports.portDouble) {
    if (!ports.portDouble->rest[port - 1].empty()) return ports.portDouble->offLineStatus;
    return sendToDouble(*ports.portDouble, port, ch);
  }
  if (!jobReady(port)) return kPrinterNotReadyStatus;
  PortJob& job = ports.jobs[port - 1];
  int status = kPrinterReadyStatus;
  if (job.kind == Kind::StatusDevice) {
    // Asked before sending, so that a character refused for paper out or
    // off line has not been written and its resend prints it only once.
    if (!queryStatus(job, status)) status = kPrinterNotReadyStatus;
    if (((status | kPrinterNotBusy) & ~kPrinterAcknowledge) != kPrinterReadyStatus) return status;
  }
  const char c = static_cast<char>(ch);
  size_t sent = 0;
  int result = writeToJob(port, std::string_view(&c, 1), sent);
  return sent == 1 ? status : result;
}

bool printerTakesBlocks(int port) {
  if (port < 1 || port > kPrinterPorts) return false;
  if (ports.portDouble) return ports.portDouble->takesBlocks;
  if (ports.rests[port - 1].kept) return true;
  return jobReady(port) && ports.jobs[port - 1].kind != Kind::StatusDevice;
}

int printerSendBlock(int port, std::string_view bytes, size_t& sent) {
  sent = 0;
  if (port < 1 || port > kPrinterPorts) return kPrinterNotReadyStatus;
  if (ports.portDouble) return blockToDouble(*ports.portDouble, port, bytes, sent);
  if (!jobReady(port)) return kPrinterNotReadyStatus;
  if (bytes.empty()) return kPrinterReadyStatus;
  return writeToJob(port, bytes, sent);
}

bool printerHasRest(int port) {
  if (port < 1 || port > kPrinterPorts) return false;
  if (ports.portDouble) return !ports.portDouble->rest[port - 1].empty();
  return ports.rests[port - 1].kept;
}

int printerResend(int port) {
  if (!printerHasRest(port)) return kPrinterReadyStatus;
  if (ports.portDouble) {
    PrinterPortDouble& d = *ports.portDouble;
    if (d.offLine) return d.offLineStatus;
    d.jobStart[port - 1] = d.received[port - 1].size();
    d.received[port - 1] += d.rest[port - 1];
    d.rest[port - 1].clear();
    return d.readyStatus;
  }
  PortRest old = std::move(ports.rests[port - 1]);
  ports.rests[port - 1] = PortRest{};
  if (!openJob(port) || ports.jobs[port - 1].kind != Kind::Command) {
    // The destination is gone or is no command any more: the rest waits.
    if (ports.jobs[port - 1].fd >= 0) closeJob(ports.jobs[port - 1]);
    ports.rests[port - 1] = std::move(old);
    return kPrinterNotReadyStatus;
  }
  // The rest becomes the new job's first bytes: spooled at once, so that a
  // failure half way keeps all of it that was not printed.
  PortJob& job = ports.jobs[port - 1];
  std::string chunk;
  for (int64_t at = old.from; at < old.spool.size; at += static_cast<int64_t>(chunk.size())) {
    old.spool.read(at, std::min<int64_t>(old.spool.size, at + static_cast<int64_t>(kCopyChunk)), chunk);
    if (chunk.empty()) break;
    job.spool.append(chunk.data(), chunk.size());
  }
  old.spool.close();
  for (int64_t at = 0; at < job.spool.size;) {
    job.spool.read(at, std::min<int64_t>(job.spool.size, at + static_cast<int64_t>(kCopyChunk)), chunk);
    size_t sent = 0;
    int status = writeToJob(port, chunk, sent, true);
    if (status != kPrinterReadyStatus) return status;
    at += static_cast<int64_t>(sent);
  }
  return kPrinterReadyStatus;
}

void dropPrinterRest(int port) {
  if (port < 1 || port > kPrinterPorts) return;
  if (ports.portDouble) {
    ports.portDouble->rest[port - 1].clear();
    return;
  }
  ports.rests[port - 1].spool.close();
  ports.rests[port - 1] = PortRest{};
}

int finishPrintJob(int port) {
  if (port < 1 || port > kPrinterPorts) return kPrinterNotReadyStatus;
  if (ports.portDouble) {
    PrinterPortDouble& d = *ports.portDouble;
    d.jobsEnded++;
    std::string& got = d.received[port - 1];
    size_t start = d.jobStart[port - 1];
    if (!d.rest[port - 1].empty()) return d.offLineStatus;
    if (d.failJobEnds > 0 && got.size() > start) {
      d.failJobEnds--;
      d.rest[port - 1] = got.substr(start);
      got.resize(start);
      return d.offLineStatus;
    }
    d.jobStart[port - 1] = got.size();
    return d.readyStatus;
  }
  PortJob& job = ports.jobs[port - 1];
  if (job.fd < 0) return ports.rests[port - 1].kept ? kPrinterNotReadyStatus : kPrinterReadyStatus;
  if (job.kind != Kind::Command) {
    closeJob(job);
    return kPrinterReadyStatus;
  }
  // The command gets its end of input and is waited for.
  close(job.fd);
  job.fd = -1;
  if (!waitForCommand(job)) {
    closeJob(job);
    return kPrinterNotReadyStatus;
  }
  return judgeEndedCommand(port, job, true) ? kPrinterReadyStatus : kPrinterNotReadyStatus;
}

void endPrintJob() {
  if (ports.portDouble) {
    ports.portDouble->jobsEnded++;
    for (int p = 0; p < kPrinterPorts; ++p) {
      ports.portDouble->rest[p].clear();
      ports.portDouble->jobStart[p] = ports.portDouble->received[p].size();
    }
    return;
  }
  for (int p = 1; p <= kPrinterPorts; ++p) {
    closeJob(ports.jobs[p - 1]);
    dropPrinterRest(p);
  }
}

void setPrinterWaitHook(PrinterWaitHook hook) { ports.waitHook = std::move(hook); }

void installPrinterPortDouble(PrinterPortDouble* d) { ports.portDouble = d; }

void resetPrinterPorts() {
  ports.portDouble = nullptr;
  ports.waitHook = nullptr;
  endPrintJob();
}

}  // namespace vlr
