#include "vlr/wiring.h"

#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "printing/print_engine.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "setup/dos_shell.h"
#include "settings/configuration.h"
#include "vlr/vlr_program.h"

namespace vlr {

void wireProgram() {
  settingsHooks.showMessage = [](int code, int buttons) { return showMessage(code, buttons); };

  MenuBarHooks& bar = menuBarHooks;
  bar.saveDocument = [](int) {
    if (doc.open) saveDocument(false);
  };
  bar.printerControl = [](int key) { return printerControl(key); };
  bar.dosShell = [] { dosShell(); };
  bar.documentKey = [](int k) { documentKey(k); };
  bar.workAreaJump = [](int n) { jumpToLabel(n); };
  bar.labelCount = [] { return static_cast<int>(labelCount()); };
  bar.singleLabelView = [] { return doc.header.listView == 0; };
  bar.layoutKindLetter = [] { return printKindLetter(); };
}

}  // namespace vlr
