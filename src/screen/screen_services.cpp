/*
 * Draws text, frames and rectangles into the cells of the video buffer and turns keyboard and
 * mouse input into key codes and clicks. Drawing only changes cells; delayTicks and
 * flashStatusLine also present them. Macros and right clicks append to screen.keyAhead, which
 * getKey empties before it reads the keyboard, so they reach callers as ordinary keys.
 * waitForKeyOrClick alternates getKey with pollMouse until one of them has something to report.
 * startConsoleScreen resets the shared state, including mousePresent, so mouseInit has to come
 * after it.
 */
#include "screen/screen_services.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/video.h"
#include "screen/list_box.h"
#include "settings/configuration.h"

namespace vlr {

ScreenState screen;
ScreenHooks screenHooks;

void resetScreenState() { screen = ScreenState{}; }

void putCell(int row, int col, uint8_t ch, int attr) {
  if (!onScreen(row, col)) return;
  uint16_t& cell = cellAt(row, col);
  // A cell holds its attribute in the high byte, so the old one must be read before the cell is
  // overwritten below.
  uint8_t a = attr == kKeepAttr ? static_cast<uint8_t>(cell >> 8) : static_cast<uint8_t>(attr);
  cell = makeCell(ch, a);
}


namespace {

// A rectangle wholly off the screen comes out inverted, so the callers' loops do not run: rows
// 26..30 become 26..25. paintAttr depends on this because it uses cellAt without a bounds check.
void clipRect(int& top, int& left, int& bottom, int& right) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenCols);
}

}  // namespace

// ---- screen ---------------------------------------------------------------

void fillRect(int top, int left, int bottom, int right, int attr, int page) {
  (void)page;  // one display page
  clipRect(top, left, bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) putCell(r, c, ' ', attr);
}

