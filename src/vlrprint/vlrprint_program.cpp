/*
 * Starts the printer-definition editor, runs its main menu and closes the console again. Arguments
 * are dealt with first, so a help request or a refused argument returns before the screen is
 * started; after that the state is reset, the settings are read, the hooks are wired and the menu
 * loop runs. New, Open and List work on the one shared printerEditor, so each replaces the
 * definition the one before it left there. A cancelled or failed step returns early to the menu.
 */
#include "vlrprint/vlrprint_program.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "platform/text.h"
#include "platform/video.h"
#include "printerdef/printer_definition.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/program_info.h"
#include "texts/text_overlay.h"
#include "vlrprint/editor_screen.h"
#include "vlrprint/printer_editor.h"
#include "vlrprint/printer_output.h"
#include "vlrprint/printer_picker.h"
#include "vlrprint/vlrprint_dialogs.h"
#include "vlrprint/vlrprint_texts.h"
#include "vlrprint/wiring.h"

namespace vlr {

bool loadPrinterFile(const std::string& name) {
  PrinterDefinition& d = printerEditor.definition;
  // The read goes straight into the shared editor state, so there is no copy of the earlier
  // definition to go back to when it fails.
  const int err = readPrinterDefinition(printerFilePath(name), d);
  // The editor's slots are 26 and 42 characters wide.
  for (PrinterCommand& c : d.commands) {
    // The cut comes before the trim because it can leave blanks at the new end: a 30-character
    // name with blanks at positions 25 and 26 is stored with 24 characters.
    c.name = rightTrim(std::string_view(c.name).substr(0, kCommandNameWidth));
    c.text = rightTrim(std::string_view(c.text).substr(0, kCommandTextWidth));
  }
  if (err != kOk) showMessage(err, 0);
  // With kErrPastEnd the message has been shown and the caller still goes on, so true does not
  // mean the read was free of errors.
  return err == kOk || err == kErrPastEnd;
}

namespace {

// New: the header dialog on an empty definition; the editor opens once
// the printer has a description.
void newDefinition() {
  PrinterEditorState& e = printerEditor;
  startNewDefinition(e);
  PrinterDefinition& d = e.definition;
  std::string name, comment1, comment2;
  // Cancel stores nothing, so the test below then sees the empty description of the new definition
  // and the editor stays closed. A description of blanks alone counts as empty too.
  if (headerDialog(name, comment1, comment2)) storeHeader(e, name, comment1, comment2);
  if (rightTrim(d.printerName).empty()) {
    e.displayName.clear();
    return;
  }
  runEditor();
}

// Open and List start from the picker; the file worked on last is
// highlighted in it.
std::string chooseDefinition() {
  // Taken before the clear, since the picker needs the old name. After a cancelled pick or a
  // failed load fileName is left empty.
  const std::string last = printerEditor.fileName;
  printerEditor.fileName.clear();
  const std::string chosen = pickPrinterFile(last);
  if (chosen.empty() || !loadPrinterFile(chosen)) return "";
  printerEditor.fileName = chosen;
  return chosen;
}

void openDefinition() {
  const std::string chosen = chooseDefinition();
  if (chosen.empty()) return;
  printerEditor.displayName = chosen;
  runEditor();
}

void listDefinition() {
  if (chooseDefinition().empty()) return;
  printLines(definitionListing(printerEditor.definition), true);
}

void mainMenu() {
  int selection = 1;
  while (true) {
    switch (chooseFromMenu(txt::kMenuPrinterMain, selection, txt::kHelpPrinterMain)) {
      case 1: newDefinition(); break;
      case 2: openDefinition(); break;
      case 3: listDefinition(); break;
      // Any result but 1 to 3 leads to the question, and any answer but the first button goes back
      // to the menu.
      default:
        locate(8, 1);
        if (askText(txt::kAskLeavePrinterProgram, txt::kButtonsYesNo, false, colourOf(kColDialog)) == 1) return;
        break;
    }
  }
}

}  // namespace

std::string vlrprintHelpText() {
  return R"(Usage: vlrprint [--help | --version]

The printer-definition editor of Tallowbrindle IV: makes, changes, tests
and lists the printer definitions (.PRD files) that tell vlr which bytes
to send for each printer command its labels name ("Bold on", ...).

Definitions are opened from, and saved to, the program directory; when it
cannot be written they are saved in $XDG_CONFIG_HOME/vlr (~/.config/vlr),
which is searched first. Keys and screens: vlrprint(1), and Shift-F1 in
the program.

  --help       show this text
  --version    show the version
)";
}

int runVlrprint(int argc, char** argv) {
  // Both ends are clamped so that the defaults argc 0 and argv null give an empty list; with argc
  // 3 the list holds argv[1] and argv[2].
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + std::max(argc, 0));
  if (int status = answerInfoOptions(args, "vlrprint", vlrprintHelpText()); status >= 0) return status;
  if (!args.empty()) {
    std::fprintf(stderr, "vlrprint: unknown argument \"%s\"\nusage: vlrprint [--help | --version]\n", args[0].c_str());
    return 2;
  }
  loadTextOverlayForPrinterProgram();  // ends the program with its message when the file is bad
  if (int err = startConsoleScreen()) return err;
  resetWindows();
  resetMenuBar();
  resetPrinterEditor();
  resetPrinterScreen();
  resetPrintAction();
  screen.macrosEnabled = false;  // keyboard macros are vlr's

  // The defaults go in before the read; the other way round they would overwrite the settings just
  // read.
  resetConfiguration();  // colour set, printer port 1, sound and mouse on
  readPrinterProgramSettings();
  wirePrinterProgram();
  if (config.mouse != 0 && mouseInit()) {
    mouseTextPointer();
    mouseMoveTo(1, 1);
    mouseShow();
  }

  drawMainFrame();
  mainMenu();

  // The screen is wiped and the cursor restored while the console is still open, so consoleClose
  // comes last.
  mouseHide();
  fillRect(1, 1, 25, 80, 0x07);
  locate(1, 1);
  restoreCursorForExit();
  endPrintJob();
  consoleClose();
  return 0;
}

}  // namespace vlr
