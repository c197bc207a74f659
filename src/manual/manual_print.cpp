/*
 * Turns manual lines into their printed form and sends them to a printer port or a file. A run
 * calls openManualOutput, then writeManualOutput for each piece, then closeManualOutput. In
 * between, ManualOutput carries the state: port selects the printer or the file branch, and
 * replacing and failed decide how a file is finished.
 */
#include "manual/manual_print.h"

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "platform/text.h"
#include "printing/print_output.h"

namespace vlr {

bool asciiCharSet(const PrintSettings& settings) {
  return settings.charSet != "I" && settings.charSet != "i";
}

bool printRangeValid(const PrintSettings& settings, int pageCount) {
  return settings.firstPage >= 1 && settings.lastPage >= settings.firstPage &&
         settings.lastPage <= pageCount;
}

uint8_t asciiReplacement(uint8_t c) {
  if (c < 0x80) return c;
  if ((c >= 0xB0 && c <= 0xB3) || c == 0xBA || (c >= 0xDB && c <= 0xDE)) return '|';
  if (c == 0xC4) return '-';
  if (c == 0xCD || c == 0xF0) return '=';
  return '+';
}

std::string printedLine(std::string_view text, int margin, bool ascii) {
  std::string field(kPrintFieldWidth, ' ');
  // Margin 10 starts the text at index 9, which leaves room for 119 characters; anything longer is
  // cut off.
  const size_t start = static_cast<size_t>(margin < 1 ? 1 : margin) - 1;
  for (size_t i = 0; i < text.size() && start + i < field.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    field[start + i] = static_cast<char>(ascii ? asciiReplacement(c) : c);
  }
  return rightTrim(field);
}

int destinationPort(std::string_view name) {
  std::string n = rightTrim(upperAscii(name));
  // "lpt2:" becomes "LPT2" and gives port 2, while "LPT4" gives 0 and is therefore taken as a file
  // name.
  if (!n.empty() && n.back() == ':') n.pop_back();
  if (n == "PRN") return 1;
  if (n.size() == 4 && n.compare(0, 3, "LPT") == 0 && n[3] >= '1' && n[3] <= '3') return n[3] - '0';
  return 0;
}

int openManualOutput(ManualOutput& out, const std::string& destination) {
  out = ManualOutput{};
  out.port = destinationPort(destination);
  if (out.port != 0) {
    // The printer write of the print output: Esc while the printer waits
    // stops that write, which the manual's error prompt then offers again.
    printOutput.abortState = 0;
    return kOk;
  }
  int err;
  if (isCharacterDevice(resolvePath(destination))) {
    err = openAppend(out.file, destination);
  } else {
    out.replacing = true;
    err = beginReplace(out.file, destination);
  }
  // Clears replacing as well, so a failed open leaves nothing for closeManualOutput to finish.
  if (err != kOk) out = ManualOutput{};
  return err;
}

bool writeManualOutput(ManualOutput& out, std::string_view& rest) {
  if (out.port != 0) {
    PrinterWriteResult r = printerWrite(out.port, rest);
    // If 60 of 100 bytes were printed, rest keeps the last 40 and a retry goes on from there.
    rest.remove_prefix(static_cast<size_t>(r.printed));
    out.failed = !r.allPrinted;
    printOutput.abortState = 0;  // a retry is the user's choice at the prompt
    return r.allPrinted;
  }
  if (!out.file.isOpen() || writeString(out.file, rest) != kOk) {
    out.failed = true;
    return false;
  }
  rest = {};
  // A retry that succeeds clears the earlier failure, so closing commits the new file instead of
  // abandoning it.
  out.failed = false;
  return true;
}

void closeManualOutput(ManualOutput& out) {
  if (out.port != 0) {
    endPrintJob();
  } else if (out.file.isOpen()) {
    if (!out.replacing)
      closeFile(out.file);
    else if (out.failed)
      abandonReplace(out.file);
    else
      commitReplace(out.file);
  }
  out = ManualOutput{};
}

}  // namespace vlr
