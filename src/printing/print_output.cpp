#include "printing/print_output.h"

#include <vector>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "printing/printing_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

PrintOutput printOutput;

namespace {

constexpr int kPreviewWidth = 79;
constexpr int kNormalAttr = 7;

// Whether the open output file is a replacing write (a device is not).
bool outputReplacing = false;

// The lines of a file or of standard output are gathered and written in
// large pieces: a system call per line would cost more than the printing
// itself. A device gets each line as it comes.
constexpr size_t kOutputPieceBytes = 64 * 1024;
bool outputGathered = false;
std::string outputPending;

// Writes what is gathered; a failure stops the run (abortState -1) and is
// kept as the file's error.
void writePendingOutput() {
  if (outputPending.empty()) return;
  const int err = printOutput.outputFile.isOpen() ? writeString(printOutput.outputFile, outputPending) : kErrBadFileName;
  outputPending.clear();
  if (err != kOk) {
    printOutput.fileError = err;
    printOutput.abortState = -1;
  }
}

std::string_view stripLineEnd(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return text.substr(0, end);
}

void previewLine(std::string_view piece) {
  std::vector<uint16_t> rows;
  saveRect(rows, 2, 1, 24, 80);
  restoreRect(rows, 1, 1, 23, 80);
  fillRect(24, 1, 24, 80, kNormalAttr);
  if (!piece.empty()) printAt(24, 1, std::string(piece), kNormalAttr);
}

}  // namespace

void resetPrintOutput() {
  if (printOutput.outputFile.isOpen()) {
    if (outputReplacing)
      abandonReplace(printOutput.outputFile);
    else
      closeFile(printOutput.outputFile);
  }
  outputReplacing = false;
  outputGathered = false;
  outputPending.clear();
  printOutput = PrintOutput{};
}

int openOutputFile(const std::string& name) {
  if (printOutput.outputFile.isOpen()) closeOutputFile();
  printOutput.fileError = kOk;
  int err;
  outputPending.clear();
  if (isCharacterDevice(name)) {
    outputReplacing = false;
    outputGathered = false;
    err = openAppend(printOutput.outputFile, name);
  } else {
    outputReplacing = true;
    outputGathered = true;
    err = beginReplace(printOutput.outputFile, name);
  }
  if (err != kOk) printOutput.outputFile = DosFile{};
  return err;
}

int openOutputToStandardOutput() {
  if (printOutput.outputFile.isOpen()) closeOutputFile();
  printOutput.fileError = kOk;
  outputPending.clear();
  outputReplacing = false;
  outputGathered = true;
  const int err = openStandardOutput(printOutput.outputFile);
  if (err != kOk) printOutput.outputFile = DosFile{};
  return err;
}

int closeOutputFile() {
  DosFile& file = printOutput.outputFile;
  if (printOutput.fileError == kOk) writePendingOutput();
  outputPending.clear();
  if (file.isOpen()) {
    if (!outputReplacing) {
      closeFile(file);
    } else if (printOutput.fileError != kOk) {
      abandonReplace(file);
    } else {
      printOutput.fileError = commitReplace(file);
    }
  }
  file = DosFile{};
  outputReplacing = false;
  outputGathered = false;
  return printOutput.fileError;
}

namespace {

// The status line under the wait for a printer command to finish.
std::vector<uint16_t> waitStatusLine;
bool waitStatusShown = false;

// While the printer port waits: the status line says so at the end of a
// job, and Esc (or a right click) stops the print.
bool printerWait(bool finishing) {
  if (finishing && !waitStatusShown) {
    waitStatusShown = true;
    saveRect(waitStatusLine, 25, 1, 25, 80);
    showStatus(getText(txt::kPrinterWaitStatus));
    presentScreen();
  }
  int buttons = 0, clicked = 0, col = 0, row = 0;
  pollMouse(buttons, clicked, col, row);  // a right click arrives as Esc
  if (keyWaiting() && peekKey() == key::kEsc) {
    getKey();
    printOutput.abortState = 1;
    return true;
  }
  return false;
}

void watchPrinterWaits() { setPrinterWaitHook(printerWait); }

void clearWaitStatus() {
  if (!waitStatusShown) return;
  restoreRect(waitStatusLine, 25, 1, 25, 80);
  waitStatusShown = false;
}

// A failing write is not tried once more when the user stopped the wait or
// a printer command failed (its rest waits for the question's retry).
bool tryAgain(int port) { return printOutput.abortState == 0 && !printerHasRest(port); }

}  // namespace

