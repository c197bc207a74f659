/*
 * Shows a list in columns filled from top to bottom and lets keys, typed first characters and the
 * mouse move a highlight until something ends the choice. ListView turns entry numbers into screen
 * cells and back, while the scroll position lives in the global listBox and so carries over from
 * one call to the next. Each pass of selectFromList turns its input into a target entry, and one
 * place at the end of the loop limits it, scrolls, repaints and moves the thumb.
 */
#include "screen/list_box.h"

#include <algorithm>
#include <cctype>

#include "platform/console.h"
#include "screen/screen_services.h"
#include "screen/windows.h"

namespace vlr {

ListBoxState listBox;

void resetListBoxState() { listBox = ListBoxState{}; }

namespace {

// The drawing methods are const, yet scrollTo changes the shared listBox.firstVisible that the
// others read.
struct ListView {
  const std::vector<std::string>& entries;
  int top, left, count, rows, columns, gap, attr, width;

  int page() const { return rows * columns; }
  int stride() const { return width + gap; }
  bool visible(int i) const { return i >= listBox.firstVisible && i < listBox.firstVisible + page(); }

  std::string text(int i) const {
    std::string s = i >= 1 && i <= static_cast<int>(entries.size()) ? entries[i - 1] : std::string();
    // Padding or cutting to the common width makes each entry cover its cells completely, so
    // nothing of an earlier entry shows through.
    s.resize(width, ' ');
    return s;
  }

  void drawEntry(int i, bool highlighted) const {
    if (i < 1 || i > count || !visible(i)) return;
    // With 5 rows and firstVisible 1, entry 8 has offset 7: third row of the second column.
    const int offset = i - listBox.firstVisible;
    const int row = top + offset % rows;
    const int col = left + (offset / rows) * stride();
    mouseHide();
    // The highlight bar is the entry and one blank; drawing normally wipes that blank too.
    printAt(row, col, text(i) + " ", highlighted ? highlightAttribute(attr) : attr);
    // With no gap that blank lies on the first cell of the next column.
    if (gap == 0 && visible(i + rows) && i + rows <= count) printAt(row, col + width, text(i + rows), attr);
    mouseShow();
  }

  void drawPage() const {
    mouseHide();
    // The right edge is one cell past the last column's text, which clears the highlight bar's
    // extra blank too.
    fillRect(top, left, top + rows - 1, left + columns * stride() - gap, attr);
    const int last = std::min(count, listBox.firstVisible + page() - 1);
    for (int i = listBox.firstVisible; i <= last; ++i) drawEntry(i, false);
    mouseShow();
  }

  // Moves firstVisible by whole columns until entry i is on the page.
  bool scrollTo(int i) const {
    bool moved = false;
    while (i < listBox.firstVisible && listBox.firstVisible > 1) {
      listBox.firstVisible = std::max(1, listBox.firstVisible - rows);
      moved = true;
    }
    // Whole-column steps keep the columns' contents together: with 5 rows, 2 columns and
    // firstVisible 1, entry 12 moves firstVisible to 6, so entries 6 to 15 are in view.
    while (i >= listBox.firstVisible + page()) {
      listBox.firstVisible += rows;
      moved = true;
    }
    return moved;
  }

