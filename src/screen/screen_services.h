// Screen, keyboard, mouse, sound and timer services shared by vlr and
// vlrprint: direct writes to the video buffer, the key reader with its
// key-ahead buffer and keyboard macros, the mouse, the attention signal and
// tick delays. Coordinates are 1-based (row 1..25, column 1..80).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlr {

// Program-wide state of the screen services.
struct ScreenState {
  // Pending keystrokes delivered before the keyboard is read; "^" + c stands
  // for the control code c - 64. Macros and the right mouse button feed it.
  std::string keyAhead;
  bool macrosEnabled = true;       // only vlr has keyboard macros
  bool macroMenuForbidden = false; // a caller may forbid Alt-Q's macro menu
  int helpContext = 1;             // topic the help keys open
  bool helpShowing = false;
  bool insertState = false;
  int cursorEndLine = 7;  // 12 on monochrome adapters, 7 on colour ones
  bool monochrome = false;
  bool mousePresent = false;
  bool rightButtonHeld = false;
  bool lastKeyAlt = false;
};

extern ScreenState screen;
void resetScreenState();

// The help topic the help keys open while it lives; the one before is put
// back when it goes, also when the code under it returns early.
struct HelpContextScope {
  explicit HelpContextScope(int topic) : saved(screen.helpContext) { screen.helpContext = topic; }
  ~HelpContextScope() { screen.helpContext = saved; }
  HelpContextScope(const HelpContextScope&) = delete;
  HelpContextScope& operator=(const HelpContextScope&) = delete;
  int saved;
};

// Where the layers above plug into the screen services. The program wires
// them once at start-up (vlr/wiring.cpp); an unset hook does nothing.
struct ScreenHooks {
  std::function<void(int topic)> openHelp;  // the help viewer
  // When set, showMessage asks it instead of showing a box (tests and
  // automation): (code, buttons) -> the answer.
  std::function<int(int code, int buttons)> showMessage;
  // When set, every message box is handed to it instead of being shown
  // (the command line's runs, which have no screen): the title, the
  // message with its lines split by "|", the button row -> the answer.
  std::function<int(const std::string& title, const std::string& message, const std::string& buttons)>
      messageWithoutScreen;
};
extern ScreenHooks screenHooks;

// An attribute of 255 leaves the attribute in video memory as it is.
constexpr int kKeepAttr = 255;

// Writes one cell; off-screen cells are skipped, attribute 255 keeps the
// attribute that is there.
void putCell(int row, int col, uint8_t ch, int attr);
void fillRect(int top, int left, int bottom, int right, int attr, int page = -1);
void paintAttr(int top, int left, int bottom, int right, int attr);
void printAttr(const std::string& text, int attr);  // at the cursor; cursor stays
void printAt(int row, int col, const std::string& text, int attr);  // locate + printAttr
void drawFrame(int top, int left, int bottom, int right, int style, int attr, int page = -1);
void saveRect(std::vector<uint16_t>& buffer, int top, int left, int bottom, int right);
void restoreRect(const std::vector<uint16_t>& buffer, int top, int left, int bottom, int right);
// Frame characters of a style (horizontal, vertical, four corners).
struct FrameChars { uint8_t h, v, tl, tr, bl, br; };
FrameChars frameChars(int style);

void locate(int row, int col);
int cursorRow();
int cursorCol();
void showCursor(bool visible);
void setInsertCursor(bool toggle);  // flips the insert state when toggle is set; sets the shape

// The start of each program's screen: the console opened (its error
// returned, and nothing else done, when it cannot be), the screen and the
// screen state reset, the monochrome flag and the cursor size of the
// console's kind, insert mode on and the cursor hidden.
int startConsoleScreen();
// Before the console closes: the cursor shown, in the shape of insert
// mode, which is left on.
void restoreCursorForExit();

// Keys (see platform/console.h for the codes).
// The next key; 0 when none came. An idle read: the console may sleep until
// input arrives, so a test for a key during work uses keyWaiting instead.
int getKey();
int getKeyUpper();  // a..z as A..Z
bool keyWaiting();  // a key is waiting in the key-ahead buffer or keyboard
int peekKey();      // the next key without taking it (0 none)
void flushKeys();   // empties the key-ahead buffer and the keyboard buffer
bool altHeld();     // Alt was held for the last key read
// A wait for input: a key, or (key 0) a left click at a cell.
struct InputEvent {
  int key = 0;
  int row = 0, col = 0;  // the click's cell when key is 0
};
// Waits until a key arrives (read upper-cased with upperCase) or the left
// button is pressed. Mouse reports keep being taken in while it waits, and
// a right click arrives as Esc. Without a console there is nobody to wait
// for: it returns Esc.
InputEvent waitForKeyOrClick(bool upperCase = false);
// Waits for a key; clicks are passed over (a right click is Esc).
int waitForKey();
// Waits for a key or a click; after a click also until the button is let
// go (a key pressed meanwhile ends the wait as well).
void waitForKeyOrRelease();

// Opens help on a topic through screenHooks.openHelp; inside help the
// attention signal is given instead.
void openHelpOn(int topic);
// True when a help viewer is wired in (texts and buttons that offer help
// are shown only then).
bool helpAvailable();
// Alt-Q: the keyboard macro menu, unless macros are off (vlrprint), help is
// showing or the caller forbade it. The help context is 6 while it shows.
void openMacroMenu();

// Mouse.
bool mouseInit();
void mouseShow();
void mouseHide();
void mouseTextPointer();
void mouseMoveTo(int x, int y);
// The driver's poll: buttons (1 left, 2 right, 4 middle), left presses since
// the last poll, the pointer's text cell.
void mousePoll(int& buttons, int& clicked, int& col, int& row);
// The program's poll: a right-button release puts Esc in the key-ahead
// buffer; a left click on row 1, columns 65..77, opens help.
void pollMouse(int& buttons, int& clicked, int& col, int& row);

// Sound and time.
void playSound(int n);
void attention();        // effect 6, or the status-line flash when sound is off
void flashStatusLine();  // the silent signal: row 25 inverted six times
void delayTicks(int n);
uint32_t tickCount();

// The status line (row 25) in the status-line attribute, padded to 80.
void showStatus(const std::string& text);
void clearStatus();

// Sorts entries[0..count-1]: byte-wise unsigned, a shorter string first when
// it is a prefix of the other; quicksort with the middle entry as pivot.
void sortStringArray(std::vector<std::string>& entries, int count, bool descending);

}  // namespace vlr
