// The data tools' program-wide state: the sort and search settings, which
// live while the program runs, and the sort's progress window.
#pragma once
#include "tools/label_search.h"
#include "tools/label_sort.h"

namespace vlr {

struct ToolsState {
  SortSettings sort;
  SearchSettings search;
  SortProgressWindow progress;
};
extern ToolsState tools;

// Everything at its start-up value.
void resetTools();
// A document was created or opened: the sort settings to their defaults,
// the search positions back to the start.
void resetToolsForDocument();

}  // namespace vlr
