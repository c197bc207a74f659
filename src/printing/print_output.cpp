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

// Whether the open output file is a replacing write (a device is not).
bool outputReplacing = false;

// The action's bytes not yet written (the file, or a printer port that
// takes large writes), and from which byte on they belong to which label
// of the status line, with the sequence number as it stood after that
// label. A write that fails is reported with the label it failed in, and
// the labels whose bytes are dropped give their sequence numbers back, as
// if the print had stopped there.
struct StatusMark {
  size_t from = 0;
  int label = 0, copy = 0;
  std::string sequence;
};
struct OutputBuffer {
  std::string bytes;
  std::vector<StatusMark> marks;
  size_t markCount = 0;  // marks in use (their storage is kept)
};
OutputBuffer output;

// The print status line: what it should show, and when it was painted.
struct PrintStatus {
  int label = 0, copy = 0;
  bool pending = false;
  bool painted = false;
  uint32_t paintedTick = 0;
};
PrintStatus status;

// When the pause check last looked at the keyboard and the mouse.
struct PauseLook {
  bool looked = false;
  uint32_t tick = 0;
};
PauseLook pauseLook;

std::string_view stripLineEnd(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return text.substr(0, end);
}

void previewLine(std::string_view piece) {
  static std::vector<uint16_t> rows;
  static std::string shown;
  saveRect(rows, 2, 1, 24, 80);
  restoreRect(rows, 1, 1, 23, 80);
  fillRect(24, 1, 24, 80, kNormalAttr);
  shown.assign(piece);
  if (!piece.empty()) printAt(24, 1, shown, kNormalAttr);
}

// Text 298 with the numbers, into out (its storage kept from paint to paint).
void printStatusTextInto(std::string& out, int label, int copy) {
  out.assign(getText(txt::kPrintingStatus));
  char number[16];
  out += ' ';
  out.append(number, static_cast<size_t>(std::to_chars(number, number + sizeof number, label).ptr - number));
  out += "    Copy: ";
  out.append(number, static_cast<size_t>(std::to_chars(number, number + sizeof number, copy).ptr - number));
}

void paintStatus(int label, int copy) {
  static std::string text;
  printStatusTextInto(text, label, copy);
  showStatus(text);
  presentScreen();  // the terminal shows it now, not only at the run's end
  status.painted = true;
  status.paintedTick = tickCount();
}

// What the status line owes the user is painted before a question or a pause.
void paintPendingStatus() {
  if (!status.pending) return;
  paintStatus(status.label, status.copy);
  status.pending = false;
}

// The mark of the label that byte at of the buffer belongs to (null before
// the first label).
const StatusMark* markAt(size_t at) {
  const StatusMark* owner = nullptr;
  for (size_t i = 0; i < output.markCount && output.marks[i].from <= at; ++i) owner = &output.marks[i];
  return owner && owner->label != 0 ? owner : nullptr;
}

// The status line shows the label a failed write belongs to.
void showStatusAt(size_t at) {
  if (const StatusMark* m = markAt(at)) {
    paintStatus(m->label, m->copy);
    status.pending = m->label != status.label || m->copy != status.copy;
  } else {
    paintPendingStatus();
  }
}

void appendOutput(std::string_view line, bool endLine) {
  if (output.markCount == 0 || output.marks[output.markCount - 1].label != status.label ||
      output.marks[output.markCount - 1].copy != status.copy) {
    if (output.markCount == output.marks.size()) output.marks.emplace_back();
    StatusMark& m = output.marks[output.markCount++];
    m.from = output.bytes.size();
    m.label = status.label;
    m.copy = status.copy;
    m.sequence.assign(printEngine.sequenceText);
  }
  output.bytes.append(line);
  if (endLine) output.bytes.append("\r\n", 2);
}

void clearOutput() {
  output.bytes.clear();
  output.markCount = 0;
}

int askPrinterNotReady() {
  int answer = showMessage(msg::kMsgPrinterNotReady, txt::kButtonsRetryCancel);
  if (answer != 1) printOutput.abortState = -1;
  return answer;
}

// Sends text to the printer port until it is all printed or the print is
// stopped, with the question at every failure; retry sends the unprinted
// rest. Returns how much was printed.
size_t sendToPrinter(std::string_view text) {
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

}  // namespace

