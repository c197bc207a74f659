// The terminal console: the video buffer shown on a real terminal through
// ncursesw, keys and mouse reports read back from it. This is the one file
// that includes the curses header; its macros must not meet the rest of the
// program. How it behaves (key mapping, colours, quirks) is in
// docs/terminal.md.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/termination.h"
#include "platform/video.h"

#define NCURSES_WIDECHAR 1
#include <ncurses.h>

extern char* program_invocation_short_name;

namespace vlr {

namespace {

constexpr double kTicksPerSecond = 18.2065;
constexpr int kTickMillis = 55;      // one timer tick, for the idle wait
constexpr int kEscDelayMillis = 25;  // ESC + key within this is Alt + key

// Mouse reporting: any-event tracking so that motion without a button held
// arrives too, in the SGR encoding (no limit on the column). The library
// decodes only the encoding its terminal description names (kmous): for
// descriptions that expect the classic reports (screen, tmux-256color,
// linux) the SGR switch is left off, or every report would be lost.
const char* const kMouseOn = "\033[?1003h\033[?1006h";
const char* const kMouseOnClassic = "\033[?1003h";
const char* const kMouseOff = "\033[?1003l\033[?1006l\033[?1000l";

// -- restoring the terminal from a signal handler --------------------------
// Only async-signal-safe calls: the saved terminal modes and a prepared byte
// string that switches off the mouse, the alternate screen and the colours.
// The terminal console's program-wide state: what a signal handler needs
// to give the terminal back. One instance, set up when the console opens.
struct TerminalRestore {
  int ttyFd = -1;
  bool termiosSaved = false;
  struct termios savedTermios;
  char bytes[256];
  size_t length = 0;
  bool handlersInstalled = false;
  bool atExitRegistered = false;
};
TerminalRestore terminalRestore;

// Every signal whose default ends the process: the terminal is given back
// before it acts. SIGXFSZ is ignored instead (console.cpp).
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGINT,    SIGSEGV, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGILL,  SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF,
                                 SIGPIPE, SIGXCPU, SIGSYS,  SIGSTKFLT, SIGIO,   SIGPWR};

// The list above and the real-time signals (their default ends the process too).
template <typename F>
void forEachFatalSignal(F f) {
  for (int sig : kFatalSignals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

void restoreTerminalRaw() {
  if (terminalRestore.ttyFd < 0) return;
  if (terminalRestore.length > 0) {
    ssize_t ignored = ::write(terminalRestore.ttyFd, terminalRestore.bytes, terminalRestore.length);
    (void)ignored;
  }
  if (terminalRestore.termiosSaved) ::tcsetattr(terminalRestore.ttyFd, TCSANOW, &terminalRestore.savedTermios);
}

void onFatalSignal(int sig) {
  // A request to end waits for the program's next key check while there is
  // a document to save (platform/termination.h).
  if (deferEndRequest(sig)) return;
  restoreTerminalRaw();
  terminalRestore.ttyFd = -1;
  endBySignal(sig);
}

void installSignalHandlers() {
  if (terminalRestore.handlersInstalled) return;
  forEachFatalSignal([](int sig) { catchUnlessIgnored(sig, onFatalSignal); });
  terminalRestore.handlersInstalled = true;
}

void removeSignalHandlers() {
  if (!terminalRestore.handlersInstalled) return;
  forEachFatalSignal([](int sig) {
    struct sigaction old;
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == onFatalSignal) ::signal(sig, SIG_DFL);
  });
  terminalRestore.handlersInstalled = false;
}

void appendRestore(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  size_t n = std::strlen(s);
  if (terminalRestore.length + n >= sizeof terminalRestore.bytes) return;
  std::memcpy(terminalRestore.bytes + terminalRestore.length, s, n);
  terminalRestore.length += n;
}

const char* capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

// The PC's colour numbers (blue is 1, red 4) against the curses ones.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColourDepth { Mono, Eight, Sixteen };

class TerminalConsole final : public Console {
 public:
  ~TerminalConsole() override { shutdown(); }

  bool open(std::string& error) {
    const char* prog = program_invocation_short_name ? program_invocation_short_name : "vlr";
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    unicode_ = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);

    const char* term = std::getenv("TERM");
    if (!term || !*term) {
      error = std::string(prog) + ": TERM is not set; cannot drive the terminal";
      return false;
    }
    tty_ = std::fopen("/dev/tty", "r+");
    if (!tty_) {
      error = std::string(prog) + ": cannot open the terminal /dev/tty: " + std::strerror(errno);
      return false;
    }
    ttyFd_ = ::fileno(tty_);
    ::fcntl(ttyFd_, F_SETFD, FD_CLOEXEC);
    if (::tcgetattr(ttyFd_, &terminalRestore.savedTermios) == 0) terminalRestore.termiosSaved = true;

    screen_ = newterm(term, tty_, tty_);
    if (!screen_) {
      error = std::string(prog) + ": the terminal type \"" + term + "\" is not known here";
      std::fclose(tty_);
      tty_ = nullptr;
      terminalRestore.termiosSaved = false;
      return false;
    }
    set_term(screen_);
    if (!capability("cup")) {
      // A terminal that cannot place the cursor (TERM=dumb) would only ever
      // show an empty screen: refuse it the same way as an unknown type.
      error = std::string(prog) + ": the terminal type \"" + term +
              "\" cannot place the cursor; cannot drive the terminal";
      endwin();
      delscreen(screen_);
      screen_ = nullptr;
      std::fclose(tty_);
      tty_ = nullptr;
      terminalRestore.termiosSaved = false;
      return false;
    }
    terminalRestore.ttyFd = ttyFd_;
    convention_ = keyConventionForTerm(term);
    decoder_.convention = convention_;

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    set_escdelay(kEscDelayMillis);
    wtimeout(stdscr, 0);
    defineExtraKeys();

    setUpColours();

    mousePresent_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
    mouseinterval(0);
    const char* kmous = capability("kmous");
    mouseOn_ = kmous && std::strcmp(kmous, "\033[<") == 0 ? kMouseOn : kMouseOnClassic;
    if (mousePresent_) writeTty(mouseOn_);

    cursorShapeSet_ = capability("Ss");
    cursorShapeReset_ = capability("Se");

    terminalRestore.length = 0;
    appendRestore(kMouseOff);
    appendRestore(capability("sgr0"));
    appendRestore(cursorShapeReset_);
    appendRestore(capability("cnorm"));
    appendRestore(capability("rmkx"));
    appendRestore(capability("rmcup"));
    installSignalHandlers();
    setSignalRestore(restoreTerminalRaw);
    if (!terminalRestore.atExitRegistered) {
      std::atexit(restoreTerminalRaw);
      terminalRestore.atExitRegistered = true;
    }

    start_ = std::chrono::steady_clock::now();
    holdResizeSignal();
    checkSize();
    fullRedraw_ = true;
    open_ = true;
    return true;
  }

  bool colour() const override { return depth_ != ColourDepth::Mono; }

  void present() override {
    if (!open_ || suspended_) return;
    if (tooSmall_) {
      drawSmallNotice();
      return;
    }
    if (fullRedraw_) {
      werase(stdscr);
      clearok(curscr, TRUE);
      for (uint32_t& c : shown_) c = kNothingShown;
      fullRedraw_ = false;
    }
    int pointer = -1;
    if (mousePresent_ && video.mouseShowCount >= 0 && onScreen(video.mouseRow, video.mouseCol))
      pointer = (video.mouseRow - 1) * kScreenCols + (video.mouseCol - 1);
    for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
      uint16_t cell = video.cells[i];
      if (i == pointer) {
        uint8_t a = static_cast<uint8_t>(cell >> 8);
        a = static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
        cell = makeCell(static_cast<uint8_t>(cell & 0xFF), a);
      }
      if (shown_[i] == cell) continue;
      shown_[i] = cell;
      drawCell(i / kScreenCols, i % kScreenCols, cell);
    }
    placeCursor();
    wnoutrefresh(stdscr);
    doupdate();
    applyCursorShape();
  }

