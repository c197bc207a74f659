#include "printing/format_library.h"

#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "printing/format_picker.h"
#include "printing/layout_dialog.h"
#include "printing/layout_menu.h"
#include "printing/printing_texts.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

FormatState formats;
FormatHooks formatHooks;

void resetFormats() { formats = FormatState{}; }

namespace {

constexpr const char* kFormatExtension = ".LBF";

enum FormatMenuItem : int { kItemNew = 1, kItemEdit = 2, kItemDelete = 3 };

// The format of the layout menu's last run is saved under its own name, or
// set aside; Esc goes back to the layout menu. A cancelled name dialog asks
// again, so that a design is never thrown away by one key.
void editAndSave() {
  formats.editingLibrary = true;
  formats.formatModified = false;
  doc.currentLabel = doc.labelTemplate;
  while (true) {
    layoutMenu();
    int answer = 0;
    while (true) {
      answer = askFormatQuestion(getText(txt::kAskSaveFormat), txt::kHelpSaveFormat);
      if (answer != 1) break;
      const std::string saved = saveFormat(formats.name);
      if (saved.empty()) continue;
      formats.name = saved;
      break;
    }
    if (answer != -1) break;  // Esc: back to the layout menu
  }
  formats.editingLibrary = false;
  doc.name.clear();
}

void newFormat() {
  resetDocument();  // the defaults of a new layout, no marks, a blank template
  formats.name.clear();
  const int16_t previous = doc.layout.lineCount;
  editLayout(doc.layout);
  if (doc.layout.lineCount == 0) {
    doc.layout.lineCount = previous;
    return;
  }
  planCapacity();
  editAndSave();
}

void editFormat() {
  const std::string name = chooseFormat();
  if (name.empty()) return;
  resetDocument();
  if (int err = loadLayoutFile(name)) {
    showMessage(err, 0);
    resetDocument();
    return;
  }
  planCapacity();
  formats.name = findProgramFile(name);
  doc.name = formats.name;  // the title shows the format while it is edited
  editAndSave();
}

void deleteFormat() {
  const std::string name = chooseFormat();
  if (name.empty()) return;
  drawMainScreen();
  if (askFormatQuestion(getText(txt::kAskDeleteFormat) + name, txt::kHelpDeleteFormat) != 1) return;
  if (int err = deleteFile(findProgramFile(name))) showMessage(err, 0);
}

// The format proposed for the open document: its own name with ".LBF",
// where new formats go (the program directory, or the user's own).
std::string documentFormatName() {
  if (doc.name.empty()) return "";
  std::string stem = fileNameOf(doc.name);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return newFilesDirectory() + stem + kFormatExtension;
}

}  // namespace

int askFormatQuestion(const std::string& message, int helpTopic) {
  // The Help button is offered only when there is a help viewer to open.
  const bool help = helpAvailable();
  const HelpContextScope scope(helpTopic);
  int answer = 0;
  do {
    locate(8, 1);
    answer = messageBox(getText(txt::kMessageTitle), "|" + message + "|",
                        getText(help ? txt::kButtonsReplace : txt::kButtonsYesNo), false, colourOf(kColDialog));
    if (answer == 3) openHelpOn(helpTopic);
  } while (answer == 3 && help);
  return answer;
}

int writeFormatFile(const std::string& path) { return writeWholeFile(path, layoutImage()); }

std::string saveFormat(const std::string& name) {
  // A format of a program directory that cannot be written is saved in
  // the user's directory, which the picker searches first.
  std::string proposal = name.empty() ? name : writablePath(name);
  while (true) {
    // Relative names are taken where new formats go, where the picker
    // looks for the formats.
    const std::string startDirectory = filePicker.directory;
    filePicker.directory = newFilesDirectory();
    std::string chosen;
    const bool asked = askFileName(proposal, kFormatExtension, chosen, txt::kFormatSaveTitle);
    filePicker.directory = startDirectory;
    if (!asked) return "";
    proposal = chosen;  // after a failed write the name typed is offered again
    doc.layout.layoutMark = 26;
    const int err = writeFormatFile(chosen);
    if (err == 0) {
      formats.formatModified = false;
      return chosen;
    }
    if (showMessage(err, txt::kButtonsRetryCancel) != 1) return "";
  }
}

void formatLibrary() {
  doc.header.copies = 1;
  doc.header.printKind = 0;
  int selection = 1;
  while (true) {
    drawMainScreen();
    runMenu(txt::kMenuFormats, selection);
    switch (selection) {
      case kItemNew: newFormat(); break;
      case kItemEdit: editFormat(); break;
      case kItemDelete: deleteFormat(); break;
      default:  // Esc, F10 or Return
        resetDocument();
        resetFormats();
        return;
    }
  }
}

void saveLayoutFormat() {
  if (formats.editingLibrary) {
    const std::string saved = saveFormat(formats.name);
    if (!saved.empty()) {
      formats.name = saved;
      doc.name = saved;
    }
  } else if (doc.open) {
    saveFormat(documentFormatName());
  }
  showLayoutDesign();
}

void saveDocumentFormat() { saveFormat(documentFormatName()); }

}  // namespace vlr
