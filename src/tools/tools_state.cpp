/*
 * Defines the one shared tools object and its full and per-document resets.
 */
#include "tools/tools_state.h"

namespace vlr {

ToolsState tools;

void resetTools() { tools = ToolsState{}; }

void resetToolsForDocument() {
  resetSortSettings();
  resetSearchPositions();
}

}  // namespace vlr
