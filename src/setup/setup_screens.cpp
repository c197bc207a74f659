/*
 * Runs the setup screens and the question asked before a file is deleted. setupMenu loops over its
 * menu, passes each choice to a screen and writes the configuration once, when the menu is left.
 * Until then the printer, macro and options screens change only the shared config in memory and
 * what depends on it, such as the loaded printer definition or the mouse. Their dialogs follow one
 * pattern: fields are filled from config, the dialog runs, and values go back into config only
 * after the user has confirmed.
 */
#include "setup/setup_screens.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/printer_loader.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "platform/text.h"
#include "printerdef/printer_definition.h"
#include "screen/dialog.h"
#include "screen/list_box.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "setup/colour_editor.h"
#include "setup/setup_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr int kQuestionRow = 8;
constexpr size_t kPrinterFileWidth = 12;  // an 8.3 name: what VLR.CNF can hold
constexpr int kPrinterRows = 8;           // list rows shown at once
// Ranges of the options dialog.
constexpr int kMinSpeed = 1, kMaxSpeed = 9;
constexpr int kMaxOption = 9999;
constexpr int kMinTab = 1, kMaxTab = 20;

// The count is read from the shared menuBar, so it belongs to the menu run last; ask before
// anything else can run another menu. Selection 0 means the menu was left without choosing an
// item.
bool lastItem(int selection) { return selection == 0 || selection == menuBar.form.count; }

// Runs menu m until it is left (Esc, F10 or its last item); each item
// chosen is acted on, then the screen is drawn again in case it changed.
void runUntilLeft(int m, const std::function<void(int item)>& act) {
  // Kept outside the loop so that the menu is run again with the item chosen last, not with item
  // 1.
  int selection = 1;
  while (true) {
    runMenu(m, selection);
    // Must come before act: an item may run a menu of its own (setup item 1 does), which would
    // change the count that lastItem compares with.
    if (lastItem(selection)) return;
    act(selection);
    redrawScreens();
  }
}

}  // namespace

void redrawScreens() {
  // The main screen goes first; drawn after the document it would cover it.
  drawMainScreen();
  if (doc.open) drawDocumentScreen();
}

void setupMenu() {
  runUntilLeft(txt::kMenuSetup, [](int item) {
    switch (item) {
      case 1: screenColoursMenu(); break;
      case 2: selectPrinter(); break;
      case 3: editMacros(); break;
      case 4: editOptions(); break;
      default: break;
    }
  });
  // Leaving setup stores the settings, changed or not.
  writeConfiguration();
  // runUntilLeft returns without drawing after the last choice, so the screen is restored here.
  redrawScreens();
}

void screenColoursMenu() {
  runUntilLeft(txt::kMenuScreen, [](int item) {
    switch (item) {
      case 1: {
        // The topic holds for the colour editor alone; the scope ends with this case.
        const HelpContextScope help(txt::kHelpColours);
        editColours();
        break;
      }
      case 2: chooseColours(kMonochromeSet); break;
      case 3: chooseColours(kColourSet); break;
      default: break;
    }
  });
}

// ---- the printer ------------------------------------------------------------

namespace {

struct PrinterList {
  std::vector<std::string> entries;          // name, a blank, the description
  // Sorting moves the entries, so the file name is found by the entry's text and not by its
  // position.
  std::map<std::string, std::string> nameOf;  // entry -> file name
};

PrinterList listPrinters() {
  PrinterList list;
  const std::vector<ProgramFile> files = listProgramFiles("*.PRD");
  // At least 12 columns, more if a longer file name exists, so padding never cuts a name and the
  // descriptions line up. With a longest name of 15 characters they start after 16.
  size_t width = kPrinterFileWidth;
  for (const ProgramFile& f : files) width = std::max(width, f.name.size());
  for (const ProgramFile& f : files) {
    std::string description;
    if (!isPrinterDefinitionFile(f.path, &description)) continue;
    std::string entry = padField(f.name, width + 1) + rightTrim(description);
    // Gives the entries one common length, cutting a longer description and filling a shorter one
    // with blanks.
    entry.resize(width + 1 + kPrinterNameWidth, ' ');
    list.nameOf[entry] = f.name;
    list.entries.push_back(entry);
  }
  sortStringArray(list.entries, static_cast<int>(list.entries.size()), false);
  return list;
}

// Stores the choice and loads the definition; false (nothing stored) when
// the name is too long for VLR.CNF.
bool takePrinter(const std::string& name, int port) {
  if (name.size() > kPrinterFileWidth) {
    showMessage(msg::kMsgPrinterNameTooLong, 0);
    return false;
  }
  // The choice goes into config before the load, which takes no arguments. A failed load is
  // reported but still counts as taken: the new name and port stay and the dialog closes.
  config.printerFile = name;
  config.printerPort = static_cast<int16_t>(std::clamp(port, 1, 3));
  if (int err = loadPrinterDefinition()) showMessage(err, 0);
  return true;
}

}  // namespace

