// The one output path of everything vlr prints: emitLine sends a line to
// the printer port, the scrolling screen preview or the output file of a
// run. Beside it: the pause check before every line, the printer-not-ready
// question, and the character-by-character printer write that vlrprint
// uses as well.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"
#include "printing/printing_texts.h"

namespace vlr {

enum OutputTargetKind : int16_t {
  kTargetNone = 0,     // none chosen yet; offered as the printer
  kTargetPrinter = 1,
  kTargetScreen = 2,
  kTargetFile = 3,
};

// From which byte of the output buffer on the bytes belong to which label
// of the status line, with the sequence number as it stood after that
// label. A write that fails is reported with the label it failed in, and
// the labels whose bytes are dropped give their sequence numbers back, as
// if the print had stopped there.
struct OutputStatusMark {
  size_t from = 0;
  int text = txt::kPrintingStatus;  // the overlay text the status line shows
  int label = 0, copy = 0;
  std::string sequence;
};

struct PrintOutput {
  int16_t outputTarget = kTargetNone;  // kept as the default of the next run
  // 0 running, 1 stopped by Esc at a pause, -1 cancelled (dialog, printer
  // error, output file error). Non-zero silences printer and screen output.
  int16_t abortState = 0;
  DosFile outputFile;  // target 3, open only during a run
  int fileError = 0;   // the last write error of the output file (0 none)
  bool outputReplacing = false;  // the output file is a replacing write (a device is not)

  // The action's bytes not yet written (the file, or a printer port that
  // takes large writes), and their labels.
  std::string buffer;
  std::vector<OutputStatusMark> marks;
  size_t markCount = 0;  // marks in use (their storage is kept)

  // The print status line: what it should show, and when it was painted.
  int statusTextNumber = txt::kPrintingStatus;
  int statusLabel = 0, statusCopy = 0;
  bool statusPending = false;
  bool statusPainted = false;
  uint32_t statusPaintedTick = 0;

  // When the pause check last looked at the keyboard and the mouse.
  bool pauseLooked = false;
  uint32_t pauseTick = 0;

  // The status line under the wait for a printer command to finish.
  std::vector<uint16_t> waitStatusLine;
  bool waitStatusShown = false;

  // Storage reused from line to line, so that printing needs no heap work.
  std::string statusText, previewText, printerLine;
  std::vector<uint16_t> previewRows;
};

extern PrintOutput printOutput;
// Closes (abandons) an open output file and sets everything back to the start.
void resetPrintOutput();

// Opens the output file of target 3 for a run. An existing file is replaced
// only when the run's output is complete (closeOutputFile); a character
// device is written directly. Returns the error number (0 ok).
int openOutputFile(const std::string& name);
// The same with standard output as the output file (the command line's
// "-"): written directly, as a device is.
int openOutputToStandardOutput();
// The lines of a file (and of standard output) are gathered and written
// 64 KiB at a time, a device's as they come; a write error stops the run
// (abortState -1) when its piece is written.
// Ends the output file: after a clean run it takes the old file's place;
// after a write error the old file is kept. Returns the last file error.
int closeOutputFile();

// The bytes to the configured printer port as they are, until they are all
// printed or the user cancels the not-ready question (message 10: Retry
// sends the part not yet printed; cancel sets abortState to -1). Nothing
// is sent while abortState is set. Returns how much was printed.
size_t writeToPrinter(std::string_view bytes);

// Sends bytes straight to the printer as one print action (the printer
// keys, printer commands, command files), whatever target the user chose
// for print runs, which stays as it was; endLine adds CR LF. True when they
// went out (not when the user cancelled the not-ready question).
bool sendToPrinter(std::string_view bytes, bool endLine);

// Sends text to the current target. Trailing blanks and zero bytes are
// stripped first; endLine adds CR LF for the printer (a file always gets
// complete lines). Also sends raw command bytes (endLine false), which the
// printer gets exactly as given.
void emitLine(std::string_view text, bool endLine);

// The bytes of a print action collect in memory and go out in large writes
// (to the output file, and to a printer port whose destination is no
// printer device answering the status question). They are flushed when the
// buffer is full, at the end of the action (endPrintAction, closeOutputFile),
// before any question (printerErrorPrompt) and before a pause; anything
// that pauses a print or asks during it calls flushPrintOutput first. A
// write that fails is reported with the label its failing byte belongs to
// on the status line; what was not printed when the print stops is dropped.
void flushPrintOutput();

// The status line while printing: text 298, the label and the copy number.
std::string printStatusText(int label, int copy);
// Shows that label and copy are printing: the line is repainted when they
// change, at most once a clock tick (a person sees no more), and before
// every question and pause.
void showPrintStatus(int label, int copy);
// The status line of an envelope or a report row (overlay text `text`),
// shown at once; a failed write is reported with it as with showPrintStatus.
// Returns the text shown.
const std::string& showPrintStatusNow(int text, int label, int copy);

// Before every output line: a waiting key or a pressed mouse button pauses
// (the keyboard and the mouse are looked at once a clock tick, the key-ahead
// buffer every time)
// (Esc at the pause stops the run with abortState 1); the screen preview
// waits 9 - displaySpeed ticks. Returns abortState.
int checkPause();

// The printer-not-ready question: kind 3 message 10 with retry/cancel, kind
// 1 message 9 with its own row. Anything but the first answer sets
// abortState to -1. Returns the answer.
int printerErrorPrompt(int kind);

// Ends a print action on the printer port: the job is finished and judged
// (a printer command is waited for, with a status line, and Esc stops it).
// A job that did not print completely asks the printer-not-ready question:
// retry sends its unprinted rest again in a new job, cancel stops (abortState
// -1). After a stop or cancel the job is only ended. Every print action
// calls this once at its end.
void endPrintAction();

struct PrinterWriteResult {
  bool allPrinted = true;
  int printed = 0;  // characters of the text printed before a failure
};
// Sends text to port 1..3. A character counts as printed only when its
// status, with busy forced on and acknowledge off, is exactly 90h; a
// failing character is sent once more before giving up. A printer device
// that answers the status question gets one character at a time; other
// destinations get large writes, a completed write counting as the status
// of each of its bytes. A kept rest of a failed printer command goes out
// first, in a new job. While the port waits, Esc stops the print
// (abortState 1) and the failing character is not sent again.
PrinterWriteResult printerWrite(int port, std::string_view text);

// The status judgement of printerWrite.
inline bool printerStatusOk(int status) { return ((status | 0x80) & ~0x40 & 0xFF) == 0x90; }

}  // namespace vlr
