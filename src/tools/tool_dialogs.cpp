#include "tools/tool_dialogs.h"

#include <algorithm>
#include <string>

#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

void addDialogHeadings(Dialog& dialog, int text) {
  const std::string all = getText(text);
  size_t start = 0;
  while (start < all.size()) {
    size_t bar = all.find('|', start);
    if (bar == std::string::npos) bar = all.size();
    const auto items = templateItems(all.substr(start, bar - start));
    if (!items.empty() && !items[0].empty()) {
      const int row = items.size() > 1 ? templateNumber(items[1]) : 0;
      const int col = items.size() > 2 ? templateNumber(items[2]) : 0;
      addDialogField(dialog, kInactiveField, items[0], dialog.window.row + row, dialog.window.col + col);
    }
    start = bar + 1;
  }
}

void setRangeField(Dialog& dialog, int k, int value, int maxValue) {
  if (k < 1 || k > dialog.count()) return;
  maxValue = std::max(maxValue, 1);
  setNumberField(dialog, k, std::clamp(value, 1, maxValue), 1, maxValue);
  const DialogField& f = dialog.field(k);
  addDialogField(dialog, kInactiveField, "(1-" + std::to_string(maxValue) + ")", f.row, f.lastCol + 3);
}

int runToolDialog(Dialog& dialog, int helpButton, int topic) {
  if (dialog.handle == 0) {
    // Without a help viewer there is no Help button to press.
    if (!helpAvailable() && helpButton >= 1 && helpButton <= dialog.count()) {
      dialog.field(helpButton).kind = kInactiveField;
      dialog.captions[static_cast<size_t>(helpButton - 1)].clear();
    }
    if (openDialog(dialog) == 0) return -1;
  }
  const int saved = screen.helpContext;
  screen.helpContext = topic;
  int answer;
  while ((answer = runDialog(dialog)) == helpButton) openHelpOn(topic);
  screen.helpContext = saved;
  return answer;
}

void tellUser(const std::string& body) {
  locate(8, 1);
  messageBox("", body, "", false, colourOf(kColDialog));
}

}  // namespace vlr
