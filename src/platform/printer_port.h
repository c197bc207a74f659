// The parallel printer ports LPT1..LPT3, reached the way the BIOS printer
// service reached them: one character at a time, each answered by a status
// byte. Where a port's bytes go comes from VLR_LPT1..VLR_LPT3:
//   a path          bytes are appended to that device or file;
//   "|command"      bytes are piped to `/bin/sh -c command`, one job per
//                   print action (the pipe opens on the first byte of a job
//                   and is closed by endPrintJob()).
// Unset: LPT1 is /dev/usb/lp0 or /dev/lp0 when one exists, else the spooler
// command "lp -o raw" when lp is on PATH; LPT2/LPT3 are /dev/lp1, /dev/lp2.
// A port whose destination cannot be reached answers "not ready".
#pragma once
#include <cstdint>
#include <string>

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

// Sends one character to port 1..3 and returns the status byte.
int printerSendChar(int port, uint8_t ch);

// Ends the current job on every port: a piped destination's command gets
// its end of input (and is waited for), a device or file is closed. The
// print engine calls this at the end of every print action.
void endPrintJob();

// The destination a port uses now: the VLR_LPTn value or the default
// ("|lp -o raw" for the spooler); "" when there is none.
std::string printerDestination(int port);

// A stand-in for the ports in tests: while installed, printerSendChar
// talks to it instead of any real destination. Its status is scripted:
// ready, off line after a number of further characters, failing the next
// few attempts only, and back on line by clearing offLine.
struct PrinterPortDouble {
  std::string received[kPrinterPorts];  // bytes each port accepted
  int attempts[kPrinterPorts] = {0, 0, 0};  // every send, accepted or not
  long acceptBeforeOffLine = -1;  // >= 0: accept this many more, then go off line
  bool offLine = false;
  int failNext = 0;  // the next this-many sends fail, then the port is ready again
  int readyStatus = kPrinterReadyStatus;  // answered for an accepted character
  int offLineStatus = kPrinterIoError | kPrinterOutOfPaper;  // answered for a refused one
  int jobsEnded = 0;  // endPrintJob calls while installed
};

// Installs a double (nullptr puts the real ports back). The double is not
// owned; the caller keeps it alive while installed.
void installPrinterPortDouble(PrinterPortDouble* portDouble);

// Ends any open jobs and removes an installed double.
void resetPrinterPorts();

}  // namespace vlr
