/*
 * Changes the print marks of labels, singly or over a range. The menu first settles the range and
 * then asks for the action, and one routine applies it and touches only marks that differ. Label
 * numbers run from 1 to the label count, and the marks on screen are redrawn after the change.
 */
#include "labels/marking.h"

#include <algorithm>
#include <utility>

#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "labels/labels_texts.h"

namespace vlr {

namespace {

// Fields of dialog 465.
constexpr int kRangeFields = 4;
constexpr int kRangeFirst = 1, kRangeLast = 2, kRangeOk = 3;

// Items of menu 4.
constexpr int kMarkAll = 1, kMarkRange = 2, kMarkSearch = 3;

}  // namespace

int applyMarkAction(MarkAction action, int first, int last) {
  if (action == MarkAction::none || labelCount() == 0) return 0;
  // Swapped before limiting: with 10 labels, 12 and 8 become 8..12 and then 8..10. A range wholly
  // past the end, such as 12..15, becomes 12..10 and changes nothing.
  if (first > last) std::swap(first, last);
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(labelCount()));
  int changed = 0;
  for (int n = first; n <= last; ++n) {
    const bool was = isLabelMarked(n);
    const bool now = action == MarkAction::mark ? true : action == MarkAction::unmark ? false : !was;
    if (now != was) {
      setLabelMarked(n, now);
      ++changed;
    }
  }
  return changed;
}

MarkAction askMarkAction() {
  int selection = 1;
  runMenu(txt::kMenuMarkAction, selection);
  // The cast relies on the menu items having the same numbers as the MarkAction values.
  if (selection >= 1 && selection <= 3) return static_cast<MarkAction>(selection);
  return MarkAction::none;
}

bool askMarkRange(int& first, int& last) {
  // At least 1, so the limits below stay valid even without labels.
  const int count = std::max<int>(1, labelCount());
  Dialog d;
  buildDialog(d, txt::kRangeDialog, kRangeFields);
  setNumberField(d, kRangeFirst, std::clamp(first, 1, count), 1, count);
  setNumberField(d, kRangeLast, std::clamp(last, 1, count), 1, count);
  d.defaultButton = kRangeOk;
  d.focus = kRangeFirst;
  if (openDialog(d) == 0) return false;
  const int answer = runDialog(d);
  const int from = fieldNumber(d, kRangeFirst);
  const int to = fieldNumber(d, kRangeLast);
  closeDialog(d);
  // An answer of 0 is accepted like OK. The ends are not put in order here; applyMarkAction does
  // that.
  if (answer != kRangeOk && answer != 0) return false;
  first = std::clamp(from, 1, count);
  last = std::clamp(to, 1, count);
  return true;
}

void markLabelsMenu() {
  int selection = 1;
  runMenu(txt::kMenuMarking, selection);
  switch (selection) {
    case kMarkAll:
      if (MarkAction a = askMarkAction(); a != MarkAction::none) applyMarkAction(a, 1, labelCount());
      break;
    case kMarkRange: {
      if (labelCount() == 0) break;
      // The range is preset from the current label to the last one.
      int first = std::max(docScreen.currentLabel, 1);
      int last = labelCount();
      if (!askMarkRange(first, last)) break;
      if (MarkAction a = askMarkAction(); a != MarkAction::none) applyMarkAction(a, first, last);
      break;
    }
    case kMarkSearch: runFeature(labelHooks.markBySearch); break;
    default:
      return;
  }
  showMarks();
}

void toggleCurrentMark() {
  const int n = docScreen.currentLabel;
  if (n < 1 || n > labelCount()) {
    flashStatusLine();
    return;
  }
  setLabelMarked(n, !isLabelMarked(n));
  showMarks();
}

}  // namespace vlr
