/*
 * Draws character-cell windows straight onto the screen and keeps them in one table, so a handle
 * is just an index. openWindow copies the record into a free slot, saves the cells beneath and
 * draws; closeWindow puts those cells back, so overlapping windows must be closed in the reverse
 * order of opening. Frame positions come from windowEdges, which takes the shadow off the outer
 * rectangle. The thumb word of the stored record is shared: the two setters write it as absolute
 * screen coordinates, and drawWindow and mouseToScrollKey read it.
 */
#include "screen/windows.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console.h"
#include "platform/video.h"
#include "screen/screen_services.h"

namespace vlr {

WindowTable windows;

void resetWindows() { windows = WindowTable{}; }

namespace {

constexpr uint8_t kTrack = 0xB0;
constexpr uint8_t kThumb = 0xDB;
constexpr int kShadowAttr = 8;

// Slot 0 passes, so the main work area can be printed to, cleared and scrolled like a window;
// closeWindow has its own check that refuses it.
bool validHandle(int handle) { return handle >= 0 && handle <= kWindowSlots; }

int frameAttrOf(const WindowRecord& r) {
  return r.frameAttr != 0 ? r.frameAttr : std::abs(r.bodyAttr);
}

std::string trimmedTitle(const std::string& title) {
  std::string t = title.substr(0, kWindowTitleLength);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void putChar(int row, int col, uint8_t ch, int attr) {
  printAt(row, col, std::string(1, static_cast<char>(ch)), attr);
}

// Rows/columns of the track of a scroll bar, and where the thumb of p of t sits.
int thumbOffset(int position, int total, int track) {
  if (total <= 0) return 0;
  // Position 50 of 100 on a track of 10 gives 5. Position 100 would give 10, one cell past the
  // end, so the last position is pulled back to 9. The 64-bit product cannot overflow for int
  // arguments.
  int64_t offset = static_cast<int64_t>(position) * track / total;
  if (position == total) offset -= 1;
  return static_cast<int>(offset);
}

}  // namespace

WindowEdges windowEdges(const WindowRecord& r) {
  WindowEdges e{r.row, r.col, r.row + r.height, r.col + r.width, r.frame < 0};
  if (e.shadow) {
    e.right -= 2;
    e.bottom -= 1;
  }
  return e;
}

void drawWindow(const WindowRecord& r) {
  const WindowEdges e = windowEdges(r);
  const int style = std::abs(r.frame);
  const int body = std::abs(r.bodyAttr);
  const int frameAttr = r.frameAttr != 0 ? r.frameAttr : body;
  int titleWidth = r.width - 6;
  if (e.shadow) titleWidth -= 2;

  mouseHide();
  if (e.bottom - 1 >= e.top + 1 && e.right - 1 >= e.left + 1)
    fillRect(e.top + 1, e.left + 1, e.bottom - 1, e.right - 1, body);
  if (e.shadow) {
    // The shadow strips end at row + height and col + width, inside the rectangle that openWindow
    // saved, so closing the window removes them too.
    paintAttr(e.bottom + 1, e.left + 2, e.bottom + 1, e.right + 2, kShadowAttr);
    paintAttr(e.top + 1, e.right + 1, e.bottom, e.right + 2, kShadowAttr);
  }
  if (style != 0) drawFrame(e.top, e.left, e.bottom, e.right, style, frameAttr);

  // A title that does not fit is left out rather than cut.
  const std::string title = trimmedTitle(r.title);
  if (!title.empty() && titleWidth > 0 && static_cast<int>(title.size()) <= titleWidth) {
    // With left 3, right 77 and a title of 14 characters this gives 3 + 59 / 2 = 32: a blank
    // there, the title in 33..46 and a blank in 47.
    int at = e.left + (e.right - e.left - static_cast<int>(title.size()) - 1) / 2;
    printAt(e.top, at, " " + title + " ", frameAttr);
  }

  const int inverse = highlightAttribute(frameAttr);
  // A negative decoration such as -1 has both low bits set, so the sign is tested before the bits.
  // The height test leaves room for two arrows and at least one track row.
  if (r.decoration > 0 && (r.decoration & 1) && e.top + 3 < e.bottom) {
    putChar(e.top + 1, e.right, 0x18, inverse);
    putChar(e.bottom - 1, e.right, 0x19, inverse);
    for (int row = e.top + 2; row <= e.bottom - 2; ++row) putChar(row, e.right, kTrack, frameAttr);
    int thumbRow = r.thumb & 0xFF;
    if (thumbRow != 0) putChar(thumbRow, e.right, kThumb, frameAttr);
  }
  if (r.decoration > 0 && (r.decoration & 2) && e.left + 4 < e.right) {
    putChar(e.bottom, e.left + 1, 0x1B, inverse);
    putChar(e.bottom, e.right - 1, 0x1A, inverse);
    printAt(e.bottom, e.left + 2, std::string(e.right - e.left - 3, static_cast<char>(kTrack)), frameAttr);
    int thumbCol = r.thumb >> 8;
    if (thumbCol != 0) putChar(e.bottom, thumbCol, kThumb, frameAttr);
  }
  if (r.decoration < 0) {
    std::string line(1, static_cast<char>(0xC3));
    line += std::string(std::max(0, e.right - e.left - 1), static_cast<char>(0xC4));
    line += static_cast<char>(0xB4);
    printAt(e.bottom - 2, e.left, line, frameAttr);
  }
  mouseShow();
}

int openWindow(const WindowRecord& record) {
  for (int h = 1; h <= kWindowSlots; ++h) {
    WindowSlot& slot = windows.slots[h];
    if (slot.inUse) continue;
    slot.inUse = true;
    slot.record = record;
    if (slot.record.frameAttr == 0) slot.record.frameAttr = std::abs(record.bodyAttr);
    slot.saved.clear();
    // The cells are saved before drawWindow covers them, over the outer rectangle because the
    // shadow changes cells as well.
    if (record.bodyAttr >= 0) {
      mouseHide();
      saveRect(slot.saved, record.row, record.col, record.row + record.height, record.col + record.width);
      mouseShow();
    }
    drawWindow(slot.record);
    return h;
  }
  return 0;
}

void closeWindow(int handle) {
  if (handle < 1 || handle > kWindowSlots) return;
  WindowSlot& slot = windows.slots[handle];
  if (!slot.inUse) return;
  const WindowRecord& r = slot.record;
  if (r.bodyAttr >= 0 && !slot.saved.empty()) {
    mouseHide();
    restoreRect(slot.saved, r.row, r.col, r.row + r.height, r.col + r.width);
    mouseShow();
  }
  slot.saved.clear();
  slot.saved.shrink_to_fit();
  slot.inUse = false;
}

// Only the handle's range is checked, not inUse, because registerWindow fills a slot without
// marking it.
void clearWindow(int handle) {
  if (!validHandle(handle)) return;
  const WindowRecord& r = windows.slots[handle].record;
  const WindowEdges e = windowEdges(r);
  if (e.bottom - 1 < e.top + 1 || e.right - 1 < e.left + 1) return;
  fillRect(e.top + 1, e.left + 1, e.bottom - 1, e.right - 1, std::abs(r.bodyAttr));
}

void windowPrint(int handle, int row, int col, const std::string& text, int attr) {
  if (!validHandle(handle)) return;
  const WindowRecord& r = windows.slots[handle].record;
  printAt(r.row + row, r.col + col, text, attr);
}

void setHorizontalThumb(int handle, int position, int total) {
  if (!validHandle(handle)) return;
  WindowRecord& r = windows.slots[handle].record;
  if (r.decoration <= 0 || !(r.decoration & 2)) return;
  const WindowEdges e = windowEdges(r);
  const int attr = frameAttrOf(r);
  const int old = r.thumb >> 8;
  if (position < 0) {
    if (old != 0) putChar(e.bottom, old, kTrack, attr);
    r.thumb &= 0x00FF;
    return;
  }
  // A shadow takes two columns off the frame but only one row, hence 5 here and 4 in
  // setVerticalThumb. Width 76 at column 3 with a shadow has its right edge at 77 and a track of
  // 71 cells, columns 5..75.
  const int track = r.width - (e.shadow ? 5 : 3);
  const int col = e.left + 2 + thumbOffset(position, total, track);
  if (col == old) return;
  if (old != 0) putChar(e.bottom, old, kTrack, attr);
  putChar(e.bottom, col, kThumb, attr);
  // Only the high byte changes, so the vertical thumb in the low byte survives: column 40 over
  // 0x0009 gives 0x2809.
  r.thumb = static_cast<uint16_t>((r.thumb & 0x00FF) | ((col & 0xFF) << 8));
}

void setVerticalThumb(int handle, int position, int total) {
  if (!validHandle(handle)) return;
  WindowRecord& r = windows.slots[handle].record;
  if (r.decoration <= 0 || !(r.decoration & 1)) return;
  const WindowEdges e = windowEdges(r);
  const int attr = frameAttrOf(r);
  const int old = r.thumb & 0xFF;
  if (position < 0) {
    if (old != 0) putChar(old, e.right, kTrack, attr);
    r.thumb &= 0xFF00;
    return;
  }
  const int track = r.height - (e.shadow ? 4 : 3);
  const int row = e.top + 2 + thumbOffset(position, total, track);
  if (row == old) return;
  if (old != 0) putChar(old, e.right, kTrack, attr);
  putChar(row, e.right, kThumb, attr);
  r.thumb = static_cast<uint16_t>((r.thumb & 0xFF00) | (row & 0xFF));
}

// The slot is not marked as used, so openWindow may still take and overwrite it if it is one of
// 1..10; slot 0 lies outside its search.
void registerWindow(int slot, const WindowRecord& record) {
  if (!validHandle(slot)) return;
  windows.slots[slot].record = record;
}

const WindowRecord* windowRecord(int handle) {
  if (!validHandle(handle)) return nullptr;
  return &windows.slots[handle].record;
}

int mouseToScrollKey(int handle, MouseHit& hit) {
  hit = MouseHit{};
  pollMouse(hit.buttons, hit.clicked, hit.col, hit.row);
  if (!validHandle(handle)) return 0;
  // A click whose press and release both fell between two polls still counts.
  if (!(hit.buttons & 1) && hit.clicked == 0) return 0;
  const WindowRecord& r = windows.slots[handle].record;
  const WindowEdges e = windowEdges(r);
  const int row = hit.row, col = hit.col;
  if (row >= e.top && row <= e.bottom && col >= e.left && col <= e.right) {
    hit.zone = (row > e.top && row < e.bottom && col > e.left && col < e.right) ? 2 : 1;
  }
  // Scroll-bar parts only count on the window itself.
  if (hit.zone == 0 || r.decoration <= 0) return 0;
  if (r.decoration & 1) {
    if (row == e.top || (row == e.top + 1 && col == e.right)) return key::kUp;
    if (row == e.bottom || (row == e.bottom - 1 && col == e.right)) return key::kDown;
    // Arrows answer while the button is held, but paging needs a new press. With the thumb in row
    // 10, a press at row 15 pages down and one at row 6 pages up.
    if (col == e.right && hit.clicked > 0) {
      const int thumbRow = r.thumb & 0xFF;
      if (thumbRow < row) return key::kPgDn;
      if (row < thumbRow) return key::kPgUp;
    }
  }
  if (r.decoration & 2) {
    if (col == e.left || (col == e.left + 1 && row == e.bottom)) return key::kLeft;
    if (col == e.right || (col == e.right - 1 && row == e.bottom)) return key::kRight;
    if (row == e.bottom && hit.clicked > 0) {
      const int thumbCol = r.thumb >> 8;
      if (thumbCol < col) return key::kPgDn;
      if (col < thumbCol) return key::kPgUp;
    }
  }
  return 0;
}

int highlightAttribute(int attr) {
  // 0x1F has foreground 15 and background 1 and becomes 7 * 16 + 1 = 0x71. Dropping the intensity
  // bit keeps bit 7 of the result clear, so the highlight does not blink.
  const int fg = attr % 16;
  const int bg = (attr / 16) % 16;
  return (fg % 8) * 16 + bg;
}

}  // namespace vlr
