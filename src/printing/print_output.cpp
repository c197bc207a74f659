#include "printing/print_output.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "printing/print_engine.h"
#include "printing/printing_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

PrintOutput printOutput;

namespace {

constexpr int kPreviewWidth = 79;
constexpr int kNormalAttr = 7;
// The bytes of a print action go out in writes of about this size.
constexpr size_t kOutputBlock = 64 * 1024;

std::string_view stripLineEnd(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return text.substr(0, end);
}

void previewLine(std::string_view piece) {
  std::vector<uint16_t>& rows = printOutput.previewRows;
  saveRect(rows, 2, 1, 24, 80);
  restoreRect(rows, 1, 1, 23, 80);
  fillRect(24, 1, 24, 80, kNormalAttr);
  printOutput.previewText.assign(piece);
  if (!piece.empty()) printAt(24, 1, printOutput.previewText, kNormalAttr);
}

// Overlay text `text` (298, or the envelopes' 299) with the numbers, into out.
void printStatusTextInto(std::string& out, int text, int label, int copy) {
  out.assign(getText(text));
  char number[16];
  out += ' ';
  out.append(number, static_cast<size_t>(std::to_chars(number, number + sizeof number, label).ptr - number));
  out += "    Copy: ";
  out.append(number, static_cast<size_t>(std::to_chars(number, number + sizeof number, copy).ptr - number));
}

void paintStatus(int text, int label, int copy) {
  // Into storage kept from paint to paint.
  printStatusTextInto(printOutput.statusText, text, label, copy);
  showStatus(printOutput.statusText);
  presentScreen();  // the terminal shows it now, not only at the run's end
  printOutput.statusPainted = true;
  printOutput.statusPaintedTick = tickCount();
}

// What the status line owes the user is painted before a question or a pause.
void paintPendingStatus() {
  if (!printOutput.statusPending) return;
  paintStatus(printOutput.statusTextNumber, printOutput.statusLabel, printOutput.statusCopy);
  printOutput.statusPending = false;
}

// The mark of the label that byte at of the buffer belongs to (null before
// the first label).
const OutputStatusMark* markAt(size_t at) {
  const OutputStatusMark* owner = nullptr;
  for (size_t i = 0; i < printOutput.markCount && printOutput.marks[i].from <= at; ++i) owner = &printOutput.marks[i];
  return owner && owner->label != 0 ? owner : nullptr;
}

// The status line shows the label a failed write belongs to.
void showStatusAt(size_t at) {
  if (const OutputStatusMark* m = markAt(at)) {
    paintStatus(m->text, m->label, m->copy);
    printOutput.statusPending = m->text != printOutput.statusTextNumber || m->label != printOutput.statusLabel ||
                                m->copy != printOutput.statusCopy;
  } else {
    paintPendingStatus();
  }
}

void appendOutput(std::string_view line, bool endLine) {
  const OutputStatusMark* last = printOutput.markCount == 0 ? nullptr : &printOutput.marks[printOutput.markCount - 1];
  if (!last || last->text != printOutput.statusTextNumber || last->label != printOutput.statusLabel ||
      last->copy != printOutput.statusCopy) {
    if (printOutput.markCount == printOutput.marks.size()) printOutput.marks.emplace_back();
    OutputStatusMark& m = printOutput.marks[printOutput.markCount++];
    m.from = printOutput.buffer.size();
    m.text = printOutput.statusTextNumber;
    m.label = printOutput.statusLabel;
    m.copy = printOutput.statusCopy;
    m.sequence.assign(printEngine.sequenceText);
  }
  printOutput.buffer.append(line);
  if (endLine) printOutput.buffer.append("\r\n", 2);
}

void clearOutput() {
  printOutput.buffer.clear();
  printOutput.markCount = 0;
}

int askPrinterNotReady() {
  int answer = showMessage(msg::kMsgPrinterNotReady, txt::kButtonsRetryCancel);
  if (answer != 1) printOutput.abortState = -1;
  return answer;
}

}  // namespace

size_t writeToPrinter(std::string_view text) {
  std::string_view rest = text;
  while (printOutput.abortState == 0) {
    PrinterWriteResult r = printerWrite(config.printerPort, rest);
    rest.remove_prefix(static_cast<size_t>(r.printed));
    if (r.allPrinted) break;
    showStatusAt(text.size() - rest.size());
    askPrinterNotReady();
  }
  return text.size() - rest.size();
}

