#include "vlrprint/wiring.h"

#include "screen/menu_bar.h"
#include "screen/screen_services.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"
#include "setup/help_viewer.h"
#include "vlrprint/editor_screen.h"
#include "vlrprint/printer_output.h"

namespace vlr {

void wirePrinterProgram() {
  // vlrprint reads only the settings block of VLR.CNF, silently, and never
  // writes it: the settings files have nothing to report.
  settingsHooks = SettingsHooks{};

  // Help: the viewer on VLR.HLP in the program directory; every screen of
  // vlrprint sets its topic in screen.helpContext.
  screenHooks.openHelp = [](int topic) { showHelp(joinPath(programDirectory(), kVlrHelpFile), topic); };

  MenuBarHooks& bar = menuBarHooks;
  bar = MenuBarHooks{};
  bar.saveDocument = [](int menu) { saveFromMenu(menu); };
  bar.printerControl = [](int key) { return printerKey(key); };
  bar.screenInput = [](int menu, int key, int row, int col) { return editorScreenInput(menu, key, row, col); };
}

}  // namespace vlr
