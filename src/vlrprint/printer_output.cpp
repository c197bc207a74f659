#include "vlrprint/printer_output.h"

#include <string_view>

#include "platform/console.h"
#include "platform/printer_port.h"
#include "printing/print_output.h"
#include "printing/printing_texts.h"
#include "screen/message_box.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"

namespace vlr {

PrintActionState printAction;

void resetPrintAction() { printAction = PrintActionState{}; }

bool printLines(const std::vector<std::string>& lines, bool endLines) {
  // The print output of vlr: the same printer write, the same not-ready
  // question (message 10: Retry sends the part not printed, Cancel ends).
  // The lines go as they are: a listing keeps its fields' blanks.
  printOutput.abortState = 0;
  for (const std::string& line : lines) writeToPrinter(endLines ? line + "\r\n" : line);
  endPrintAction();
  printAction.aborted = printOutput.abortState != 0;
  return !printAction.aborted;
}

bool printerKey(int k) {
  if (k == key::altLetter('P') || k == key::altLetter('F')) return printLines({"\x0C"}, false);
  if (k == key::altLetter('L')) return printLines({""}, true);
  return false;
}

}  // namespace vlr
