// The console: what stands in for the PC's screen adapter, keyboard, mouse
// driver, timer tick and speaker. Two implementations exist: the terminal
// console (ncursesw on /dev/tty) and the headless console (a key script from
// VLR_KEYS, screen dumps to VLR_SCREEN, a virtual clock). Everything above the
// platform layer uses only the free functions declared here.
#pragma once
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

namespace vlr {

// Key codes: 1..255 the CP437 character, extended keys the negated BIOS scan
// code (Up -72, F1 -59, Alt-Q -16, ...), 0 no key.
namespace key {
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kShiftTab = -15;
constexpr int kUp = -72, kDown = -80, kLeft = -75, kRight = -77;
constexpr int kPgUp = -73, kPgDn = -81, kHome = -71, kEnd = -79;
constexpr int kIns = -82, kDel = -83;
constexpr int kF1 = -59, kF2 = -60, kF3 = -61, kF4 = -62, kF5 = -63;
constexpr int kF6 = -64, kF7 = -65, kF8 = -66, kF9 = -67, kF10 = -68;
constexpr int kShiftF1 = -84;  // Shift-F1..F10: -84..-93
constexpr int kCtrlF1 = -94;   // Ctrl-F1..F10: -94..-103
constexpr int kAltF1 = -104;   // Alt-F1..F10: -104..-113
constexpr int kCtrlLeft = -115, kCtrlRight = -116, kCtrlEnd = -117;
constexpr int kCtrlPgDn = -118, kCtrlHome = -119, kCtrlPgUp = -132;
constexpr int kAlt1 = -120;  // Alt-1..Alt-9: -120..-128
constexpr int kAlt0 = -129;
// Alt + letter: the negated BIOS scan code of the letter key.
int altLetter(char letter);   // 'A'..'Z' (either case) -> -30 .. ; 0 otherwise
char letterOfAlt(int code);   // the inverse; 0 when code is no Alt+letter
int altDigit(int digit);      // 0..9 -> Alt-0 .. Alt-9
}  // namespace key

struct KeyEvent {
  int code = 0;
  bool alt = false;  // the Alt key was held for this key
};

// The mouse driver's model, as a Microsoft-compatible driver keeps it.
struct MouseDriverState {
  bool present = false;
  int buttons = 0;     // bit 0 left, bit 1 right, bit 2 middle
  int leftPresses = 0; // left-button presses since the last poll
  int x = 0, y = 0;    // driver pixels: x = (col - 1) * 8, y = (row - 1) * 8
};

class Console {
 public:
  virtual ~Console() = default;
  virtual bool colour() const = 0;  // colour adapter (else monochrome)
  // Shows the video buffer (only the cells that changed since last time).
  virtual void present() = 0;
  // Moves pending input into keys / mouse. With idle set and nothing
  // pending, first presents the screen and then waits for input (the
  // terminal without a time limit, one tick while a mouse button is held;
  // the headless console advances its clock a tick). Without idle it never
  // waits.
  virtual void pumpInput(bool idle, std::deque<KeyEvent>& keys, MouseDriverState& mouse) = 0;
  // Called by a mouse poll: a console with scripted mouse events applies the
  // next one here.
  virtual void pumpMouse(MouseDriverState& mouse) { (void)mouse; }
  virtual uint32_t ticks() = 0;
  virtual void delay(int ticks) = 0;
  virtual void bell() = 0;
  virtual void suspend() = 0;  // terminal back to normal for a subshell
  virtual void resume() = 0;   // and back to the program's screen
  virtual void shutdown() = 0; // restore the terminal for good
};

// The two consoles (terminal_console.cpp, headless_console.cpp). On failure
// they return null and put one line in error.
std::unique_ptr<Console> makeTerminalConsole(std::string& error);
// scriptText is a key script (see key_script.h); dumpPath receives the
// screen dumps ("" for none). When the script is used up and the program
// waits idly for a key, the console writes a final dump and ends the process
// with status 3; with exitWhenUsedUp false (in-process tests) it gives no
// more keys, and aborts with a message after 100000 idle reads (a loop that
// never gets its ending key).
std::unique_ptr<Console> makeHeadlessConsole(const std::string& scriptText, const std::string& dumpPath,
                                             bool dumpAttributes, std::string& error, bool exitWhenUsedUp = true);

// Opens the console: headless when VLR_KEYS is set, else the terminal.
// Returns 0, or prints one line to standard error and returns 1 (2 for a bad
// key script).
int consoleOpen();
void consoleClose();
// A write past a file-size limit fails as a full disk instead of ending
// the program: consoleOpen does it, and so do runs without a console.
void ignoreFileSizeLimitSignal();
bool consoleIsOpen();
bool consoleIsHeadless();
Console* activeConsole();
void setConsoleForTest(std::unique_ptr<Console> console);  // tests install their own

// Keyboard, as the BIOS keyboard service offers it.
bool biosKeyWaiting();     // a key is in the keyboard buffer (no idle wait)
int biosPeekKey();         // that key without taking it (0 none)
int biosReadKey();         // takes a key; 0 when none came (an idle read: waits for input)
bool biosLastKeyAlt();     // Alt was held for the key last taken
void biosFlushKeyboard();  // empties the keyboard buffer

// Mouse driver: the current state; the press count is reset by the poll.
MouseDriverState mouseDriverPoll();
void mouseDriverMove(int x, int y);
bool mouseDriverReset();  // true when a mouse is present

// Timer tick: 18.2065 per second.
uint32_t platformTicks();
void platformDelay(int ticks);
void ringBell();
int bellsRung();  // bells rung since the program started (for tests)
void presentScreen();

// Local date and time; VLR_NOW=YYYY-MM-DDTHH:MM:SS fixes it.
std::tm localNow();

// Runs the command processor (COMSPEC, else SHELL, else /bin/sh) with the
// console suspended (the terminal cleared, the cursor on row 3), after
// printing banner (UTF-8) there; returns 0 once it has run and ended, or the
// run-time error that kept it from starting (53 when there is no such
// program).
int runCommandShell(const std::string& banner = "");

}  // namespace vlr
