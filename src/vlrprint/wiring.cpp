#include "vlrprint/wiring.h"

#include "screen/menu_bar.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "vlrprint/editor_screen.h"
#include "vlrprint/printer_output.h"

namespace vlr {

void wirePrinterProgram() {
  // vlrprint reads only the settings block of VLR.CNF, silently, and never
  // writes it: the settings files have nothing to report.
  settingsHooks = SettingsHooks{};

  // Help: screenHooks.openHelp(topic) is where the help viewer plugs in, on
  // VLR.HLP in the program directory; every screen of vlrprint sets its
  // topic in screen.helpContext. While it is unset the help keys do nothing,
  // and the help hint and the Help buttons are not shown.

  MenuBarHooks& bar = menuBarHooks;
  bar = MenuBarHooks{};
  bar.saveDocument = [](int menu) { saveFromMenu(menu); };
  bar.printerControl = [](int key) { return printerKey(key); };
  bar.screenInput = [](int menu, int key, int row, int col) { return editorScreenInput(menu, key, row, col); };
}

}  // namespace vlr
