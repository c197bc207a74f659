/*
 * Fills the hook tables of the settings, screen, label, menu bar and print format layers with
 * small lambdas that forward to functions of higher layers, so the lower ones can call upward
 * without including their headers. The lambdas capture nothing: they read globals such as doc and
 * dataLink when a hook is called, not when it is set. Running this therefore only assigns the
 * hooks and registers the termination hook.
 */
#include "vlr/wiring.h"

#include "datalink/data_file.h"
#include "datalink/field_layout.h"
#include "datalink/field_merge.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "printing/format_library.h"
#include "printing/command_files.h"
#include "printing/print_engine.h"
#include "printing/printing_texts.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "platform/dos_file.h"
#include "platform/termination.h"
#include "setup/dos_shell.h"
#include "setup/help_file.h"
#include "setup/help_viewer.h"
#include "setup/setup_screens.h"
#include "settings/configuration.h"
#include "tools/directory_labels.h"
#include "tools/label_import.h"
#include "tools/label_search.h"
#include "vlr/recovery_offer.h"
#include "vlr/vlr_program.h"

namespace vlr {

void wireProgram() {
  settingsHooks.showError = [](int error) { showMessage(error, 0); };
  // Button 1 is Retry; any other answer means no retry.
  settingsHooks.askRetry = [](int error) { return showMessage(error, txt::kButtonsRetryCancel) == 1; };
  screenHooks.openHelp = [](int topic) { showHelp(joinPath(programDirectory(), kVlrHelpFile), topic); };

  LabelHooks& labels = labelHooks;
  labels.openLinkedData = [] { return openLinkedData(); };
  labels.loadRecordLabel = [](int n) { loadRecordLabel(n); };
  labels.editFieldLayout = [] { editFieldLayout(); };
  labels.recordDeleted = [](int n) { return recordDeleted(n); };
  labels.readDataRecord = [](int n, std::string& record) {
    // The outcome of the read is taken from the shared dataError, so it is cleared first: an error
    // left by an earlier read would make a good one look failed. On failure record keeps what the
    // caller had in it.
    dataLink.info.dataError = 0;
    readRecord(n);
    if (dataLink.info.dataError != 0) return false;
    record = dataLink.recordBuffer;
    return true;
  };

  MenuBarHooks& bar = menuBarHooks;
  bar.saveDocument = [](int menu) {
    // The two saves are independent: the layout menu saves its format even with no document open,
    // and with one open the document goes first.
    if (doc.open) saveDocument();
    if (menu == txt::kMenuLayout) saveLayoutFormat();  // and the format of the layout menu
  };
  bar.printerControl = [](int key) { return printerControl(key); };
  bar.commandFiles = [] { commandFiles(); };
  bar.dosShell = [] { dosShell(); };
  bar.documentKey = [](int k) { documentKey(k); };
  bar.workAreaJump = [](int n) { jumpToLabel(n); };
  bar.labelCount = [] { return static_cast<int>(labelCount()); };
  bar.singleLabelView = [] { return doc.header.listView == 0; };
  bar.layoutKindLetter = [] { return printKindLetter(); };

  labels.findLabels = [] { findLabels(); };
  labels.markBySearch = [] { markLabelsBySearch(); };
  labels.importLabels = [] { importLabels(); };
  labels.disketteLabels = [] { directoryLabels(); };

  formatHooks.printerSetup = [] { selectPrinter(); };

  // Told to end from outside: a changed document goes to its recovery copy.
  setTerminationHook(recoverOnEnd);
}

}  // namespace vlr
