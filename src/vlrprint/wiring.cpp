#include "vlrprint/wiring.h"

#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "vlrprint/editor_screen.h"
#include "vlrprint/printer_output.h"

namespace vlr {

void wirePrinterProgram() {
  settingsHooks.showError = [](int error) { showMessage(error, 0); };
  settingsHooks.askRetry = [](int error) { return showMessage(error, txt::kButtonsRetryCancel) == 1; };

  // Help: screenHooks.openHelp(topic) is where the help viewer plugs in, on
  // VLR.HLP in the program directory. While it is unset the help keys do
  // nothing and the help hint and Help buttons are not shown.
  screenHooks.openHelp = nullptr;

  MenuBarHooks& bar = menuBarHooks;
  bar = MenuBarHooks{};
  bar.saveDocument = [](int menu) { saveFromMenu(menu); };
  bar.printerControl = [](int key) { return printerKey(key); };
  bar.screenInput = [](int menu, int key, int row, int col) { return editorScreenInput(menu, key, row, col); };
}

}  // namespace vlr