PrinterWriteResult printerWrite(int port, std::string_view text) {
  PrinterWriteResult result;
  watchPrinterWaits();
  if (printerHasRest(port) && !printerStatusOk(printerResend(port))) {
    result.allPrinted = false;
    return result;
  }
  if (!text.empty() && printerTakesBlocks(port)) {
    size_t done = 0;
    bool again = false;
    while (done < text.size()) {
      size_t sent = 0;
      const int status = printerSendBlock(port, text.substr(done), sent);
      done += sent;
      if (printerStatusOk(status) && done == text.size()) break;
      if (sent > 0) again = false;  // the first byte that did not go out gets its second try
      if (again || !tryAgain(port)) {
        result.allPrinted = false;
        break;
      }
      again = true;
    }
    result.printed = static_cast<int>(done);
    return result;
  }
  for (char c : text) {
    uint8_t ch = static_cast<uint8_t>(c);
    if (!printerStatusOk(printerSendChar(port, ch)) && (!tryAgain(port) || !printerStatusOk(printerSendChar(port, ch)))) {
      result.allPrinted = false;
      return result;
    }
    result.printed++;
  }
  return result;
}

void endPrintAction() {
  const int port = config.printerPort;
  watchPrinterWaits();
  if (printOutput.abortState == 0) {
    for (;;) {
      if (printerStatusOk(finishPrintJob(port)) || printOutput.abortState != 0) break;
      clearWaitStatus();
      printerErrorPrompt(3);
      if (printOutput.abortState != 0) break;
      printerResend(port);  // a failure shows at the next finish
    }
    if (printOutput.abortState != 0) dropPrinterRest(port);
  } else {
    endPrintJob();
  }
  clearWaitStatus();
}

bool sendToPrinter(std::string_view bytes, bool endLine) {
  const int16_t savedTarget = printOutput.outputTarget;
  const int16_t savedAbort = printOutput.abortState;
  printOutput.outputTarget = kTargetPrinter;
  printOutput.abortState = 0;
  emitLine(bytes, endLine);
  endPrintAction();
  const bool sent = printOutput.abortState == 0;
  printOutput.outputTarget = savedTarget;
  printOutput.abortState = savedAbort;
  return sent;
}

int printerErrorPrompt(int kind) {
  int answer = kind == 1 ? showMessage(msg::kMsgNotForLinked, txt::kButtonsContinueCancel)
                         : showMessage(msg::kMsgPrinterNotReady, txt::kButtonsRetryCancel);
  if (answer != 1) printOutput.abortState = -1;
  return answer;
}

void writeToPrinter(std::string_view bytes) {
  std::string_view rest = bytes;
  while (printOutput.abortState == 0) {
    PrinterWriteResult r = printerWrite(config.printerPort, rest);
    if (r.allPrinted) break;
    printerErrorPrompt(3);
    rest.remove_prefix(static_cast<size_t>(r.printed));
  }
}

void emitLine(std::string_view text, bool endLine) {
  // Raw command bytes go to the printer exactly as given: a command may
  // well end in a 0 or a 32 (ESC - 0), and without it the printer would
  // take the next byte it gets as the missing parameter.
  const bool rawBytes = !endLine && printOutput.outputTarget == kTargetPrinter;
  std::string line(rawBytes ? text : stripLineEnd(text));
  switch (printOutput.outputTarget) {
    case kTargetPrinter: {
      if (endLine) line += "\r\n";
      writeToPrinter(line);
      break;
    }
    case kTargetScreen: {
      if (printOutput.abortState != 0) break;
      mouseHide();
      size_t pos = 0;
      do {
        previewLine(std::string_view(line).substr(pos, kPreviewWidth));
        pos += kPreviewWidth;
      } while (pos < line.size());
      mouseShow();
      break;
    }
    case kTargetFile: {
      // A file always gets whole lines, whatever endLine says.
      if (printOutput.fileError != kOk) break;
      outputPending += line;
      outputPending += "\r\n";
      if (!outputGathered || outputPending.size() >= kOutputPieceBytes) writePendingOutput();
      break;
    }
    default:
      break;
  }
}

int checkPause() {
  bool pause = keyWaiting();
  if (pause) {
    getKey();  // the key that asked for the pause
  } else {
    int buttons = 0, clicked = 0, col = 0, row = 0;
    pollMouse(buttons, clicked, col, row);
    pause = buttons != 0;
  }
  if (pause) {
    std::vector<uint16_t> statusLine;
    saveRect(statusLine, 25, 1, 25, 80);
    showStatus(getText(txt::kPausedStatus));
    const int k = waitForKey();
    restoreRect(statusLine, 25, 1, 25, 80);
    if (k == key::kEsc) printOutput.abortState = 1;
  } else if (printOutput.outputTarget == kTargetScreen && config.displaySpeed < 9) {
    delayTicks(9 - config.displaySpeed);
  }
  return printOutput.abortState;
}

}  // namespace vlr
