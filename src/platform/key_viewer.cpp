// The key viewer (vlrkeys): shows every key and mouse action exactly as the
// label programs receive them, so that a user (or support) can see how a
// terminal's keys arrive. Esc three times in a row ends it.
#include "platform/key_viewer.h"

#include <cstdio>
#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/key_script.h"
#include "platform/video.h"

namespace vlr {

namespace {

constexpr uint8_t kFrameAttr = 0x1F;    // bright white on blue
constexpr uint8_t kTextAttr = 0x17;     // light grey on blue
constexpr uint8_t kHistoryAttr = 0x1E;  // yellow on blue
constexpr uint8_t kTitleAttr = 0x70;    // black on light grey
constexpr uint8_t kStatusAttr = 0x30;   // black on cyan

constexpr int kHistoryTop = 7;
constexpr int kHistoryRows = 14;  // rows 7..20
constexpr int kEscToLeave = 3;

void put(int row, int col, const std::string& cp437, uint8_t attr) {
  for (size_t i = 0; i < cp437.size() && col + static_cast<int>(i) <= kScreenCols; ++i)
    cellAt(row, col + static_cast<int>(i)) = makeCell(static_cast<uint8_t>(cp437[i]), attr);
}

void fill(int row, int left, int right, uint8_t ch, uint8_t attr) {
  for (int c = left; c <= right; ++c) cellAt(row, c) = makeCell(ch, attr);
}

// A line of exactly the inner width, padded with blanks.
std::string padded(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  s.append(width - s.size(), ' ');
  return s;
}

struct Viewer {
  std::deque<std::string> history;
  int events = 0;
  int escCount = 0;
  bool mousePresent = false;
  MouseDriverState lastMouse;
};

Viewer viewer;

void drawHistory() {
  int first = kHistoryRows - static_cast<int>(viewer.history.size());
  for (int i = 0; i < kHistoryRows; ++i) {
    std::string line = i >= first ? viewer.history[i - first] : "";
    put(kHistoryTop + i, 3, padded(line, 76), kHistoryAttr);
  }
}

void drawStatus() {
  char text[120];
  std::snprintf(text, sizeof text, " Mouse: %s   Esc pressed %d of %d times to leave",
                viewer.mousePresent ? "present" : "none", viewer.escCount, kEscToLeave);
  put(25, 1, padded(text, 80), kStatusAttr);
}

void addEvent(const std::string& line) {
  char number[16];
  std::snprintf(number, sizeof number, "%4d ", ++viewer.events);
  viewer.history.push_back(number + line);
  while (viewer.history.size() > static_cast<size_t>(kHistoryRows)) viewer.history.pop_front();
  drawHistory();
}

void drawScreen() {
  resetVideo();
  put(1, 1, padded(" Key viewer - keys and mouse as the label programs see them", 80), kTitleAttr);
  // Double frame, rows 2..24.
  fill(2, 2, 79, 0xCD, kFrameAttr);
  fill(24, 2, 79, 0xCD, kFrameAttr);
  for (int r = 3; r <= 23; ++r) {
    fill(r, 2, 79, ' ', kTextAttr);
    cellAt(r, 1) = makeCell(0xBA, kFrameAttr);
    cellAt(r, 80) = makeCell(0xBA, kFrameAttr);
  }
  cellAt(2, 1) = makeCell(0xC9, kFrameAttr);
  cellAt(2, 80) = makeCell(0xBB, kFrameAttr);
  cellAt(24, 1) = makeCell(0xC8, kFrameAttr);
  cellAt(24, 80) = makeCell(0xBC, kFrameAttr);
  for (int r : {6, 21}) {
    cellAt(r, 1) = makeCell(0xC7, kFrameAttr);
    fill(r, 2, 79, 0xC4, kFrameAttr);
    cellAt(r, 80) = makeCell(0xB6, kFrameAttr);
  }
  put(3, 3, "Press any key or use the mouse: each one is listed below with its key code,", kTextAttr);
  put(4, 3, "its name, the Alt flag and how a key script writes it.", kTextAttr);
  put(5, 3, "Press Esc three times in a row to leave.", kFrameAttr);

  // What a user checks the terminal against: lines, shades and symbols...
  put(23, 3, "\xDA\xC4\xC2\xC4\xBF \xC9\xCD\xCB\xCD\xBB \xD5\xCD\xD1\xCD\xB8 \xD6\xC4\xD2\xC4\xB7 "
             "\xB3\xBA \xB0\xB1\xB2\xDB \xDF\xDC\xDD\xDE\xFE \x01\x02\x03\x04\x05\x06 \x0E\x18\x19\x1A\x1B "
             "\x82\x81\x84\x94\xE1\x9C \xE0\xE3\xE4\xEA\xEC\xF1\xF6\xF8\xFB",
      kTextAttr);
  // ...and the 16 colours: foregrounds on black, then the eight backgrounds.
  put(22, 3, "Colours:", kTextAttr);
  for (int c = 0; c < 16; ++c) {
    char label[4];
    std::snprintf(label, sizeof label, "%X", c);
    uint8_t attr = static_cast<uint8_t>(c == 0 ? 0x70 : c);
    put(22, 12 + c * 2, std::string(label) + "\xDB", attr);
  }
  for (int b = 0; b < 8; ++b) {
    uint8_t attr = static_cast<uint8_t>((b << 4) | (b == 7 ? 0x00 : 0x0F));
    put(22, 45 + b * 3, " " + std::string(1, static_cast<char>('0' + b)) + " ", attr);
  }
  put(22, 70, "blink", 0x9E);
  drawHistory();
  drawStatus();
  video.cursorVisible = false;
}

void showKey(int code, bool alt) {
  char line[120];
  std::string name = keyCodeName(code);
  // The script notation is UTF-8 text; the screen holds CP437.
  std::string script = utf8ToCp437(keyScriptName(code, alt));
  std::snprintf(line, sizeof line, "KEY   %5d %-14s alt=%d  %s", code, name.c_str(), alt ? 1 : 0, script.c_str());
  addEvent(line);
}

void showMouse(const MouseDriverState& m, int presses) {
  char line[120];
  std::snprintf(line, sizeof line, "MOUSE buttons=%d presses=%d row=%d col=%d", m.buttons, presses, m.y / 8 + 1,
                m.x / 8 + 1);
  addEvent(line);
}

}  // namespace

int runKeyViewer() {
  int rc = consoleOpen();
  if (rc != 0) return rc;
  viewer.mousePresent = mouseDriverReset();
  drawScreen();
  if (viewer.mousePresent) {
    video.textPointer = true;
    video.mouseShowCount = 0;
  }
  viewer.lastMouse = mouseDriverPoll();

  for (;;) {
    int code = biosReadKey();  // sleeps until a key or a mouse report comes
    if (code != 0) {
      bool alt = biosLastKeyAlt();
      showKey(code, alt);
      viewer.escCount = (code == key::kEsc && !alt) ? viewer.escCount + 1 : 0;
      drawStatus();
      if (viewer.escCount >= kEscToLeave) break;
    }
    if (viewer.mousePresent) {
      MouseDriverState m = mouseDriverPoll();
      if (m.leftPresses > 0 || m.buttons != viewer.lastMouse.buttons || m.x != viewer.lastMouse.x ||
          m.y != viewer.lastMouse.y) {
        showMouse(m, m.leftPresses);
        viewer.lastMouse = m;
      }
    }
  }
  presentScreen();
  consoleClose();
  return 0;
}

}  // namespace vlr
