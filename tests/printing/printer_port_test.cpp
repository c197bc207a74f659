#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "printing/print_output.h"

namespace vlr {
namespace {

std::string allBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// Sets VLR_LPTn for one test and puts the old value back.
class PortEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPrinterPorts();
    for (int i = 0; i < kPrinterPorts; ++i) {
      std::string name = "VLR_LPT" + std::to_string(i + 1);
      const char* v = getenv(name.c_str());
      saved_[i] = v ? v : "";
      had_[i] = v != nullptr;
    }
  }
  void TearDown() override {
    resetPrinterPorts();
    for (int i = 0; i < kPrinterPorts; ++i) {
      std::string name = "VLR_LPT" + std::to_string(i + 1);
      if (had_[i])
        setenv(name.c_str(), saved_[i].c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void setPort(int port, const std::string& value) { setenv(("VLR_LPT" + std::to_string(port)).c_str(), value.c_str(), 1); }
  std::string send(int port, const std::string& text) {
    std::string statuses;
    for (char c : text) statuses.push_back(static_cast<char>(printerSendChar(port, static_cast<uint8_t>(c))));
    return statuses;
  }

 private:
  std::string saved_[kPrinterPorts];
  bool had_[kPrinterPorts] = {false, false, false};
};

using PrinterPortTest = PortEnvironment;

TEST_F(PrinterPortTest, FileDestinationAppendsEveryByte) {
  test::TempDir scratch;
  std::string path = scratch.file("lpt1.out");
  test::writeFileBytes(path, "before:");
  setPort(1, path);
  EXPECT_EQ(printerDestination(1), path);
  PrinterWriteResult r = printerWrite(1, allBytes());
  EXPECT_TRUE(r.allPrinted);
  EXPECT_EQ(r.printed, 256);
  endPrintJob();
  EXPECT_EQ(printerWrite(1, "again").printed, 5);
  endPrintJob();
  EXPECT_EQ(test::readFileText(path), "before:" + allBytes() + "again");
}

TEST_F(PrinterPortTest, PipedCommandGetsOneJobPerPrintAction) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  std::string out = dir + "spool.out";
  // Each job appends its input and then a line of its own, so the file
  // shows where one job ended and the next began.
  setPort(1, "|cat >> '" + out + "'; echo '<end of job>' >> '" + out + "'");
  ASSERT_TRUE(printerWrite(1, allBytes()).allPrinted);
  ASSERT_TRUE(printerWrite(1, "\r\n").allPrinted);  // the same job
  endPrintJob();
  EXPECT_EQ(test::readFileText(out), allBytes() + "\r\n<end of job>\n");
  ASSERT_TRUE(printerWrite(1, "second").allPrinted);
  endPrintJob();
  endPrintJob();  // no job open: nothing happens
  EXPECT_EQ(test::readFileText(out), allBytes() + "\r\n<end of job>\nsecond<end of job>\n");
}

TEST_F(PrinterPortTest, PipedCommandOutputStaysOffTheScreen) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  std::string out = dir + "seen.out", captured = dir + "stdout.out";
  // A spooler's chatter ("request id is ...") must not reach the terminal.
  setPort(2, "|cat > '" + out + "'; echo chatter; echo more chatter >&2");
  fflush(stdout);
  int savedOut = dup(1), savedErr = dup(2);
  int capture = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(capture, 1);
  dup2(capture, 2);
  bool printed = printerWrite(2, "x").allPrinted;
  endPrintJob();
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(capture);
  close(savedOut);
  close(savedErr);
  EXPECT_TRUE(printed);
  EXPECT_EQ(test::readFileText(out), "x");
  EXPECT_EQ(test::readFileText(captured), "");
}

// A command that fails - cannot start, ends with an error, or reads all and
// then fails - printed none of its job: the port keeps it all, and the
// retry sends it in a new job. A command that stops reading early printed
// what it read: the rest starts at the first byte it did not read.
TEST_F(PrinterPortTest, AFailedCommandKeepsWhatItDidNotPrintForTheRetry) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  std::string out = dir + "out";
  std::string job;
  for (int i = 0; i < 3000; ++i) job += "label line " + std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    std::string command;
    size_t printedFirst;  // what the failing command put out
  } cases[] = {
      {"cannot start", "|no-such-spooler -o raw", 0},
      {"ends with an error", "|exit 3", 0},
      {"reads all, then fails", "|cat > /dev/null; exit 1", 0},
      {"stops reading after 100 bytes", "|dd bs=1 count=100 of='" + out + "' 2>/dev/null", 100},
  };
  for (const Case& c : cases) {
    ::unlink(out.c_str());
    setPort(1, c.command);
    size_t sent = 0;
    int status = printerSendBlock(1, job, sent);
    if (printerStatusOk(status)) status = finishPrintJob(1);
    EXPECT_FALSE(printerStatusOk(status)) << c.what;
    ASSERT_TRUE(printerHasRest(1)) << c.what;
    EXPECT_FALSE(printerStatusOk(printerSendChar(1, 'x'))) << c.what << ": nothing goes out before the rest";
    EXPECT_EQ(test::readFileText(out), job.substr(0, c.printedFirst)) << c.what;
    // The printer is back: the retry sends the rest, and what the caller
    // still held, in a new job.
    setPort(1, "|cat >> '" + out + "'");
    EXPECT_TRUE(printerStatusOk(printerResend(1))) << c.what;
    EXPECT_FALSE(printerHasRest(1));
    EXPECT_TRUE(printerStatusOk(printerSendBlock(1, std::string_view(job).substr(sent), sent))) << c.what;
    EXPECT_TRUE(printerStatusOk(finishPrintJob(1))) << c.what;
    EXPECT_EQ(test::readFileText(out), job) << c.what << ": every byte once, in order";
  }
}

