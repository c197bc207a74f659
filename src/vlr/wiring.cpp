#include "vlr/wiring.h"

#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "printing/print_engine.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_texts.h"
#include "setup/dos_shell.h"
#include "settings/configuration.h"
#include "tools/directory_labels.h"
#include "tools/label_import.h"
#include "tools/label_search.h"
#include "vlr/vlr_program.h"

namespace vlr {

void wireProgram() {
  settingsHooks.showError = [](int error) { showMessage(error, 0); };
  settingsHooks.askRetry = [](int error) { return showMessage(error, txt::kButtonsRetryCancel) == 1; };

  MenuBarHooks& bar = menuBarHooks;
  bar.saveDocument = [](int) {
    if (doc.open) saveDocument();
  };
  bar.printerControl = [](int key) { return printerControl(key); };
  bar.dosShell = [] { dosShell(); };
  bar.documentKey = [](int k) { documentKey(k); };
  bar.workAreaJump = [](int n) { jumpToLabel(n); };
  bar.labelCount = [] { return static_cast<int>(labelCount()); };
  bar.singleLabelView = [] { return doc.header.listView == 0; };
  bar.layoutKindLetter = [] { return printKindLetter(); };

  labelHooks.findLabels = [] { findLabels(); };
  labelHooks.markBySearch = [] { markLabelsBySearch(); };
  labelHooks.importLabels = [] { importLabels(); };
  labelHooks.disketteLabels = [] { directoryLabels(); };
}

}  // namespace vlr
