// The data tools' program-wide state: the sort and search settings, the
// import settings and definitions and the settings of the directory-listing
// labels, which live while the program runs, and the sort's progress window.
#pragma once
#include "tools/directory_labels.h"
#include "tools/label_import.h"
#include "tools/label_search.h"
#include "tools/label_sort.h"

namespace vlr {

struct ToolsState {
  SortSettings sort;
  SearchSettings search;
  SortProgressWindow progress;
  ImportSettings import;
  DirectoryLabelSettings directory;
};
extern ToolsState tools;

// Everything at its start-up value.
void resetTools();
// A document was created or opened: the sort settings to their defaults,
// the search positions back to the start (the import definitions and the
// listing settings stay).
void resetToolsForDocument();

}  // namespace vlr