void paintAttr(int top, int left, int bottom, int right, int attr) {
  // Without this return 255 would be written as a real attribute.
  if (attr == kKeepAttr) return;
  clipRect(top, left, bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cellAt(r, c) = makeCell(charAt(r, c), static_cast<uint8_t>(attr));
}

// Text starting left of column 1 loses its first characters, because putCell skips them while col
// moves on: from column -1 the third character lands in column 1. Text past column 80 is cut, not
// wrapped.
void printAttr(const std::string& text, int attr) {
  int row = video.cursorRow;
  int col = video.cursorCol;
  if (row < 1 || row > kScreenRows) return;
  for (unsigned char ch : text) {
    if (col > kScreenCols) break;
    putCell(row, col, ch, attr);
    ++col;
  }
}

void printAt(int row, int col, const std::string& text, int attr) {
  locate(row, col);
  printAttr(text, attr);
}

FrameChars frameChars(int style) {
  switch (style) {
    case 1: return {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
    case 2: return {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
    case 3: return {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE};
    case 4: return {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD};
    default: {
      // Any other style is itself the character for all six parts, cut to a byte: style 42 draws a
      // frame of asterisks.
      uint8_t v = static_cast<uint8_t>(style);
      return {v, v, v, v, v, v};
    }
  }
}

// The rectangle is not clipped first, since that would pull a border onto the screen edge. putCell
// drops the off-screen parts, so a frame hanging over the edge simply lacks that side.
void drawFrame(int top, int left, int bottom, int right, int style, int attr, int page) {
  (void)page;
  if (style == 0) return;
  FrameChars f = frameChars(style);
  for (int c = left + 1; c < right; ++c) {
    putCell(top, c, f.h, attr);
    putCell(bottom, c, f.h, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    putCell(r, left, f.v, attr);
    putCell(r, right, f.v, attr);
  }
  putCell(top, left, f.tl, attr);
  putCell(top, right, f.tr, attr);
  putCell(bottom, left, f.bl, attr);
  putCell(bottom, right, f.br, attr);
}

// Cells are stored row by row, with a blank for each one off the screen, so that the index stays
// in step with restoreRect. The restored rectangle must therefore have the same width as the saved
// one.
void saveRect(std::vector<uint16_t>& buffer, int top, int left, int bottom, int right) {
  buffer.clear();
  if (bottom < top || right < left) return;
  buffer.reserve(static_cast<size_t>(bottom - top + 1) * (right - left + 1));
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) buffer.push_back(onScreen(r, c) ? cellAt(r, c) : makeCell(' ', 7));
}

void restoreRect(const std::vector<uint16_t>& buffer, int top, int left, int bottom, int right) {
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, ++i) {
      if (i >= buffer.size()) return;
      if (onScreen(r, c)) cellAt(r, c) = buffer[i];
    }
}

void locate(int row, int col) {
  video.cursorRow = row;
  video.cursorCol = col;
}

int cursorRow() { return video.cursorRow; }
int cursorCol() { return video.cursorCol; }
void showCursor(bool visible) { video.cursorVisible = visible; }

void setInsertCursor(bool toggle) {
  if (toggle) screen.insertState = !screen.insertState;
  // Insert on: the thin underline (scan lines e-1..e); off: the lower half
  // block (e/2..e). The console knows only underline and block.
  video.cursorBlock = !screen.insertState;
}

int startConsoleScreen() {
  if (int err = consoleOpen()) return err;
  resetVideo();
  resetScreenState();
  const bool colour = activeConsole() ? activeConsole()->colour() : true;
  screen.monochrome = !colour;
  screen.cursorEndLine = colour ? 7 : 12;
  // The reset above left insertState false, so this one toggle turns insert on. Resetting the
  // state later would lose it along with the monochrome flag and cursor size.
  setInsertCursor(true);
  showCursor(false);
  return 0;
}

void restoreCursorForExit() {
  setInsertCursor(false);
  if (!screen.insertState) setInsertCursor(true);
  showCursor(true);
}

// ---- keys -----------------------------------------------------------------

namespace {

// The next key of the key-ahead buffer ("^" + c is the control code c - 64);
// used tells how many bytes it takes. A lone "^" at the end gives nothing.
int keyAheadFront(size_t& used) {
  const std::string& k = screen.keyAhead;
  uint8_t c = static_cast<uint8_t>(k[0]);
  if (c != '^') {
    used = 1;
    return c;
  }
  if (k.size() < 2) {
    used = 1;
    return 0;
  }
  // For example "^[" gives 91 - 64 = 27, which is Esc.
  used = 2;
  return static_cast<uint8_t>(k[1]) - 64;
}


}  // namespace

void openHelpOn(int topic) {
  if (screen.helpShowing) {
    attention();
    return;
  }
  if (!screenHooks.openHelp) return;
  // The flag stays set while the viewer runs, so a help key read inside it gets only the signal
  // instead of a second viewer, and the macro menu stays shut.
  screen.helpShowing = true;
  screenHooks.openHelp(topic);
  screen.helpShowing = false;
}

bool helpAvailable() { return static_cast<bool>(screenHooks.openHelp); }

constexpr int kHelpMacroMenu = 6;  // the help topic while the macro menu shows

void openMacroMenu() {
  if (!screen.macrosEnabled || screen.helpShowing || screen.macroMenuForbidden) return;
  const int savedRow = video.cursorRow, savedCol = video.cursorCol;
  {
    const HelpContextScope help(kHelpMacroMenu);
    runMacroMenu();
  }
  locate(savedRow, savedCol);
}

int getKey() {
  // Buffered keys return before the macro and help tests below, so a macro cannot start another
  // macro or open help.
  if (!screen.keyAhead.empty()) {
    size_t used = 1;
    int code = keyAheadFront(used);
    screen.keyAhead.erase(0, used);
    screen.lastKeyAlt = false;
    return code;
  }
  int code = biosReadKey();
  if (code == 0) return 0;
  screen.lastKeyAlt = biosLastKeyAlt();

  // The conditions of openMacroMenu are repeated because a refused Alt-Q must go on to the caller
  // as a normal key instead of turning into 0.
  if (code == key::altLetter('Q') && screen.macrosEnabled && !screen.helpShowing && !screen.macroMenuForbidden) {
    openMacroMenu();
    return 0;
  }
  if (screen.macrosEnabled) {
    int macro = 0;  // 1..10
    if (code == key::kAlt0)
      macro = 1;
    else if (code <= key::kAlt1 && code >= key::kAlt1 - 8)
      macro = key::kAlt1 - code + 2;
    // kAlt1 gives macro 2 and kAlt1 - 8 gives macro 10. The Alt code itself is still returned
    // below; the macro's characters follow from the next call on.
    if (macro) screen.keyAhead += config.macros[macro - 1];
  }
  if (code == key::kShiftF1) {
    openHelpOn(screen.helpContext);
    return 0;
  }
  if (code == key::kAltF1) {
    openHelpOn(1);
    return 0;
  }
  return code;
}

int getKeyUpper() {
  int code = getKey();
  if (code >= 'a' && code <= 'z') code -= 32;
  return code;
}

// True does not promise a nonzero getKey: a lone "^" in the buffer, or a key that opens help,
// still yields 0.
bool keyWaiting() { return !screen.keyAhead.empty() || biosKeyWaiting(); }

int peekKey() {
  if (!screen.keyAhead.empty()) {
    size_t used = 1;
    return keyAheadFront(used);
  }
  return biosPeekKey();
}

// This also drops the Esc of a right click that has not been read yet.
void flushKeys() {
  screen.keyAhead.clear();
  biosFlushKeyboard();
}

bool altHeld() { return screen.lastKeyAlt; }

// ---- mouse ----------------------------------------------------------------

bool mouseInit() {
  // Must be set before the calls below, which do nothing while it is false.
  screen.mousePresent = mouseDriverReset();
  screen.rightButtonHeld = false;
  if (screen.mousePresent) {
    mouseTextPointer();
    mouseMoveTo(1, 1);
  }
  return screen.mousePresent;
}

void mouseShow() {
  if (!screen.mousePresent) return;
  // Hides nest: after two calls of mouseHide the count needs two shows to return to 0, and it is
  // not raised above 0 here.
  if (video.mouseShowCount < 0) ++video.mouseShowCount;
}

void mouseHide() {
  if (!screen.mousePresent) return;
  --video.mouseShowCount;
}

void mouseTextPointer() {
  if (!screen.mousePresent) return;
  video.textPointer = true;
}

void mouseMoveTo(int x, int y) {
  if (!screen.mousePresent) return;
  mouseDriverMove(x, y);
  // The driver counts 8 units to a cell, so x 0..7 is column 1 and x 639 is column 80.
  video.mouseCol = std::clamp(x / 8 + 1, 1, kScreenCols);
  video.mouseRow = std::clamp(y / 8 + 1, 1, kScreenRows);
}

void mousePoll(int& buttons, int& clicked, int& col, int& row) {
  if (!screen.mousePresent) {
    buttons = clicked = col = row = 0;
    return;
  }
  MouseDriverState s = mouseDriverPoll();
  buttons = s.buttons;
  clicked = s.leftPresses;
  col = s.x / 8 + 1;
  row = s.y / 8 + 1;
  video.mouseCol = col;
  video.mouseRow = row;
}

void pollMouse(int& buttons, int& clicked, int& col, int& row) {
  mousePoll(buttons, clicked, col, row);
  // While the right button is down, left presses are swallowed too. Esc is queued only by the poll
  // that finds it released, so a long press gives one Esc.
  if (buttons & 2) {
    screen.rightButtonHeld = true;
    buttons = clicked = 0;
    return;
  }
  if (screen.rightButtonHeld) {
    // A right click means Esc everywhere.
    screen.rightButtonHeld = false;
    screen.keyAhead += "^[";
    buttons = clicked = 0;
    return;
  }
  if (clicked > 0 && row == 1 && col >= 65 && col <= 77) {
    // Cleared before help opens, so the caller does not also act on this click.
    buttons = clicked = 0;
    openHelpOn(screen.helpContext);
  }
}

InputEvent waitForKeyOrClick(bool upperCase) {
  InputEvent e;
  if (!consoleIsOpen()) {
    e.key = key::kEsc;
    return e;
  }
  for (;;) {
    e.key = upperCase ? getKeyUpper() : getKey();
    if (e.key != 0) return e;
    int buttons = 0, clicked = 0;
    // This fills row and col on polls without a click too, so they mean a click only when key is
    // 0.
    pollMouse(buttons, clicked, e.col, e.row);
    if (clicked > 0) return e;
  }
}

int waitForKey() {
  for (;;) {
    const InputEvent e = waitForKeyOrClick();
    if (e.key != 0) return e.key;
  }
}

void waitForKeyOrRelease() {
  if (waitForKeyOrClick().key != 0) return;
  for (;;) {
    // The key read is what takes the terminal's mouse reports in (and lets
    // a key script go on); a key pressed with the button held ends it too.
    if (getKey() != 0) return;
    int buttons = 0, clicked = 0, col = 0, row = 0;
    pollMouse(buttons, clicked, col, row);
    // pollMouse reports no buttons while the right one is down, so pressing that ends the wait as
    // well.
    if (!(buttons & 1)) return;
  }
}

// ---- sound and time -------------------------------------------------------

namespace {

struct SoundEffect {
  int notes;
  int ticksPerNote;
};

// Frequencies do not matter without a speaker; the timing does.
constexpr SoundEffect kEffects[10] = {
    {1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {4, 1}, {10, 1}, {8, 1}, {6, 1}, {7, 1},
};

}  // namespace

void playSound(int n) {
  if (n < 1 || n > 10) return;
  const SoundEffect& e = kEffects[n - 1];
  ringBell();
  // Blocks for the length of the effect: number 6 takes 1 + 4 * 1 = 5 ticks.
  delayTicks(1 + e.notes * e.ticksPerNote);
}

void attention() {
  if (config.sound != 0)
    playSound(6);
  else
    flashStatusLine();
}

void flashStatusLine() {
  // The count must be even, because each pass inverts the row again: 0x07 becomes 0x78, then 0x07.
  // Bit 7 is left alone.
  for (int i = 0; i < 6; ++i) {
    for (int c = 1; c <= kScreenCols; ++c) {
      uint8_t a = attrAt(kScreenRows, c);
      cellAt(kScreenRows, c) = makeCell(charAt(kScreenRows, c), static_cast<uint8_t>(a ^ 0x7F));
    }
    delayTicks(1);
  }
  presentScreen();
}

void delayTicks(int n) {
  if (n <= 0) return;
  // What was drawn so far has to be visible during the wait. A count of 0 or less returns above
  // without presenting.
  presentScreen();
  platformDelay(n);
}

uint32_t tickCount() { return platformTicks(); }

// ---- status line ----------------------------------------------------------

void showStatus(const std::string& text) {
  std::string line = text.substr(0, kScreenCols);
  // Padding overwrites the rest of a longer earlier text; it is also how clearStatus blanks the
  // row with an empty string.
  line.resize(kScreenCols, ' ');
  int savedRow = video.cursorRow, savedCol = video.cursorCol;
  printAt(kScreenRows, 1, line, colourOf(kColStatusLine));
  locate(savedRow, savedCol);
}

void clearStatus() { showStatus(""); }

// ---- sorting --------------------------------------------------------------

namespace {

int compareBytes(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes from 0x80 up sort after the ASCII letters even where char is signed.
    uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void quickSort(std::vector<std::string>& v, int lo, int hi, bool descending) {
  auto before = [descending](const std::string& a, const std::string& b) {
    int c = compareBytes(a, b);
    return descending ? c > 0 : c < 0;
  };
  while (lo < hi) {
    // A copy, because the swaps below may move the middle entry while it is still being compared
    // against.
    std::string pivot = v[lo + (hi - lo) / 2];
    int i = lo, j = hi;
    while (i <= j) {
      while (before(v[i], pivot)) ++i;
      while (before(pivot, v[j])) --j;
      // Equal entries are swapped too, and i == j still steps both indexes, or the loop would not
      // end. With c, a, b the pivot is a: c and a change places, leaving i = 1 and j = 0.
      if (i <= j) {
        std::swap(v[i], v[j]);
        ++i;
        --j;
      }
    }
    // Recurse into the smaller part, loop on the larger: stack depth stays
    // logarithmic.
    if (j - lo < hi - i) {
      quickSort(v, lo, j, descending);
      lo = i;
    } else {
      quickSort(v, i, hi, descending);
      hi = j;
    }
  }
}

}  // namespace

void sortStringArray(std::vector<std::string>& entries, int count, bool descending) {
  // Entries beyond count keep their places, and a count larger than the vector is cut to its size.
  count = std::min(count, static_cast<int>(entries.size()));
  if (count < 2) return;
  quickSort(entries, 0, count - 1, descending);
}

}  // namespace vlr
