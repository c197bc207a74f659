// Windows: framed rectangles with an optional drop shadow, centred title,
// scroll bars or separator line, whose background is saved on open and put
// back on close. Handles are the slots 1..10 of the one window table; slot 0
// describes the main work area so clicks on its scroll bar translate like
// those of any window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vlr {

constexpr int kWindowSlots = 10;    // handles 1..10
constexpr int kWindowTitleLength = 30;

struct WindowRecord {
  int row = 1;         // top border
  int col = 1;         // left border
  int width = 0;       // right edge = col + width (frame edge col + width - 2 with a shadow)
  int height = 0;      // bottom edge = row + height (row + height - 1 with a shadow)
  int frame = 0;       // style 0..4 or a character; negative: drop shadow
  int frameAttr = 0;   // 0: the body attribute
  int bodyAttr = 0;    // negative: the background is not saved, so not restored
  int decoration = 0;  // bit 0 vertical bar, bit 1 horizontal bar; negative: separator line
  uint16_t thumb = 0;  // low byte: row of the vertical thumb; high byte: column of the horizontal one
  std::string title;   // up to 30 characters; trailing blanks ignored
};

struct WindowSlot {
  WindowRecord record;
  bool inUse = false;
  std::vector<uint16_t> saved;  // cells of row..row+height x col..col+width
};

struct WindowTable {
  WindowSlot slots[kWindowSlots + 1];  // slot 0: the main work area
};

extern WindowTable windows;
void resetWindows();

// The frame edges of a record: shadow excluded.
struct WindowEdges {
  int top, left, bottom, right;
  bool shadow;
};
WindowEdges windowEdges(const WindowRecord& record);

// Takes the first free slot 1..10; returns its handle, or 0 when all ten are
// in use (the window is then not drawn).
int openWindow(const WindowRecord& record);
void closeWindow(int handle);
void drawWindow(const WindowRecord& record);
void clearWindow(int handle);
// Text at (window row + row, window col + col); the cursor does not move.
void windowPrint(int handle, int row, int col, const std::string& text, int attr);
// Thumbs of the scroll bars: position p of total t; a negative p removes it.
void setVerticalThumb(int handle, int position, int total);
void setHorizontalThumb(int handle, int position, int total);
void registerWindow(int slot, const WindowRecord& record);
// The record held in a slot (its thumb word kept up to date); null for a bad handle.
const WindowRecord* windowRecord(int handle);

// Where a mouse poll hit a window. zone: 0 outside, 1 on the window
// including its frame, 2 strictly inside the frame.
struct MouseHit {
  int buttons = 0;
  int clicked = 0;  // left presses since the last poll
  int col = 0;
  int row = 0;
  int zone = 0;
};
// Polls the mouse and turns a left click on the window's scroll-bar parts
// into the matching cursor key (0 when none).
int mouseToScrollKey(int handle, MouseHit& hit);

// Reverse video: foreground and background swapped, the foreground's
// intensity bit dropped. Used for highlighted list entries, selected entry
// text, focused dialog fields and scroll-bar arrows.
int highlightAttribute(int attr);

}  // namespace vlr