  // The entry under a screen cell, 0 when none.
  int entryAt(int row, int col) const {
    if (row < top || row >= top + rows || col < left) return 0;
    const int column = (col - left) / stride();
    // Cells in the gap between two columns belong to no entry.
    if (column >= columns || (col - left) % stride() >= width) return 0;
    const int i = listBox.firstVisible + column * rows + (row - top);
    return i <= count ? i : 0;
  }
};

int firstNonBlankUpper(const std::string& s) {
  for (unsigned char c : s)
    if (c != ' ') return std::toupper(c);
  return 0;
}

}  // namespace

int selectFromList(const std::vector<std::string>& entries, int scrollWindow, int top, int left, int count,
                   int& current, int mode, int& key, int rows, int columns, int gap, int attr) {
  // An unusable list counts as Esc with current 0, so a caller must not index with current before
  // checking the key.
  if (count < 1 || entries.empty() || rows < 1 || columns < 1) {
    current = 0;
    key = key::kEsc;
    return key;
  }
  count = std::min(count, static_cast<int>(entries.size()));
  ListView view{entries, top, left, count, rows, columns, std::max(0, gap), attr,
                static_cast<int>(entries[0].size())};

  auto setThumb = [&] {
    if (columns > 1)
      setHorizontalThumb(scrollWindow, current - 1, count - 1);
    else
      setVerticalThumb(scrollWindow, current - 1, count - 1);
  };

  current = std::clamp(current, 1, count);
  // An already drawn list keeps listBox.firstVisible from the earlier call, so no other list may
  // have changed it in between.
  if (mode != kListAlreadyDrawn) {
    listBox.firstVisible = 1;
    view.scrollTo(current);
    view.drawPage();
  }
  int pending = 0;
  if (key == -1) {
    if (mode != kListSpaceEnds) return key;
    // Handled as the first key of the loop, before anything is read.
    pending = key::kDown;
  }
  view.drawEntry(current, true);
  setThumb();

  bool leftWasDown = false;
  bool haveRelease = false;
  uint32_t releaseTick = 0;
  int ending = 0;
  bool ended = false;
  while (!ended) {
    int k = pending;
    pending = 0;
    int pause = 0;
    int target = current;
    if (k == 0) k = getKeyUpper();
    if (k == 0) {
      MouseHit hit;
      const int scrollKey = mouseToScrollKey(scrollWindow, hit);
      const bool down = hit.buttons & 1;
      if (leftWasDown && !down) {
        haveRelease = true;
        releaseTick = tickCount();
      }
      leftWasDown = down;
      if (down || hit.clicked > 0) {
        if (scrollKey != 0) {
          k = scrollKey;
          pause = 1;
        } else if (hit.zone == 2) {
          const int i = view.entryAt(hit.row, hit.col);
          if (i != 0) {
            pause = 8;
            // The first click has made the entry current and its release was timed; a second click
            // on that same entry within the limit acts as Enter.
            if (hit.clicked > 0 && i == current && haveRelease && tickCount() - releaseTick <= kDoubleClickTicks) {
              ending = key::kEnter;
              ended = true;
            }
            target = i;
          }
        } else if (hit.zone == 0 && hit.clicked > 0 && (mode == kListAlreadyDrawn || mode == kListSpaceEnds)) {
          ending = 0;
          ended = true;
        }
        if (hit.clicked > 0 && !down) {
          haveRelease = true;  // press and release fell between two polls
          releaseTick = tickCount();
        }
      }
    }
    if (k != 0) {
      const int page = view.page();
      switch (k) {
        case key::kUp: target = std::max(1, current - 1); break;
        case key::kDown: target = std::min(count, current + 1); break;
        // Entries run down the columns, so rows entries back is the same row one column to the
        // left; without such an entry the highlight stays.
        case key::kLeft: if (current - rows >= 1) target = current - rows; break;
        case key::kRight: if (current + rows <= count) target = current + rows; break;
        // Page moves may overshoot either end; the clamp below brings them back.
        case key::kPgUp: target = current - page; break;
        case key::kPgDn: target = current + page; break;
        case key::kHome: target = 1; break;
        case key::kEnd: target = count; break;
        case key::kEnter:
        case key::kEsc:
        case key::kTab:
        case key::kShiftTab:
          ending = k;
          ended = true;
          break;
        case key::kSpace:
          if (mode == kListSpaceEnds) {
            ending = k;
            ended = true;
          }
          break;
        default:
          if (k >= 48 && k <= 90) {
            for (int step = 1; step <= count; ++step) {
              // Starts after the current entry and wraps round: with 5 entries and current 4 it
              // tries 5, 1, 2, 3, 4, so repeating a letter walks through its matches.
              const int i = (current - 1 + step) % count + 1;
              if (firstNonBlankUpper(view.text(i)) == k) {
                target = i;
                break;
              }
            }
          }
          break;
      }
    }
    if (target != current) {
      target = std::clamp(target, 1, count);
      if (view.scrollTo(target)) {
        current = target;
        view.drawPage();
      } else {
        // The old bar must go first: without a gap, redrawing it also redraws the entry to its
        // right in plain colours, which may be the new current one.
        view.drawEntry(current, false);
        current = target;
      }
      view.drawEntry(current, true);
      setThumb();
    }
    // Slows the repeat while the button is held: 1 tick for scrolling, 8 on an entry.
    if (pause > 0 && !ended) delayTicks(pause);
  }
  // The other modes leave the highlight on the screen, so the choice stays visible while the focus
  // is elsewhere.
  if (mode == kListNormal) view.drawEntry(current, false);
  key = ending;
  return key;
}

}  // namespace vlr
