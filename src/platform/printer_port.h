// The parallel printer ports LPT1..LPT3, reached the way the BIOS printer
// service reached them: each character answered by a status byte. Where a
// port's bytes go comes from VLR_LPT1..VLR_LPT3:
//   a path          bytes are appended to that device, FIFO or file;
//   "|command"      bytes are piped to `/bin/sh -c command`, one job per
//                   print action (the command starts on the first byte of a
//                   job, and finishPrintJob waits for it and judges it).
// Unset: LPT1 is /dev/usb/lp0 or /dev/lp0 when one exists, else the spooler
// command "lp -o raw" when lp is on PATH; LPT2/LPT3 are /dev/lp1, /dev/lp2.
// A port whose destination cannot be reached answers "not ready".
//
// A command is a printer like any other: one that cannot start, ends with a
// failure, or stops reading before its job is complete is not ready, and
// the part of the job it did not print (all of it after a failure) is kept
// as the port's rest, which printerResend sends again in a new job. A
// destination that takes no byte for kBusyWaitMs (a busy printer, a FIFO or
// command that stopped reading) times out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vlr {

// Status bits as the BIOS printer service returns them.
constexpr int kPrinterTimeOut = 0x01;
constexpr int kPrinterIoError = 0x08;
constexpr int kPrinterSelected = 0x10;
constexpr int kPrinterOutOfPaper = 0x20;
constexpr int kPrinterAcknowledge = 0x40;
constexpr int kPrinterNotBusy = 0x80;
constexpr int kPrinterReadyStatus = kPrinterNotBusy | kPrinterSelected;     // 90h
constexpr int kPrinterNotReadyStatus = kPrinterIoError | kPrinterTimeOut;  // nothing attached

constexpr int kPrinterPorts = 3;
// How long a destination may refuse to take a byte before it counts as
// timed out, as the BIOS gave up on a printer that did not take its
// character.
constexpr int kBusyWaitMs = 2000;

// Sends one character to port 1..3 and returns the status byte.
int printerSendChar(int port, uint8_t ch);

// Whether the port's destination takes bytes in large writes: anything but
// a printer device that answers the status question (and the test double).
// Opens the port's job when none is open.
bool printerTakesBlocks(int port);
// Sends bytes in large writes; sent is how many went out. Returns the ready
// status when all did, else the status of the first byte that did not.
int printerSendBlock(int port, std::string_view bytes, size_t& sent);

// A kept rest of a failed command job (see above), and sending it again in
// a new job: the status of that send. Without a rest: ready.
bool printerHasRest(int port);
int printerResend(int port);
void dropPrinterRest(int port);

// Ends the port's job and judges it: a command gets its end of input and
// is waited for. Ready, or not ready with the unprinted part kept as the
// rest. When the wait hook stops the wait, the command is ended and the
// job counts as stopped (not ready, nothing kept).
int finishPrintJob(int port);
// Ends every port's job without judging it (the command is still waited
// for) and drops any rest.
void endPrintJob();

// While a port waits - for a destination to take bytes, or for a command to
// finish - it calls this about every 20 ms; true ends the wait (the user
// pressed Esc). finishing is true for the wait at the end of a job.
using PrinterWaitHook = std::function<bool(bool finishing)>;
void setPrinterWaitHook(PrinterWaitHook hook);

// The destination a port uses now: the VLR_LPTn value or the default
// ("|lp -o raw" for the spooler); "" when there is none.
std::string printerDestination(int port);

// A stand-in for the ports in tests: while installed, the ports talk to it
// instead of any real destination. Its status is scripted: ready, off line
// after a number of further characters, failing the next few attempts only,
// and back on line by clearing offLine (or by itself after offLineFor
// refused sends). With takesBlocks it stands for a
// command: bytes come in blocks, and the next failJobEnds job ends fail
// with the whole job as the rest (its bytes leave received until resent).
struct PrinterPortDouble {
  std::string received[kPrinterPorts];  // bytes each port accepted
  int attempts[kPrinterPorts] = {0, 0, 0};  // every send, accepted or not
  long acceptBeforeOffLine = -1;  // >= 0: accept this many more, then go off line
  bool offLine = false;
  int failNext = 0;  // the next this-many sends fail, then the port is ready again
  int readyStatus = kPrinterReadyStatus;  // answered for an accepted character
  int offLineStatus = kPrinterIoError | kPrinterOutOfPaper;  // answered for a refused one
  int offLineFor = -1;  // >= 0: back on line by itself after this many refused sends
  int jobsEnded = 0;  // job ends (finishPrintJob, endPrintJob) while installed
  bool takesBlocks = false;
  int failJobEnds = 0;
  int blockWrites[kPrinterPorts] = {0, 0, 0};  // printerSendBlock calls that sent bytes
  // internal: where the current job began in received, and a failed job's rest
  size_t jobStart[kPrinterPorts] = {0, 0, 0};
  std::string rest[kPrinterPorts];
};

// Installs a double (nullptr puts the real ports back). The double is not
// owned; the caller keeps it alive while installed.
void installPrinterPortDouble(PrinterPortDouble* portDouble);

// Ends any open jobs and removes an installed double and the wait hook.
void resetPrinterPorts();

}  // namespace vlr
