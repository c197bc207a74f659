/*
 * Passes the focus back and forth between a list and the buttons of an open dialog. A focus of 0
 * means that the list has it, so no button is drawn highlighted.
 */
#include "screen/list_dialog.h"

#include "platform/console.h"
#include "screen/list_box.h"

namespace vlr {

int runListDialog(Dialog& d, const std::vector<std::string>& entries, int top, int left, int rows, int& current) {
  const int count = static_cast<int>(entries.size());
  int key = -1;
  // Key -1 makes this call draw only; it also sets the scroll position that the later
  // already-drawn calls depend on.
  selectFromList(entries, d.handle, top, left, count, current, kListNormal, key, rows, 1, 0, d.attr);
  bool inList = true;
  d.focus = 0;
  drawDialogFields(d);
  while (true) {
    if (inList) {
      key = 0;
      selectFromList(entries, d.handle, top, left, count, current, kListAlreadyDrawn, key, rows, 1, 0, d.attr);
      if (key == key::kEnter) return 0;
      if (key == key::kEsc) return -1;
      inList = false;
      d.focus = key == key::kShiftTab ? d.count() : 1;
      drawDialogFields(d);
      continue;
    }
    const int before = d.focus;
    const DialogStep step = runDialogStep(d);
    if (step.key == key::kEsc) return -1;
    if (step.pressed) return step.field;
    if (step.key == key::kEnter) return 0;
    // The step has already moved the focus, so leaving past either end shows only in the focus
    // before it. A click that pressed no button also returns to the list.
    if ((step.key == key::kShiftTab && before == 1) || (step.key == key::kTab && before == d.count()) ||
        step.key == 0) {
      inList = true;
      d.focus = 0;
      drawDialogFields(d);
    }
  }
}

}  // namespace vlr