void selectPrinter() {
  const HelpContextScope help(txt::kHelpPrinter);
  const PrinterList list = listPrinters();
  if (list.entries.empty()) {
    showMessage(msg::kMsgNoPrinters, 0);
    return;
  }
  const int count = static_cast<int>(list.entries.size());
  // Positions in the list count from 1. The first entry stays current when the configured file is
  // not among those listed.
  int current = 1;
  for (int i = 1; i <= count; ++i)
    if (equalIgnoringCase(list.nameOf.at(list.entries[i - 1]), config.printerFile)) current = i;

  Dialog d;
  buildDialog(d, txt::kPrinterDialog, 3);
  constexpr int kPort = 1, kOk = 2, kCancel = 3;
  setNumberField(d, kPort, std::clamp<int>(config.printerPort, 1, 3), 1, 3);
  d.defaultButton = kOk;
  if (openDialog(d) == 0) return;
  printAt(d.window.row + 2, d.window.col + 3, getText(txt::kPrinterListHeading), d.attr);
  const int top = d.window.row + 3, left = d.window.col + 3;
  const int rows = std::min(count, kPrinterRows);
  int key = -1;
  // Puts the list on the screen once; the calls in the loop pass kListAlreadyDrawn instead.
  selectFromList(list.entries, d.handle, top, left, count, current, kListNormal, key, rows, 1, 0, d.attr);
  bool inList = true;
  // The list is not a field of the dialog: focus 0 means that the list has the keys and no field
  // is marked.
  d.focus = 0;
  drawDialogFields(d);
  while (true) {
    bool confirmed = false;
    if (inList) {
      key = 0;
      selectFromList(list.entries, d.handle, top, left, count, current, kListAlreadyDrawn, key, rows, 1, 0, d.attr);
      if (key == key::kEsc) break;
      if (key == key::kEnter) {
        confirmed = true;
      } else {
        inList = false;
        // The list sits in the Tab ring between Cancel and the port: Shift-Tab goes back to
        // Cancel, other keys that end the list go on to the port.
        d.focus = key == key::kShiftTab ? kCancel : kPort;
        drawDialogFields(d);
      }
    } else {
      // Taken before the step, which may move the focus itself; the tests below need the field
      // where the key was pressed.
      const int before = d.focus;
      const DialogStep step = runDialogStep(d);
      // Tested before Enter, so that pressing Cancel leaves the dialog even if the step also
      // reports the Enter key.
      if (step.key == key::kEsc || (step.pressed && step.field == kCancel)) break;
      if ((step.pressed && step.field == kOk) || step.key == key::kEnter) {
        confirmed = true;
      } else if ((step.key == key::kShiftTab && before == kPort) || (step.key == key::kTab && before == kCancel) ||
                 step.key == 0) {
        inList = true;
        d.focus = 0;
        drawDialogFields(d);
      }
    }
    // A name that is refused keeps the dialog open for another choice. The port is read from the
    // field while the dialog is still up.
    if (confirmed && takePrinter(list.nameOf.at(list.entries[current - 1]), fieldNumber(d, kPort))) break;
  }
  closeDialog(d);
}

// ---- macros and options -------------------------------------------------------

