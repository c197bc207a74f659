// Marking labels for printing: all of them, a range of numbers, or the one
// shown. The selection set of the document holds the marks; markedCount is
// kept in step by setLabelMarked. Marks are not part of the label file, so
// marking never makes the document modified.
#pragma once

namespace vlr {

enum class MarkAction : int {
  none = 0,
  mark = 1,    // menu 7 item 1
  unmark = 2,  // item 2
  invert = 3,  // item 3
};

// Applies the action to labels first..last (limited to 1..labelCount; the
// two ends may come in either order). Returns the labels whose mark changed.
int applyMarkAction(MarkAction action, int first, int last);
inline int markAllLabels() { return applyMarkAction(MarkAction::mark, 1, 32767); }
inline int unmarkAllLabels() { return applyMarkAction(MarkAction::unmark, 1, 32767); }
inline int invertAllLabels() { return applyMarkAction(MarkAction::invert, 1, 32767); }

// Menu 7: mark, unmark or invert; none for Esc and Return.
MarkAction askMarkAction();
// Dialog 465: the first and last label of a range, preset with first and
// last. False on Cancel or Esc (first and last unchanged).
bool askMarkRange(int& first, int& last);

// Menu 4 (print menu entry 1, labels menu item 1): all labels, a range, or
// a search.
void markLabelsMenu();
// Flips the mark of the current label (print menu entry 2, labels menu item
// 2, Space on the document screen).
void toggleCurrentMark();

}  // namespace vlr
