// The printer keys of every menu: Alt-P, Alt-F, Alt-L and Alt-C.
#include "labels/printer_command_pick.h"
#include "labels/printer_loader.h"
#include "platform/console.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"

namespace vlr {

bool printerControl(int k) {
  std::string bytes;
  bool endLine = false;
  if (k == key::altLetter('P') || k == key::altLetter('F')) {
    bytes.assign(1, '\x0C');  // a form feed
  } else if (k == key::altLetter('L')) {
    endLine = true;
  } else if (k == key::altLetter('C')) {
    const std::string name = pickPrinterCommand();
    const int command = name.empty() ? 0 : findPrinterCommand(name);
    if (command == 0) return false;
    bytes = printerCommandBytes(command);
  } else {
    return false;
  }
  return sendToPrinter(bytes, endLine);
}

}  // namespace vlr