void editMacros() {
  const HelpContextScope help(txt::kHelpMacroEditor);
  Dialog d;
  buildDialog(d, txt::kMacroDialog, kMacroCount + 2);
  // The macros take fields 1 to kMacroCount, so field k belongs to macros[k - 1] and OK comes
  // right after them.
  const int ok = kMacroCount + 1;
  for (int k = 1; k <= kMacroCount; ++k) setFieldText(d, k, config.macros[k - 1].substr(0, kMacroLength));
  d.defaultButton = ok;
  // Alt-0 .. Alt-9 move to the fields here instead of typing the macros.
  const bool macros = screen.macrosEnabled;
  screen.macrosEnabled = false;
  // Stays -1 when the dialog cannot be opened, which then counts as not confirmed.
  int answer = -1;
  if (openDialog(d) != 0) {
    answer = runDialog(d);
    closeDialog(d);
  }
  // Restored on every way out, before the answer is looked at; otherwise macros would stay off
  // after a cancel.
  screen.macrosEnabled = macros;
  if (answer != ok) return;
  // The field texts outlive closeDialog because d still holds them. Trailing blanks are dropped,
  // so a macro cannot end in one.
  for (int k = 1; k <= kMacroCount; ++k) config.macros[k - 1] = rightTrim(d.field(k).text).substr(0, kMacroLength);
}

void editOptions() {
  const HelpContextScope help(txt::kHelpOptions);
  constexpr int kSpeed = 1, kOption = 2, kTab = 3, kSound = 4, kMouse = 5, kDate = 6, kOk = 7;
  Dialog d;
  buildDialog(d, txt::kOptionsDialog, 8);
  // Clamped on the way in as well, since config may hold a value outside the range: a tab width of
  // 0 is shown as 1.
  setNumberField(d, kSpeed, std::clamp<int>(config.displaySpeed, kMinSpeed, kMaxSpeed), kMinSpeed, kMaxSpeed);
  setNumberField(d, kOption, std::clamp<int>(config.option, 0, kMaxOption), 0, kMaxOption);
  setNumberField(d, kTab, std::clamp<int>(config.tabWidth, kMinTab, kMaxTab), kMinTab, kMaxTab);
  // Switches are held as -1 for on and 0 for off, in the fields and in config alike.
  d.field(kSound).state = config.sound != 0 ? -1 : 0;
  d.field(kMouse).state = config.mouse != 0 ? -1 : 0;
  setFieldText(d, kDate, config.dateFormat);
  d.defaultButton = kOk;
  if (openDialog(d) == 0) return;
  const int answer = runDialog(d);
  closeDialog(d);
  if (answer != kOk) return;
  config.displaySpeed = static_cast<int16_t>(std::clamp(fieldNumber(d, kSpeed), kMinSpeed, kMaxSpeed));
  config.option = static_cast<int16_t>(std::clamp(fieldNumber(d, kOption), 0, kMaxOption));
  config.tabWidth = static_cast<int16_t>(std::clamp(fieldNumber(d, kTab), kMinTab, kMaxTab));
  config.sound = d.field(kSound).state ? -1 : 0;
  const bool mouse = d.field(kMouse).state != 0;
  const std::string date = rightTrim(d.field(kDate).text);
  // An empty date format would leave nothing to format with, so the default of a fresh
  // Configuration takes its place.
  config.dateFormat = date.empty() ? Configuration{}.dateFormat : date;
  // The mouse setting counts at once: a mouse switched on is looked for,
  // one switched off is no longer read.
  if (mouse && !screen.mousePresent) {
    if (mouseInit()) mouseShow();
  } else if (!mouse && screen.mousePresent) {
    mouseHide();
    screen.mousePresent = false;
  }
  // Stores the wish, not the outcome: it stays on even when mouseInit has just returned false.
  config.mouse = mouse ? -1 : 0;
}

// ---- deleting a file -----------------------------------------------------------

void deleteFile() {
  const std::string path = pickFile("*.*", txt::kDeleteFileTitle);
  // No file was picked, so there is nothing to ask.
  if (path.empty()) return;
  int answer = 0;
  {
    const HelpContextScope help(txt::kHelpDeleteFile);
    locate(kQuestionRow, 1);
    answer = messageBox("", getText(txt::kAskDeleteFile) + shortenedPath(path), getText(txt::kButtonsYesNo), true,
                        colourOf(kColDialog));
  }
  // Only the first button deletes; every other answer keeps the file.
  if (answer != 1) return;
  // Only the file chosen: a Linux name may itself hold "*" or "?", so it is
  // never read as a pattern.
  if (int err = vlr::deleteFile(std::string_view(path))) showMessage(err, 0);
}

}  // namespace vlr
