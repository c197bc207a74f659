// The print menu (menu 6) and the state of the print engine.
#include "labels/label_document.h"
#include "labels/label_list.h"
#include "labels/marking.h"
#include "printing/print_engine.h"
#include "printing/print_kinds.h"
#include "printing/print_output.h"
#include "printing/printing_texts.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"

namespace vlr {

PrintEngineState printEngine;
PrintEngineHooks printHooks;

// Leaves printHooks and printOutput as they are; the latter has its own resetPrintOutput.
void resetPrintEngine() { printEngine = PrintEngineState{}; }

namespace {

constexpr int kPrintMenuItems = 6;  // the seventh item leaves the menu

}  // namespace

// Any printKind other than 1 or 2, 0 included, counts as labels.
char printKindLetter() {
  switch (doc.header.printKind) {
    case 1:
      return 'E';
    case 2:
      return 'R';
    default:
      return 'L';
  }
}

void printMenu() {
  // A reference into the engine state, so the last choice outlasts this call until
  // resetPrintEngine.
  int& selection = printEngine.menuSelection;
  for (;;) {
    runMenu(txt::kMenuPrint, selection);
    if (selection < 1 || selection > kPrintMenuItems) return;
    // endPrintAction leaves abortState set, so an Esc (1) or cancel (-1) from the previous choice
    // would keep emitLine from printing in this one.
    printOutput.abortState = 0;
    switch (selection) {
      case 1: markLabelsMenu(); break;
      case 2: toggleCurrentMark(); break;
      case 3: printMarkedLabels(); break;
      case 4: printTestLabel(); break;
      case 5: editCurrentLabel(); break;
      case 6: printKindsMenu(); break;
    }
  }
}

}  // namespace vlr