void flushPrintOutput() {
  size_t printed = printOutput.buffer.size();
  if (!printOutput.buffer.empty()) {
    if (printOutput.outputTarget == kTargetFile && printOutput.outputFile.isOpen()) {
      int err = writeBytes(printOutput.outputFile, printOutput.buffer.data(), printOutput.buffer.size(), &printed);
      if (err != kOk) {
        printOutput.fileError = err;
        printOutput.abortState = -1;
      }
    } else if (printOutput.outputTarget == kTargetPrinter) {
      printed = writeToPrinter(printOutput.buffer);
    }
  }
  if (printed < printOutput.buffer.size()) {
    // The print stops in the label of the first byte that did not go out:
    // the status line shows it, and the labels dropped with the rest of
    // the buffer give back their sequence numbers.
    showStatusAt(printed);
    if (const OutputStatusMark* m = markAt(printed)) printEngine.sequenceText = m->sequence;
  } else {
    paintPendingStatus();  // the status line again shows where the run is
  }
  clearOutput();
}

std::string printStatusText(int label, int copy) {
  std::string text;
  printStatusTextInto(text, txt::kPrintingStatus, label, copy);
  return text;
}

void showPrintStatus(int label, int copy) {
  if (label != printOutput.statusLabel || copy != printOutput.statusCopy ||
      printOutput.statusTextNumber != txt::kPrintingStatus) {
    printOutput.statusTextNumber = txt::kPrintingStatus;
    printOutput.statusLabel = label;
    printOutput.statusCopy = copy;
    printOutput.statusPending = true;
  }
  // A person sees no more than one change a tick.
  if (printOutput.statusPending && (!printOutput.statusPainted || tickCount() != printOutput.statusPaintedTick)) {
    paintStatus(txt::kPrintingStatus, label, copy);
    printOutput.statusPending = false;
  }
}

const std::string& showPrintStatusNow(int text, int label, int copy) {
  printOutput.statusTextNumber = text;
  printOutput.statusLabel = label;
  printOutput.statusCopy = copy;
  printOutput.statusPending = false;
  printStatusTextInto(printOutput.statusText, text, label, copy);
  showStatus(printOutput.statusText);
  return printOutput.statusText;
}

void resetPrintOutput() {
  if (printOutput.outputFile.isOpen()) {
    if (printOutput.outputReplacing)
      abandonReplace(printOutput.outputFile);
    else
      closeFile(printOutput.outputFile);
  }
  printOutput = PrintOutput{};
  printOutput.buffer.reserve(kOutputBlock + 4096);
}

int openOutputFile(const std::string& name) {
  if (printOutput.outputFile.isOpen()) closeOutputFile();
  printOutput.fileError = kOk;
  int err;
  if (isCharacterDevice(name)) {
    printOutput.outputReplacing = false;
    err = openAppend(printOutput.outputFile, name);
  } else {
    printOutput.outputReplacing = true;
    err = beginReplace(printOutput.outputFile, name);
  }
  if (err != kOk) printOutput.outputFile = DosFile{};
  return err;
}

int openOutputToStandardOutput() {
  if (printOutput.outputFile.isOpen()) closeOutputFile();
  printOutput.fileError = kOk;
  printOutput.outputReplacing = false;
  const int err = openStandardOutput(printOutput.outputFile);
  if (err != kOk) printOutput.outputFile = DosFile{};
  return err;
}

int closeOutputFile() {
  DosFile& file = printOutput.outputFile;
  if (file.isOpen() && printOutput.outputTarget == kTargetFile) flushPrintOutput();
  if (file.isOpen()) {
    if (!printOutput.outputReplacing) {
      closeFile(file);
    } else if (printOutput.fileError != kOk) {
      abandonReplace(file);
    } else {
      // A printout can be made again: it is not forced to the disk first.
      printOutput.fileError = commitReplace(file, false);
    }
  }
  file = DosFile{};
  printOutput.outputReplacing = false;
  return printOutput.fileError;
}

