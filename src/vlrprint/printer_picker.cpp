/*
 * Finds the valid printer definition files and lets the user pick one by its description. Both
 * forms of printerFileEntries gather names with their paths and leave testing and sorting to
 * validPrinterFiles. pickPrinterFile shows the descriptions in a list dialog and returns the bare
 * file name, not the path.
 */
#include "vlrprint/printer_picker.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "platform/text.h"
#include "printerdef/printer_definition.h"
#include "screen/dialog.h"
#include "screen/list_dialog.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "vlrprint/vlrprint_dialogs.h"
#include "vlrprint/vlrprint_texts.h"

namespace vlr {

namespace {

constexpr int kVisibleRows = 10;
constexpr int kButtonOk = 1;
constexpr int kButtonHelp = 3;

}  // namespace

namespace {

std::vector<PrinterFileEntry> validPrinterFiles(const std::vector<ProgramFile>& files) {
  std::vector<std::string> entries;
  for (const ProgramFile& f : files) {
    std::string description;
    if (!wildcardMatch("*.PRD", f.name)) continue;
    if (!isPrinterDefinitionFile(f.path, &description)) continue;
    // Description and name are joined so that one string sort orders by description and then by
    // name. The fixed width of 42 lets the loop below split them again.
    entries.push_back(padField(description, kPrinterEntryTextWidth) + f.name);
  }
  sortStringArray(entries, static_cast<int>(entries.size()), false);
  std::vector<PrinterFileEntry> out;
  for (const std::string& e : entries)
    out.push_back({e.substr(0, kPrinterEntryTextWidth), e.substr(kPrinterEntryTextWidth)});
  return out;
}

}  // namespace

std::vector<PrinterFileEntry> printerFileEntries(const std::string& dir) {
  std::vector<DirEntry> files;
  listDirectory(dir, files);
  std::vector<ProgramFile> found;
  for (const DirEntry& f : files)
    if (!f.isDirectory) found.push_back({f.name, joinPath(dir, f.name)});
  return validPrinterFiles(found);
}

std::vector<PrinterFileEntry> printerFileEntries() { return validPrinterFiles(listProgramFiles("*.PRD")); }

std::string pickPrinterFile(const std::string& preselect) {
  const std::vector<PrinterFileEntry> files = printerFileEntries();
  if (files.empty()) {
    showMessage(msg::kMsgNoPrinterFiles, 0);
    return "";
  }
  std::vector<std::string> texts;
  int current = 1;
  for (size_t i = 0; i < files.size(); ++i) {
    texts.push_back(files[i].text);
    // The comparison is exact, upper and lower case included. Without a match current stays at 1,
    // the first entry.
    if (!preselect.empty() && files[i].fileName == preselect) current = static_cast<int>(i) + 1;
  }

  Dialog d;
  buildPrinterDialog(d, txt::kPrinterPickerDialog, 3);
  const HelpContextScope help(txt::kHelpPrinterPicker);
  if (openDialog(d) == 0) return "";
  const int rows = std::min(static_cast<int>(texts.size()), kVisibleRows);
  std::string chosen;
  while (true) {
    const int answer = runListDialog(d, texts, d.window.row + 2, d.window.col + 3, rows, current);
    // Help does not end the choice: the list runs again with current unchanged here.
    if (answer == kButtonHelp) {
      openHelpOn(txt::kHelpPrinterPicker);
      continue;
    }
    // Answer 0 accepts the current entry just as OK does; any other button leaves chosen empty,
    // which the caller sees as cancelled. current counts from 1, the vector from 0.
    if (answer == 0 || answer == kButtonOk) chosen = files[static_cast<size_t>(current - 1)].fileName;
    break;
  }
  closeDialog(d);
  return chosen;
}

}  // namespace vlr
