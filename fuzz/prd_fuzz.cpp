// Fuzz target for printer-definition files: vlr's loader and lookup, the
// pickers' validity test, vlrprint's reader and the dump/source round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "labels/printer_loader.h"
#include "printerdef/printer_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vlr::loadPrinterDefinitionImage(bytes);
  int count = vlr::printerCommandCount();
  for (int k = 1; k <= count; ++k) {
    // Every stored name must be found at its own index or an earlier one.
    int found = vlr::findPrinterCommand(vlr::printerCommandName(k));
    if (found < 1 || found > k) __builtin_trap();
    (void)vlr::printerCommandBytes(k);
  }
  vlr::findPrinterCommand("Bold on");
  vlr::isPrinterDefinitionImage(bytes);

  vlr::PrinterDefinition def;
  vlr::parsePrinterDefinition(bytes, def);
  // What vlrprint writes back must read the same again.
  std::string image = vlr::printerDefinitionImage(def);
  vlr::PrinterDefinition again;
  if (vlr::parsePrinterDefinition(image, again) != 0) __builtin_trap();
  if (vlr::printerDefinitionImage(again) != image) __builtin_trap();
  vlr::PrinterDefinition fromSource;
  vlr::parsePrinterSource(vlr::printerSourceText(def), fromSource);
  vlr::encodeCommandText(bytes.substr(0, 256));
  vlr::resetLoadedPrinter();
  return 0;
}
