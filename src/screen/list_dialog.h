// A pick list inside a dialog whose fields are push buttons (OK, Cancel,
// ...): the list has the focus first; Tab and Shift-Tab go from the list to
// the first and the last button, and from there back to the list.
#pragma once
#include <string>
#include <vector>

#include "screen/dialog.h"

namespace vlr {

// Draws the entries in the open dialog d (one column of `rows` rows from
// top, left, in the dialog's attribute) with `current` highlighted and runs
// list and buttons. Returns 0 when Enter chose the highlighted entry, the
// number of the push button pressed, or -1 for Esc; current is the entry
// highlighted at the end.
int runListDialog(Dialog& d, const std::vector<std::string>& entries, int top, int left, int rows, int& current);

}  // namespace vlr
