/*
 * Shows the label formats found as .LBF files and returns the file name of the one chosen. Each
 * file is read only as far as its layout record, from which the row text is built; files without a
 * valid record are left out. The row text is also the key that leads back to the file name after
 * sorting.
 */
#include "printing/format_picker.h"

#include <map>
#include <vector>

#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "screen/dialog.h"
#include "screen/list_box.h"
#include "screen/list_dialog.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "printing/printing_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr int kVisibleRows = 9;
constexpr int kEntryWidth = 63;

// column counts from 1. Text that would run past the end of the entry is dropped, so the entry
// keeps its length.
void putAt(std::string& entry, int column, const std::string& text) {
  for (size_t i = 0; i < text.size() && column - 1 + i < entry.size(); ++i) entry[column - 1 + i] = text[i];
}

}  // namespace

std::string formatListEntry(std::string_view fileName, std::string_view layout) {
  // The length is tested first, so that byte 40 exists when it is read. The empty result tells
  // chooseFormat to skip the file.
  if (layout.size() < kLayoutSize || static_cast<uint8_t>(layout[40]) != 26) return "";
  std::string entry(kEntryWidth, ' ');
  putAt(entry, 1, padField(fileName, 12));
  putAt(entry, 14, padField(layout.substr(0, 40), 40));
  // The record holds the line count before the width, but the row shows the width first: 35 wide
  // with 5 lines reads "35 x 5". Column 62 leaves two digits for the count within the 63
  // characters.
  putAt(entry, 57, std::to_string(getI16(layout, 43)));  // lineWidth
  putAt(entry, 60, "x");
  putAt(entry, 62, std::to_string(getI16(layout, 41)));  // lineCount
  return entry;
}

std::string chooseFormat() {
  showStatus(getText(txt::kNoFormatsStatus));
  std::vector<std::string> entries;
  std::map<std::string, std::string> nameOf;
  for (const ProgramFile& f : listProgramFiles("*.LBF")) {
    DosFile file;
    if (openRead(file, f.path) != 0) continue;
    std::string layout;
    int err = readString(file, layout, kLayoutSize);
    closeFile(file);
    if (err) continue;
    std::string entry = formatListEntry(f.name, layout);
    // Files that give the same row text share one row, and the first one found keeps it.
    if (entry.empty() || nameOf.count(entry)) continue;
    nameOf[entry] = f.name;
    entries.push_back(entry);
  }
  clearStatus();
  if (entries.empty()) {
    showMessage(msg::kMsgNoFormats, 0);
    return "";
  }
  // Rows begin with the file name, so they sort by it. nameOf is keyed by text, not position, and
  // stays valid.
  sortStringArray(entries, static_cast<int>(entries.size()), false);

  Dialog d;
  buildDialog(d, txt::kFormatDialog, 2);
  d.attr = colourOf(kColDialog);
  const HelpContextScope help(txt::kHelpFormatPicker);
  if (openDialog(d) == 0) return "";
  printAt(d.window.row + 2, d.window.col + 3, getText(txt::kFormatListHeading), d.attr);
  const int top = d.window.row + 3;
  const int left = d.window.col + 3;
  const int count = static_cast<int>(entries.size());
  const int rows = count < kVisibleRows ? count : kVisibleRows;
  int current = 1;
  std::string chosen;
  // OK (button 1) and Enter in the list choose the highlighted format.
  const int answer = runListDialog(d, entries, top, left, rows, current);
  if ((answer == 0 || answer == 1) && current >= 1 && current <= count)
    chosen = nameOf[entries[static_cast<size_t>(current - 1)]];
  closeDialog(d);
  return chosen;
}

}  // namespace vlr
