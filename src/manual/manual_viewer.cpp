/*
 * Treats the manual as one long column of line positions, 64 to a page, and works out which of
 * them the screen shows. Keys and page numbers only change the top position, clamped to the
 * manual; fillBuffer then brings the pages under the 23 visible lines into the two-page buffer,
 * and bufferedLine reads from it. The search walks the same positions and shares that buffer, so
 * it may leave other pages there than those on the screen. startViewer must run first, as it sets
 * the limits the rest relies on.
 */
#include "manual/manual_viewer.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/text.h"

namespace vlr {

namespace {

// bufferedLine returns a reference, so its blank line has to outlive the call.
const std::string kBlank;

// Positions 0 to 63 belong to page 1, 64 to 127 to page 2.
int pageOf(int position) { return position / kPositionsPerPage + 1; }

bool holds(const PageBuffer& buffer, int page) {
  return page >= 1 && (page == buffer.firstPage || page == buffer.secondPage);
}

int loadHalf(PageBuffer& buffer, PageStore& store, int page, int base) {
  // Clearing first blanks the lines a shorter page does not fill, and also resets strings that
  // moveHalf has moved from. Page 0 stops after this and leaves an empty half.
  for (int k = 0; k < kPositionsPerPage; ++k) buffer.slots[base + k].clear();
  if (page < 1 || page > store.pageCount) return kStoreOk;
  std::vector<std::string> lines;
  int err = readPage(store, page, lines);
  for (size_t k = 0; k < lines.size() && k < static_cast<size_t>(kMaxPageLines); ++k)
    buffer.slots[base + 1 + k] = std::move(lines[k]);
  return err;
}

void moveHalf(PageBuffer& buffer, int from, int to) {
  for (int k = 0; k < kPositionsPerPage; ++k) buffer.slots[to + k] = std::move(buffer.slots[from + k]);
}

// Loads page and page + 1, moving a page that is buffered already.
int loadPair(PageBuffer& buffer, PageStore& store, int page) {
  const int next = page + 1 <= store.pageCount ? page + 1 : 0;
  int err = kStoreOk;
  // Going forward, the second half becomes the first and one page is read; going back one page,
  // the first half becomes the second. Any other jump reads both, and the first error is the one
  // returned.
  if (page == buffer.secondPage) {
    moveHalf(buffer, kPositionsPerPage, 0);
    err = loadHalf(buffer, store, next, kPositionsPerPage);
  } else if (next != 0 && next == buffer.firstPage) {
    moveHalf(buffer, 0, kPositionsPerPage);
    err = loadHalf(buffer, store, page, 0);
  } else {
    err = loadHalf(buffer, store, page, 0);
    if (int e = loadHalf(buffer, store, next, kPositionsPerPage)) err = err ? err : e;
  }
  buffer.firstPage = page;
  buffer.secondPage = next;
  return err;
}

}  // namespace

void startViewer(ViewerState& view, int pageCount) {
  view = ViewerState{};
  view.pageCount = std::max(pageCount, 1);
  // With one page the last top is 64 - 23 = 41, which puts position 63, the page's last, on the
  // bottom row.
  view.lastTop = std::max(view.pageCount * kPositionsPerPage - kViewLines, 1);
  view.top = 1;
}

int clampTop(const ViewerState& view, int top) { return std::clamp(top, 1, view.lastTop); }

int shownPage(const ViewerState& view) {
  return std::min(pageOf(view.top + kViewLines - 1), view.pageCount);
}

bool applyViewerKey(ViewerState& view, int key) {
  int top = view.top;
  switch (key) {
    case key::kUp: top -= 1; break;
    case key::kDown: top += 1; break;
    case key::kPgUp: top -= kPageStep; break;
    case key::kPgDn: top += kPageStep; break;
    case key::kHome: top = 1; break;
    case key::kEnd: top = view.lastTop; break;
    default: return false;
  }
  view.top = clampTop(view, top);
  return true;
}

void goToPage(ViewerState& view, const std::string& answer) {
  int page = 0;
  for (char c : answer) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return;
    page = page * 10 + (c - '0');
    // Stopping here keeps a long number from overflowing; the clamp then turns it into the last
    // top line.
    if (page > kMaxPages) break;
  }
  if (page == 0) return;
  view.top = clampTop(view, (page - 1) * kPositionsPerPage);
}

const std::string& bufferedLine(const PageBuffer& buffer, int position) {
  if (position < 0) return kBlank;
  const int page = pageOf(position), slot = position % kPositionsPerPage;
  // A position from 0 up gives page 1 or more, so the 0 of an empty half does not match.
  if (page == buffer.firstPage) return buffer.slots[slot];
  if (page == buffer.secondPage) return buffer.slots[kPositionsPerPage + slot];
  return kBlank;
}

int fillBuffer(PageBuffer& buffer, PageStore& store, int top) {
  const int first = pageOf(top), last = pageOf(top + kViewLines - 1);
  // 23 lines span two pages at most, so checking the first and last page is enough. A last page
  // beyond the manual needs no loading.
  if (holds(buffer, first) && (last > store.pageCount || holds(buffer, last))) return kStoreOk;
  return loadPair(buffer, store, first);
}

bool searchManual(ViewerState& view, PageBuffer& buffer, PageStore& store) {
  view.showingHit = false;
  if (view.searchText.empty()) return false;
  const int end = view.pageCount * kPositionsPerPage;
  int position = view.top + 3;  // the line below the third screen row
  while (position < end) {
    const int page = pageOf(position), line = position % kPositionsPerPage;
    // The line count comes from the index, so the blank end of a page is skipped without reading
    // it: on page 2 with 40 lines, position 105 jumps to 129, the first line of page 3.
    const int lines = page <= static_cast<int>(store.index.size()) ? store.index[page - 1].lineCount : 0;
    if (line == 0 || line > lines) {
      // Nothing more on this page: on to the first line of the next.
      position = line == 0 ? position + 1 : page * kPositionsPerPage + 1;
      continue;
    }
    if (!holds(buffer, page)) loadPair(buffer, store, page);
    size_t at = findIgnoringCase(bufferedLine(buffer, position), view.searchText);
    if (at != std::string::npos) {
      // A hit at position 100 of a two-page manual gives top 98, and the next search starts at
      // 101. Further hits in the same line are therefore passed over.
      view.top = clampTop(view, position - 2);
      view.foundPosition = position;
      view.foundColumn = static_cast<int>(at) + 1;
      view.showingHit = true;
      return true;
    }
    ++position;
  }
  return false;
}

}  // namespace vlr