TEST_F(PrinterPortTest, ADestinationThatStopsReadingTimesOutAndEscStopsTheWait) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  const std::string big(256 * 1024, 'x');  // more than a pipe holds
  // A command that never reads: the busy time, then not ready; the job
  // stays open for a retry. At its end the wait is stopped by "Esc".
  setPort(1, "|exec sleep 60");
  size_t sent = 0;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(printerStatusOk(printerSendBlock(1, big, sent)));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kBusyWaitMs));
  EXPECT_LT(sent, big.size());
  EXPECT_FALSE(printerHasRest(1));
  int finishingCalls = 0;
  setPrinterWaitHook([&](bool finishing) {
    finishingCalls += finishing;
    return finishing;  // Esc as soon as the end of the job is waited for
  });
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(printerStatusOk(finishPrintJob(1)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the command was not stopped";
  EXPECT_EQ(finishingCalls, 1);
  EXPECT_FALSE(printerHasRest(1));

  // Esc while a destination is busy ends the wait at once.
  setPort(1, "|exec sleep 60");
  int busyCalls = 0;
  setPrinterWaitHook([&](bool finishing) {
    if (!finishing) ++busyCalls;
    return true;
  });
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(printerStatusOk(printerSendBlock(1, big, sent)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kBusyWaitMs));
  EXPECT_EQ(busyCalls, 1);
  endPrintJob();
  setPrinterWaitHook(nullptr);

  // A FIFO whose reader takes nothing times out the same way; once the
  // reader is gone, writing fails (and does not end the program).
  std::string fifo = dir + "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  setPort(2, fifo);
  EXPECT_FALSE(printerStatusOk(printerSendBlock(2, big, sent)));
  EXPECT_GT(sent, 0u);
  ::close(reader);
  EXPECT_FALSE(printerStatusOk(printerSendBlock(2, "more", sent)));
  EXPECT_EQ(sent, 0u);
  endPrintJob();
}

TEST_F(PrinterPortTest, UnreachableDestinationIsNotReady) {
  test::TempDir scratch;
  std::string dir = scratch.slash();
  for (const std::string& dest : std::vector<std::string>{dir + "no/such/dir/file", "/dev/full", "/dev/vlr-no-such-device"}) {
    setPort(3, dest);
    int status = printerSendChar(3, 'A');
    EXPECT_FALSE(printerStatusOk(status)) << dest << " status " << status;
    PrinterWriteResult r = printerWrite(3, "ABC");
    EXPECT_FALSE(r.allPrinted) << dest;
    EXPECT_EQ(r.printed, 0) << dest;
    endPrintJob();
  }
  // Nothing may appear under /dev for a device that is not there.
  EXPECT_NE(access("/dev/vlr-no-such-device", F_OK), 0);
  EXPECT_FALSE(printerStatusOk(printerSendChar(0, 'A')));
  EXPECT_FALSE(printerStatusOk(printerSendChar(4, 'A')));
}

TEST_F(PrinterPortTest, CharacterDeviceWithoutStatusCountsACompletedWrite) {
  setPort(1, "/dev/null");
  EXPECT_EQ(printerSendChar(1, 'A'), kPrinterReadyStatus);
  EXPECT_TRUE(printerWrite(1, "label text\r\n").allPrinted);
}

TEST_F(PrinterPortTest, Defaults) {
  unsetenv("VLR_LPT1");
  unsetenv("VLR_LPT2");
  unsetenv("VLR_LPT3");
  EXPECT_EQ(printerDestination(2), "/dev/lp1");
  EXPECT_EQ(printerDestination(3), "/dev/lp2");
  std::string lpt1 = printerDestination(1);
  if (access("/dev/usb/lp0", F_OK) == 0)
    EXPECT_EQ(lpt1, "/dev/usb/lp0");
  else if (access("/dev/lp0", F_OK) == 0)
    EXPECT_EQ(lpt1, "/dev/lp0");
  else
    EXPECT_TRUE(lpt1 == "|lp -o raw" || lpt1.empty()) << lpt1;
  setPort(1, "");  // an empty value is the same as none
  EXPECT_EQ(printerDestination(1), lpt1);
  EXPECT_EQ(printerDestination(0), "");
}

TEST_F(PrinterPortTest, DoubleFollowsItsScript) {
  PrinterPortDouble d;
  installPrinterPortDouble(&d);
  // Ready: every character accepted.
  EXPECT_EQ(send(1, "ab"), std::string(2, static_cast<char>(kPrinterReadyStatus)));
  // Off line after two more characters.
  d.acceptBeforeOffLine = 2;
  std::string statuses = send(1, "cdef");
  EXPECT_EQ(static_cast<uint8_t>(statuses[1]), kPrinterReadyStatus);
  EXPECT_EQ(static_cast<uint8_t>(statuses[2]), d.offLineStatus);
  EXPECT_TRUE(d.offLine);
  EXPECT_EQ(d.received[0], "abcd");
  // Back on line.
  d.offLine = false;
  send(1, "g");
  // One refused attempt, then ready again; other ports are separate.
  d.failNext = 1;
  EXPECT_EQ(printerSendChar(2, 'x'), d.offLineStatus);
  EXPECT_EQ(printerSendChar(2, 'x'), kPrinterReadyStatus);
  EXPECT_EQ(d.received[0], "abcdg");
  EXPECT_EQ(d.received[1], "x");
  EXPECT_EQ(d.attempts[0], 7);
  EXPECT_EQ(d.attempts[1], 2);
  endPrintJob();
  EXPECT_EQ(d.jobsEnded, 1);
  installPrinterPortDouble(nullptr);
}

}  // namespace
}  // namespace vlr
