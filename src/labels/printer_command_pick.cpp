/*
 * Runs a modal pop-up pick list and, on top of it, the choice of a printer command by name. The
 * list sizes a window to its entries, lets selectFromList handle the keys and closes the window
 * before returning a 1-based index. The command picker feeds it the loaded names and turns the
 * index back into a name.
 */
#include "labels/printer_command_pick.h"

#include <algorithm>

#include "labels/label_editor.h"
#include "labels/printer_loader.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/list_box.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "platform/text.h"

namespace vlr {

namespace {

// Compared as an unsigned byte: where char is signed, this byte reads as -1 and would not equal
// 255.
constexpr uint8_t kHeadingByte = 255;


}  // namespace

int pickFromPopup(const std::string& title, const std::vector<std::string>& entries, int top, int left,
                  int maxRows, int helpContext) {
  const int count = static_cast<int>(entries.size());
  if (count == 0) return 0;
  size_t entryWidth = 1;
  for (const std::string& e : entries) entryWidth = std::max(entryWidth, e.size());
  // The title only shows when it fits the border: width - 8 with a shadow.
  entryWidth = std::max(entryWidth, title.size() + 4);
  // The title can set the width: 16 characters over 10-character entries give entryWidth 20 and
  // window width 24, and 24 - 8 leaves exactly 16.
  std::vector<std::string> padded = entries;
  for (std::string& e : padded) e.resize(entryWidth, ' ');

  const int rows = std::clamp(count, 1, std::max(1, maxRows));
  WindowRecord r;
  r.row = top;
  r.col = left;
  r.width = static_cast<int>(entryWidth) + 4;  // frame, highlight blank, shadow
  r.height = rows + 2;
  // The inner max keeps the upper bound at 1 or more, because std::clamp needs low <= high even
  // for an oversized window.
  r.col = std::clamp(r.col, 1, std::max(1, kScreenCols - r.width + 1));
  r.row = std::clamp(r.row, 1, std::max(1, kScreenRows - r.height));
  r.frame = -1;
  r.bodyAttr = colourOf(kColEditor);
  r.decoration = count > rows ? 1 : 0;
  r.title = title;
  const int handle = openWindow(r);
  if (handle == 0) return 0;

  const HelpContextScope scope(helpContext);
  int current = 1, chosen = 0;
  for (;;) {
    int key = 0;
    selectFromList(padded, handle, r.row + 1, r.col + 1, count, current, kListNormal, key, rows, 1, 0,
                   colourOf(kColEditor));
    if (key == key::kEnter) {
      chosen = std::clamp(current, 1, count);
      break;
    }
    if (key == key::kEsc) break;
  }
  closeWindow(handle);
  return chosen;
}

// Names are gathered from 1 to count in order, so the list index is also the command number.
std::string pickPrinterCommand() {
  const int count = printerCommandCount();
  if (count <= 0) {
    showMessage(msg::kMsgNoPrinterCommands, 0);
    return "";
  }
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) names.push_back(printerCommandName(k));
  const int k = pickFromPopup("Printer Commands", names, 4, 24, 15, help::kPrinterCommands);
  if (k == 0) return "";
  const std::string& name = printerCommandName(k);
  // Heading entries are separators: they start with byte 255.
  if (!name.empty() && static_cast<uint8_t>(name[0]) == kHeadingByte) return "";
  return rightTrim(name);
}

}  // namespace vlr