void flushPrintOutput() {
  size_t printed = output.bytes.size();
  if (!output.bytes.empty()) {
    if (printOutput.outputTarget == kTargetFile && printOutput.outputFile.isOpen()) {
      int err = writeBytes(printOutput.outputFile, output.bytes.data(), output.bytes.size(), &printed);
      if (err != kOk) {
        printOutput.fileError = err;
        printOutput.abortState = -1;
      }
    } else if (printOutput.outputTarget == kTargetPrinter) {
      printed = sendToPrinter(output.bytes);
    }
  }
  if (printed < output.bytes.size()) {
    // The print stops in the label of the first byte that did not go out:
    // the status line shows it, and the labels dropped with the rest of
    // the buffer give back their sequence numbers.
    showStatusAt(printed);
    if (const StatusMark* m = markAt(printed)) printEngine.sequenceText = m->sequence;
  } else {
    paintPendingStatus();  // the status line again shows where the run is
  }
  clearOutput();
}

std::string printStatusText(int label, int copy) {
  std::string text;
  printStatusTextInto(text, label, copy);
  return text;
}

void showPrintStatus(int label, int copy) {
  if (label != status.label || copy != status.copy) {
    status.label = label;
    status.copy = copy;
    status.pending = true;
  }
  // A person sees no more than one change a tick.
  if (status.pending && (!status.painted || tickCount() != status.paintedTick)) {
    paintStatus(label, copy);
    status.pending = false;
  }
}

void resetPrintOutput() {
  output = OutputBuffer{};
  output.bytes.reserve(kOutputBlock + 4096);
  status = PrintStatus{};
  pauseLook = PauseLook{};
  if (printOutput.outputFile.isOpen()) {
    if (outputReplacing)
      abandonReplace(printOutput.outputFile);
    else
      closeFile(printOutput.outputFile);
  }
  outputReplacing = false;
  printOutput = PrintOutput{};
}

int openOutputFile(const std::string& name) {
  if (printOutput.outputFile.isOpen()) closeOutputFile();
  printOutput.fileError = kOk;
  int err;
  if (isCharacterDevice(name)) {
    outputReplacing = false;
    err = openAppend(printOutput.outputFile, name);
  } else {
    outputReplacing = true;
    err = beginReplace(printOutput.outputFile, name);
  }
  if (err != kOk) printOutput.outputFile = DosFile{};
  return err;
}

int closeOutputFile() {
  DosFile& file = printOutput.outputFile;
  if (file.isOpen() && printOutput.outputTarget == kTargetFile) flushPrintOutput();
  if (file.isOpen()) {
    if (!outputReplacing) {
      closeFile(file);
    } else if (printOutput.fileError != kOk) {
      abandonReplace(file);
    } else {
      // A printout can be made again: it is not forced to the disk first.
      printOutput.fileError = commitReplace(file, false);
    }
  }
  file = DosFile{};
  outputReplacing = false;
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
  status = PrintStatus{};
  pauseLook = PauseLook{};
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
        if (output.bytes.size() >= kOutputBlock) flushPrintOutput();
        break;
      }
      // A printer that answers the status question gets its bytes one by
      // one as they come.
      static std::string whole;
      whole.assign(line);
      if (endLine) whole.append("\r\n", 2);
      sendToPrinter(whole);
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
      if (output.bytes.size() >= kOutputBlock) flushPrintOutput();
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
  if (!byKey && (!pauseLook.looked || now != pauseLook.tick)) {
    pauseLook.looked = true;
    pauseLook.tick = now;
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
    int k = 0;
    while ((k = getKey()) == 0) {
      int buttons = 0, clicked = 0, col = 0, row = 0;
      pollMouse(buttons, clicked, col, row);  // a right click arrives as Esc
    }
    restoreRect(statusLine, 25, 1, 25, 80);
    if (k == key::kEsc) printOutput.abortState = 1;
  } else if (printOutput.outputTarget == kTargetScreen && config.displaySpeed < 9) {
    delayTicks(9 - config.displaySpeed);
  }
  return printOutput.abortState;
}

}  // namespace vlr
