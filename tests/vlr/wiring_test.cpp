// The program's wiring: what start-up plugs into the layers below.
#include "vlr/wiring.h"

#include "../printing/print_engine_support.h"
#include "labels/printer_loader.h"
#include "screen/menu_bar.h"

namespace vlr {
namespace {

using test::PrintEngineTest;

TEST_F(PrintEngineTest, PrinterKeysWorkInTheMenusFromStartUp) {
  // Start-up plugs the keys in, even without a printer definition.
  config.printerFile = "";
  loadPrinterDefinition();
  wireProgram();
  ASSERT_TRUE(menuBarHooks.printerControl);
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  ASSERT_EQ(test::startHeadless("<A-l><A-p><Esc>"), "");
  int selection = 1;
  runMenu(txt::kMenuPrint, selection);
  EXPECT_EQ(port.received[0], "\r\n\x0C");
}

}  // namespace
}  // namespace vlr