namespace {

// While the printer port waits: the status line says so at the end of a
// job, and Esc (or a right click) stops the print.
bool printerWait(bool finishing) {
  if (finishing && !printOutput.waitStatusShown) {
    printOutput.waitStatusShown = true;
    saveRect(printOutput.waitStatusLine, 25, 1, 25, 80);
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
  if (!printOutput.waitStatusShown) return;
  restoreRect(printOutput.waitStatusLine, 25, 1, 25, 80);
  printOutput.waitStatusShown = false;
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
      const int answer = printerSendBlock(port, text.substr(done), sent);
      done += sent;
      if (printerStatusOk(answer) && done == text.size()) break;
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
  if (printOutput.outputTarget == kTargetPrinter) flushPrintOutput();
  if (printOutput.abortState == 0) {
    for (;;) {
      if (printerStatusOk(finishPrintJob(port)) || printOutput.abortState != 0) break;
      clearWaitStatus();
      paintPendingStatus();
      askPrinterNotReady();
      if (printOutput.abortState != 0) break;
      printerResend(port);  // a failure shows at the next finish
    }
    if (printOutput.abortState != 0) dropPrinterRest(port);
  } else {
    endPrintJob();
  }
  clearWaitStatus();
  clearOutput();
  // The next action starts with a status line and a pause check of its own.
  printOutput.statusTextNumber = txt::kPrintingStatus;
  printOutput.statusLabel = printOutput.statusCopy = 0;
  printOutput.statusPending = printOutput.statusPainted = false;
  printOutput.pauseLooked = false;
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
  flushPrintOutput();
  if (kind != 1) return askPrinterNotReady();
  int answer = showMessage(msg::kMsgNotForLinked, txt::kButtonsContinueCancel);
  if (answer != 1) printOutput.abortState = -1;
  return answer;
}

void emitLine(std::string_view text, bool endLine) {
  // Raw command bytes go to the printer exactly as given: a command may
  // well end in a 0 or a 32 (ESC - 0), and without it the printer would
  // take the next byte it gets as the missing parameter.
  const bool rawBytes = !endLine && printOutput.outputTarget == kTargetPrinter;
  const std::string_view line = rawBytes ? text : stripLineEnd(text);
  switch (printOutput.outputTarget) {
    case kTargetPrinter: {
      if (printOutput.abortState != 0) break;
      if (printerTakesBlocks(config.printerPort)) {
        appendOutput(line, endLine);
        if (printOutput.buffer.size() >= kOutputBlock) flushPrintOutput();
        break;
      }
      // A printer that answers the status question gets its bytes one by
      // one as they come.
      std::string& whole = printOutput.printerLine;
      whole.assign(line);
      if (endLine) whole.append("\r\n", 2);
      writeToPrinter(whole);
      break;
    }
    case kTargetScreen: {
      if (printOutput.abortState != 0) break;
      mouseHide();
      size_t pos = 0;
      do {
        previewLine(line.substr(std::min(pos, line.size()), kPreviewWidth));
        pos += kPreviewWidth;
      } while (pos < line.size());
      mouseShow();
      break;
    }
    case kTargetFile: {
      if (!printOutput.outputFile.isOpen()) {
        printOutput.fileError = kErrBadFileName;
        printOutput.abortState = -1;
        break;
      }
      // A file always gets whole lines, whatever endLine says.
      appendOutput(line, true);
      if (printOutput.buffer.size() >= kOutputBlock) flushPrintOutput();
      break;
    }
    default:
      break;
  }
}

int checkPause() {
  // The keyboard and the mouse are looked at once a clock tick (nobody can
  // tell a later pause), the key-ahead buffer before every line.
  bool byKey = !screen.keyAhead.empty();
  bool byMouse = false;
  const uint32_t now = tickCount();
  if (!byKey && (!printOutput.pauseLooked || now != printOutput.pauseTick)) {
    printOutput.pauseLooked = true;
    printOutput.pauseTick = now;
    byKey = keyWaiting();
    if (!byKey) {
      int buttons = 0, clicked = 0, col = 0, row = 0;
      pollMouse(buttons, clicked, col, row);
      byMouse = buttons != 0;
    }
  }
  if (byKey) getKey();  // the key that asked for the pause
  const bool pause = byKey || byMouse;
  if (pause) {
    // What was printed before the pause is out before it shows.
    flushPrintOutput();
    std::vector<uint16_t> statusLine;
    saveRect(statusLine, 25, 1, 25, 80);
    showStatus(getText(txt::kPausedStatus));
    const int k = waitForKey();  // a right click arrives as Esc
    restoreRect(statusLine, 25, 1, 25, 80);
    if (k == key::kEsc) printOutput.abortState = 1;
  } else if (printOutput.outputTarget == kTargetScreen && config.displaySpeed < 9) {
    delayTicks(9 - config.displaySpeed);
  }
  return printOutput.abortState;
}

}  // namespace vlr