  void pumpInput(bool idle, std::deque<KeyEvent>& keys, MouseDriverState& mouse) override {
    if (!open_) return;
    size_t before = keys.size();
    bool moved = handOver(keys, mouse);
    // A key test during work (before every printed line, say) reads the
    // terminal at most once a millisecond: nobody types faster, and each
    // read is a system call.
    auto now = std::chrono::steady_clock::now();
    if (idle || now - lastRead_ >= std::chrono::milliseconds(1)) {
      moved |= readAvailable(keys, mouse);
      lastRead_ = now;
    }
    if (idle && keys.size() == before && !moved) {
      present();
      // Idle means idle: waiting for a key, the program sleeps in the
      // terminal's input until something arrives. Only while a mouse button
      // is held (a drag, a scroll arrow that repeats) does it look again
      // after a tick without input.
      waitForInput(mouse.buttons != 0 ? kTickMillis : -1);
      readAvailable(keys, mouse);
      lastRead_ = std::chrono::steady_clock::now();
    }
    if (tooSmall_) dropUnseenInput(keys, before, mouse);
    // Reports read during a later delay build on the state as it is now.
    heldMouse_ = mouse;
    heldMouse_.leftPresses = 0;
  }

  uint32_t ticks() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    double seconds = std::chrono::duration<double>(elapsed).count();
    return static_cast<uint32_t>(seconds * kTicksPerSecond);
  }

  void delay(int n) override {
    if (n <= 0 || !open_) return;
    present();
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(n / kTicksPerSecond));
    for (;;) {
      auto now = std::chrono::steady_clock::now();
      if (now >= until) break;
      int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
      waitForInput(ms);
      // Keys typed meanwhile wait in the console until the next poll.
      if (readAvailable(heldKeys_, heldMouse_)) heldMouseChanged_ = true;
    }
  }

  void bell() override {
    if (open_ && !suspended_) beep();
  }

  void suspend() override {
    if (!open_ || suspended_) return;
    if (mousePresent_) writeTty(kMouseOff);
    if (cursorShapeReset_) writeTty(cursorShapeReset_);
    def_prog_mode();
    endwin();
    // The command prompt starts on a cleared screen, at row 3.
    if (const char* clear = capability("clear")) writeTty(clear);
    writeTty("\n\n");
    suspended_ = true;
  }

  void resume() override {
    if (!open_ || !suspended_) return;
    reset_prog_mode();
    suspended_ = false;
    if (mousePresent_) mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    shownShape_ = -1;
    shownVisibility_ = -1;
    noticeShown_ = false;
    checkSize();
    fullRedraw_ = true;
    present();
    // The library switches its own (button-only) mouse mode back on with the
    // first update, which would cancel any-event tracking sent before it.
    if (mousePresent_) writeTty(mouseOn_);
  }

  void shutdown() override {
    if (!open_) return;
    open_ = false;
    if (!suspended_) {
      if (mousePresent_) writeTty(kMouseOff);
      if (cursorShapeReset_) writeTty(cursorShapeReset_);
      curs_set(1);
      endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
    if (terminalRestore.termiosSaved) ::tcsetattr(ttyFd_, TCSANOW, &terminalRestore.savedTermios);
    terminalRestore.ttyFd = -1;
    terminalRestore.termiosSaved = false;
    removeSignalHandlers();
    releaseResizeSignal();
    setSignalRestore(nullptr);
    std::fclose(tty_);
    tty_ = nullptr;
  }

 private:
  static constexpr uint32_t kNothingShown = 0xFFFFFFFFu;

  // While only the size notice shows, the user cannot see what a key would
  // do: keys and clicks are not acted on, and the bell says so.
  void dropUnseenInput(std::deque<KeyEvent>& keys, size_t before, MouseDriverState& mouse) {
    const bool clicked = mouse.leftPresses > 0 || mouse.buttons != 0;
    if (keys.size() <= before && !clicked) return;
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end());
    mouse.leftPresses = 0;
    mouse.buttons = 0;
    beep();
  }

  void writeTty(const char* s) {
    if (!tty_ || !s) return;
    std::fputs(s, tty_);
    std::fflush(tty_);
  }

  void defineExtraKeys() {
    int code = kFirstExtraCode;
    for (const ExtraKey& k : extraKeySequences()) {
      if (key_defined(k.sequence.c_str()) != 0) continue;  // known, or clashes with a known one
      if (define_key(k.sequence.c_str(), code) == OK) extraNames_[code++] = k.name;
    }
  }

  // Pair numbers: fg * 8 + bg, except that light grey on black - the most
  // common cell - is pair 0 (set to those colours), and black on black takes
  // its number. So 64 pairs cover 8 colours, 128 cover 16.
  static short pairFor(int fg, int bg) {
    int p = fg * 8 + bg;
    if (p == 7 * 8) return 0;
    if (p == 0) return 7 * 8;
    return static_cast<short>(p);
  }

  void setUpColours() {
    depth_ = ColourDepth::Mono;
    if (!has_colors() || start_color() != OK) return;
    int foregrounds = 0;
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      depth_ = ColourDepth::Sixteen;
      foregrounds = 16;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      depth_ = ColourDepth::Eight;
      foregrounds = 8;
    } else {
      return;
    }
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int fg = 0; fg < foregrounds; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        short pair = pairFor(fg, bg);
        if (pair == 0) continue;
        short f = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(pair, f, kCursesColour[bg]);
      }
  }

  void drawCell(int row, int col, uint16_t cell) {
    uint8_t ch = static_cast<uint8_t>(cell & 0xFF);
    uint8_t attr = static_cast<uint8_t>(cell >> 8);
    int fg = attr & 15, bg = (attr >> 4) & 7;
    attr_t a = A_NORMAL;
    short pair = 0;
    switch (depth_) {
      case ColourDepth::Sixteen:
        pair = pairFor(fg, bg);
        break;
      case ColourDepth::Eight:
        pair = pairFor(fg & 7, bg);
        if (fg & 8) a |= A_BOLD;
        break;
      case ColourDepth::Mono:
        // As a monochrome adapter shows it: light background is reverse,
        // foreground 1 on black is underlined, bit 3 is bright.
        if (bg != 0 && (fg & 7) == 0) a |= A_REVERSE;
        if ((fg & 7) == 1 && bg == 0) a |= A_UNDERLINE;
        if (fg & 8) a |= A_BOLD;
        break;
    }
    if (attr & 0x80) a |= A_BLINK;

    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(ch)), 0};
    cchar_t cc;
    if (unicode_) {
      setcchar(&cc, text, a, pair, nullptr);
    } else {
      // Without a UTF-8 locale only ASCII and the line-drawing set are safe.
      char32_t u = text[0];
      if (u >= 0x20 && u < 0x7F) {
        setcchar(&cc, text, a, pair, nullptr);
      } else {
        chtype acs = asciiFallback(ch);
        wchar_t plain[2] = {static_cast<wchar_t>(acs & A_CHARTEXT), 0};
        setcchar(&cc, plain, a | (acs & A_ALTCHARSET), pair, nullptr);
      }
    }
    // The bottom right cell of a terminal that is exactly 80 x 25 would
    // scroll it when added; inserting it does not.
    if (row == termRows_ - 1 && col == termCols_ - 1)
      mvwins_wch(stdscr, row, col, &cc);
    else
      mvwadd_wch(stdscr, row, col, &cc);
  }

  static chtype asciiFallback(uint8_t ch) {
    switch (ch) {
      case 0xB3: case 0xBA: return ACS_VLINE;
      case 0xC4: case 0xCD: return ACS_HLINE;
      case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ACS_ULCORNER;
      case 0xBF: case 0xBB: case 0xB8: case 0xB7: return ACS_URCORNER;
      case 0xC0: case 0xC8: case 0xD4: case 0xD3: return ACS_LLCORNER;
      case 0xD9: case 0xBC: case 0xBE: case 0xBD: return ACS_LRCORNER;
      case 0xC3: case 0xCC: case 0xC6: case 0xC7: return ACS_LTEE;
      case 0xB4: case 0xB9: case 0xB5: case 0xB6: return ACS_RTEE;
      case 0xC2: case 0xCB: case 0xD1: case 0xD2: return ACS_TTEE;
      case 0xC1: case 0xCA: case 0xCF: case 0xD0: return ACS_BTEE;
      case 0xC5: case 0xCE: case 0xD7: case 0xD8: return ACS_PLUS;
      case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
      case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE: return ACS_BLOCK;
      case 0x00: case 0xFF: return ' ';
      default: return ch < 0x20 || ch >= 0x7F ? '?' : ch;
    }
  }

  void placeCursor() {
    int visibility = 0;
    if (video.cursorVisible && onScreen(video.cursorRow, video.cursorCol)) {
      wmove(stdscr, video.cursorRow - 1, video.cursorCol - 1);
      visibility = video.cursorBlock ? 2 : 1;
    } else {
      wmove(stdscr, kScreenRows - 1, kScreenCols - 1);
    }
    if (visibility != shownVisibility_) {
      // Not every terminal knows "very visible"; then the normal cursor.
      if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
      shownVisibility_ = visibility;
    }
  }

  // Where the terminal can set the cursor's shape: steady underline for the
  // underline cursor, steady block for the block.
  void applyCursorShape() {
    if (!cursorShapeSet_ || shownVisibility_ == 0) return;
    int shape = video.cursorBlock ? 2 : 4;
    if (shape == shownShape_) return;
    const char* s = tiparm(cursorShapeSet_, shape);
    if (s) writeTty(s);
    shownShape_ = shape;
  }

  void checkSize() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows != termRows_ || cols != termCols_) noticeShown_ = false;
    termRows_ = rows;
    termCols_ = cols;
    bool small = termRows_ < kScreenRows || termCols_ < kScreenCols;
    if (small != tooSmall_) fullRedraw_ = true;
    tooSmall_ = small;
  }

  void drawSmallNotice() {
    if (noticeShown_) return;
    noticeShown_ = true;
    werase(stdscr);
    char line[160];
    std::snprintf(line, sizeof line, "This program needs a screen of 80 x 25; this one is %d x %d.", termCols_,
                  termRows_);
    const char* second = "Please make the window larger.";
    mvwaddnstr(stdscr, 0, 0, line, termCols_);
    if (termRows_ > 1) mvwaddnstr(stdscr, 1, 0, second, termCols_);
    curs_set(0);
    shownVisibility_ = 0;
    wnoutrefresh(stdscr);
    doupdate();
    fullRedraw_ = true;  // the program's screen comes back whole
  }

  // Hands keys and mouse changes read during a delay to the caller.
  bool handOver(std::deque<KeyEvent>& keys, MouseDriverState& mouse) {
    bool any = !heldKeys_.empty() || heldMouseChanged_;
    for (const KeyEvent& k : heldKeys_) keys.push_back(k);
    heldKeys_.clear();
    if (heldMouseChanged_) {
      mouse.buttons = heldMouse_.buttons;
      mouse.leftPresses += heldMouse_.leftPresses;
      mouse.x = heldMouse_.x;
      mouse.y = heldMouse_.y;
      heldMouse_.leftPresses = 0;
      heldMouseChanged_ = false;
    }
    return any;
  }

  // Reads everything the terminal has sent; true when the mouse changed.
  bool readAvailable(std::deque<KeyEvent>& keys, MouseDriverState& mouse) {
    if (suspended_) return false;
    bool mouseChanged = false;
    std::vector<KeyEvent> decoded;
    for (;;) {
      wint_t wch = 0;
      int r = wget_wch(stdscr, &wch);
      if (r == ERR) break;
      if (r == KEY_CODE_YES) {
        int code = static_cast<int>(wch);
        if (code == KEY_RESIZE) {
          checkSize();
          fullRedraw_ = true;
          continue;
        }
        if (code == KEY_MOUSE) {
          mouseChanged |= readMouse(mouse);
          continue;
        }
        TerminalInput in;
        in.isFunctionKey = true;
        auto extra = extraNames_.find(code);
        if (extra != extraNames_.end()) {
          in.keyName = extra->second;
        } else {
          const char* name = keyname(code);
          if (!name) continue;
          in.keyName = name;
        }
        decodeInput(decoder_, in, decoded);
      } else {
        TerminalInput in;
        in.ch = static_cast<char32_t>(wch);
        decodeInput(decoder_, in, decoded);
      }
    }
    decodeInputDrained(decoder_, decoded);
    for (const KeyEvent& k : decoded) keys.push_back(k);
    return mouseChanged;
  }

  bool readMouse(MouseDriverState& mouse) {
    MEVENT ev;
    bool changed = false;
    while (getmouse(&ev) == OK) {
      changed = true;
      MouseReport r;
      r.row = ev.y + 1;
      r.col = ev.x + 1;
      mmask_t b = ev.bstate;
      if (b & REPORT_MOUSE_POSITION) {
        // Motion, with or without a button held: never a new press.
        r.action = MouseAction::Motion;
        applyMouseReport(mouse, r);
      } else {
        struct ButtonBits {
          mmask_t pressed, released, clicked;
          int button;
        };
        // curses numbers the middle button 2 and the right one 3.
        const ButtonBits kButtons[] = {
            {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED, 1},
            {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED, 2},
            {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED | BUTTON2_DOUBLE_CLICKED | BUTTON2_TRIPLE_CLICKED, 3},
        };
        r.action = MouseAction::Motion;
        applyMouseReport(mouse, r);
        for (const ButtonBits& bb : kButtons) {
          r.button = bb.button;
          if (b & (bb.pressed | bb.clicked)) {
            r.action = MouseAction::Press;
            applyMouseReport(mouse, r);
          }
          if (b & (bb.released | bb.clicked)) {
            r.action = MouseAction::Release;
            applyMouseReport(mouse, r);
          }
        }
      }
      // The driver's pointer follows the mouse.
      video.mouseRow = mouse.y / 8 + 1;
      video.mouseCol = mouse.x / 8 + 1;
    }
    return changed;
  }

  // Waits up to ms milliseconds (-1: without a limit) for input. A resize
  // (SIGWINCH) ends the wait: the signal is held back everywhere else and let
  // through only here, so one that comes just before the wait is not lost.
  void waitForInput(int ms) {
    struct pollfd p;
    p.fd = ttyFd_;
    p.events = POLLIN;
    p.revents = 0;
    struct timespec limit = {ms / 1000, (ms % 1000) * 1000000L};
    if (::ppoll(&p, 1, ms < 0 ? nullptr : &limit, &waitMask_) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // The terminal is gone (its window closed, the connection dropped)
      // and SIGHUP did not end us, because it is ignored (nohup): every
      // further wait would return at once. End as for SIGHUP.
      requestEndForLostTerminal();
    }
  }

  void holdResizeSignal() {
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    ::sigprocmask(SIG_BLOCK, &resize, &waitMask_);
    resizeHeld_ = true;
    sigdelset(&waitMask_, SIGWINCH);
  }

  void releaseResizeSignal() {
    if (!resizeHeld_) return;
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    ::sigprocmask(SIG_UNBLOCK, &resize, nullptr);
    resizeHeld_ = false;
  }

  static constexpr int kFirstExtraCode = 0x3000;

  FILE* tty_ = nullptr;
  int ttyFd_ = -1;
  SCREEN* screen_ = nullptr;
  bool open_ = false;
  bool suspended_ = false;
  bool unicode_ = true;
  ColourDepth depth_ = ColourDepth::Mono;
  bool mousePresent_ = false;
  const char* mouseOn_ = kMouseOn;
  KeyConvention convention_ = KeyConvention::Xterm;
  KeyDecoderState decoder_;
  std::unordered_map<int, std::string> extraNames_;
  uint32_t shown_[kScreenRows * kScreenCols];
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  int termRows_ = 0, termCols_ = 0;
  int shownVisibility_ = -1;
  int shownShape_ = -1;
  const char* cursorShapeSet_ = nullptr;
  const char* cursorShapeReset_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  std::deque<KeyEvent> heldKeys_;
  MouseDriverState heldMouse_;
  bool heldMouseChanged_ = false;
  std::chrono::steady_clock::time_point lastRead_;
  sigset_t waitMask_;
  bool resizeHeld_ = false;
};

}  // namespace

std::unique_ptr<Console> makeTerminalConsole(std::string& error) {
  auto console = std::make_unique<TerminalConsole>();
  if (!console->open(error)) return nullptr;
  return console;
}

}  // namespace vlr
