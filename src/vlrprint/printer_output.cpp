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
  printAction.aborted = false;
  for (const std::string& line : lines) {
    if (printAction.aborted) break;
    std::string text = endLines ? line + "\r\n" : line;
    std::string_view rest = text;
    while (true) {
      const PrinterWriteResult r = printerWrite(config.printerPort, rest);
      if (r.allPrinted) break;
      // What the printer took is on the paper already; a retry sends the rest.
      rest.remove_prefix(static_cast<size_t>(r.printed));
      if (showMessage(msg::kMsgPrinterNotReady, txt::kButtonsRetryCancel) != 1) {
        printAction.aborted = true;
        break;
      }
    }
  }
  endPrintJob();
  return !printAction.aborted;
}

bool printerKey(int k) {
  if (k == key::altLetter('P') || k == key::altLetter('F')) return printLines({"\x0C"}, false);
  if (k == key::altLetter('L')) return printLines({""}, true);
  return false;
}

}  // namespace vlr
