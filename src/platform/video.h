// The text screen: 80 x 25 cells, each a CP437 character in the low byte and
// its attribute in the high byte, as in a PC's text-mode video memory. Every
// screen service writes here; the console shows it.
#pragma once
#include <cstdint>

namespace vlr {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct VideoBuffer {
  uint16_t cells[kScreenRows * kScreenCols];
  int cursorRow = 1;  // 1-based
  int cursorCol = 1;
  bool cursorVisible = true;
  bool cursorBlock = false;  // false: underline, true: block
  // The mouse driver's pointer: shown while showCount is 0 (the driver's
  // internal counter starts at -1, show adds one, hide takes one away).
  int mouseShowCount = -1;
  int mouseRow = 1;
  int mouseCol = 1;
  bool textPointer = false;  // the inverting text pointer is set
};

extern VideoBuffer video;

void resetVideo();  // blanks in attribute 7, cursor at (1, 1), pointer hidden

inline uint16_t& cellAt(int row, int col) { return video.cells[(row - 1) * kScreenCols + (col - 1)]; }
inline uint8_t charAt(int row, int col) { return static_cast<uint8_t>(cellAt(row, col) & 0xFF); }
inline uint8_t attrAt(int row, int col) { return static_cast<uint8_t>(cellAt(row, col) >> 8); }
inline uint16_t makeCell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(ch | (attr << 8)); }
inline bool onScreen(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}

}  // namespace vlr
