// Any bytes as vlrdoc's resident state file: whatever it holds, the state
// read from it is sound (a top line of at least 1, a search text of at most
// the search length, upper-cased) and writes back to a file that reads the
// same; the viewer placed by it stays inside a manual of any size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "manual/manual_viewer.h"
#include "manual/resident_state.h"

using namespace vlr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ResidentState state = parseResidentState(bytes);
  if (state.top < 1 || state.searchText.size() > static_cast<size_t>(kSearchLength)) __builtin_trap();
  if (searchUpper(state.searchText) != state.searchText) __builtin_trap();

  const ResidentState again = parseResidentState(formatResidentState(state));
  if (again.viewing != state.viewing || again.top != state.top || again.searchText != state.searchText)
    __builtin_trap();

  // The page count comes from the first byte: 1 .. 256 pages.
  ViewerState view;
  startViewer(view, size > 0 ? static_cast<uint8_t>(bytes[0]) + 1 : 1);
  view.top = clampTop(view, state.top);
  if (view.top < 1 || view.top > view.lastTop) __builtin_trap();
  const int page = shownPage(view);
  if (page < 1 || page > view.pageCount) __builtin_trap();
  return 0;
}
