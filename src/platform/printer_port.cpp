#include "platform/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/child_process.h"

namespace vlr {

namespace {

struct PortJob {
  int fd = -1;
  pid_t child = -1;           // the command of a piped destination
  bool answersStatus = false; // the driver answers the status ioctl
};

PortJob jobs[kPrinterPorts];
PrinterPortDouble* portDouble = nullptr;

// A printer that stays busy this long counts as timed out, as the BIOS
// service gave up on a printer that did not take its character.
constexpr int kBusyWaitMs = 2000;
constexpr int kBusyPollMs = 20;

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
  // A command that ends early must show as a failed write, not end vlr.
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // The spooler's chatter ("request id is ...") must not land on the screen.
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  int rc = spawnChild(pid, "/bin/sh", argv, ChildStreams{fds[0], quiet, quiet});
  if (quiet >= 0) close(quiet);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return false;
  }
  job.fd = fds[1];
  job.child = pid;
  return true;
}

bool openJob(int port) {
  PortJob& job = jobs[port - 1];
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
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
    int status = 0;
    job.answersStatus = queryStatus(job, status);
  } else {
    // Files and pipes take every byte at once; only devices wait.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return true;
}

void closeJob(PortJob& job) {
  if (job.fd >= 0) close(job.fd);
  if (job.child > 0) {
    int status = 0;
    while (waitpid(job.child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  job = PortJob{};
}

bool writeOne(PortJob& job, uint8_t ch) {
  int waited = 0;
  for (;;) {
    ssize_t n = write(job.fd, &ch, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && waited < kBusyWaitMs) {
      struct timespec pause = {0, kBusyPollMs * 1000000L};
      nanosleep(&pause, nullptr);
      waited += kBusyPollMs;
      continue;
    }
    return false;
  }
}

int sendToDouble(PrinterPortDouble& d, int port, uint8_t ch) {
  d.attempts[port - 1]++;
  if (d.failNext > 0) {
    d.failNext--;
    return d.offLineStatus;
  }
  if (d.offLine) return d.offLineStatus;
  if (d.acceptBeforeOffLine == 0) {
    d.offLine = true;
    d.acceptBeforeOffLine = -1;
    return d.offLineStatus;
  }
  if (d.acceptBeforeOffLine > 0) d.acceptBeforeOffLine--;
  d.received[port - 1].push_back(static_cast<char>(ch));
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
  if (portDouble) return sendToDouble(*portDouble, port, ch);
  PortJob& job = jobs[port - 1];
  if (job.fd < 0 && !openJob(port)) return kPrinterNotReadyStatus;
  int status = kPrinterReadyStatus;
  if (job.answersStatus) {
    // Asked before sending, so that a character refused for paper out or
    // off line has not been written and its resend prints it only once.
    if (!queryStatus(job, status)) status = kPrinterNotReadyStatus;
    if (((status | kPrinterNotBusy) & ~kPrinterAcknowledge) != kPrinterReadyStatus) return status;
  }
  if (writeOne(job, ch)) return status;
  int writeErrno = errno;
  int failed = kPrinterNotReadyStatus;
  if (job.answersStatus && queryStatus(job, failed)) failed |= kPrinterTimeOut;
  // A busy device stays open; a broken pipe or a device that went away is
  // opened afresh by the next character (a new job for a command).
  if (writeErrno != EAGAIN) closeJob(job);
  return failed;
}

void endPrintJob() {
  if (portDouble) portDouble->jobsEnded++;
  for (PortJob& job : jobs) closeJob(job);
}

void installPrinterPortDouble(PrinterPortDouble* d) { portDouble = d; }

void resetPrinterPorts() {
  portDouble = nullptr;
  for (PortJob& job : jobs) closeJob(job);
}

}  // namespace vlr
