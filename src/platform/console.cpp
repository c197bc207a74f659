// The active console and the BIOS-like services on top of it: keyboard
// buffer, mouse driver model, timer tick, bell, date and time, and the
// command processor. With no console open (unit tests) every call is safe:
// no keys, a tick counter that only delays and idle reads advance.
#include "platform/console.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/child_process.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/key_script.h"
#include "platform/termination.h"

extern char* program_invocation_short_name;

namespace vlr {

namespace key {

namespace {
// Scan codes of the letter keys A..Z on the PC keyboard.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

int altLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter < 'A' || letter > 'Z') return 0;
  return -kLetterScan[letter - 'A'];
}

char letterOfAlt(int code) {
  for (int i = 0; i < 26; ++i)
    if (-kLetterScan[i] == code) return static_cast<char>('A' + i);
  return 0;
}

int altDigit(int digit) {
  if (digit == 0) return kAlt0;
  if (digit >= 1 && digit <= 9) return kAlt1 - (digit - 1);
  return 0;
}

}  // namespace key

namespace {

struct PlatformState {
  std::unique_ptr<Console> console;
  bool headless = false;
  std::deque<KeyEvent> keys;
  bool lastAlt = false;
  MouseDriverState mouse;
  uint32_t ticks = 0;  // the clock while no console is open
  int bells = 0;
};

PlatformState& platform() {
  static PlatformState state;
  return state;
}

// Every key check and mouse poll is also where a request to end from
// outside (SIGTERM, SIGHUP) is carried out (platform/termination.h).
void pump(bool idle) {
  PlatformState& p = platform();
  if (p.console) p.console->pumpInput(idle, p.keys, p.mouse);
  endIfRequested();
}

const char* programName() {
  return program_invocation_short_name ? program_invocation_short_name : "vlr";
}

}  // namespace

int consoleOpen() {
  PlatformState& p = platform();
  if (p.console) return 0;
  const char* keys = std::getenv("VLR_KEYS");
  std::string error;
  if (keys && *keys) {
    std::string script;
    if (readWholeStream(nameFromDisk(keys), script) != 0) {
      std::fprintf(stderr, "%s: cannot read the key script %s\n", programName(), keys);
      return 1;
    }
    const char* dump = std::getenv("VLR_SCREEN");
    const char* attr = std::getenv("VLR_SCREEN_ATTR");
    bool withAttr = attr && std::strcmp(attr, "1") == 0;
    p.console = makeHeadlessConsole(script, dump ? nameFromDisk(dump) : "", withAttr, error);
    if (!p.console) {
      std::fprintf(stderr, "%s: key script %s: %s\n", programName(), keys, error.c_str());
      return 2;
    }
    p.headless = true;
    installEndRequestHandlers();
  } else {
    p.console = makeTerminalConsole(error);
    if (!p.console) {
      std::fprintf(stderr, "%s\n", error.empty() ? "cannot open the terminal" : error.c_str());
      return 1;
    }
    p.headless = false;
  }
  p.keys.clear();
  p.mouse = MouseDriverState{};
  p.lastAlt = false;
  ignoreFileSizeLimitSignal();
  // A program that ends through exit() anywhere still restores the terminal
  // (and a headless run still writes its final dump).
  static bool closeAtExit = false;
  if (!closeAtExit) {
    closeAtExit = true;
    std::atexit(consoleClose);
  }
  return 0;
}

void ignoreFileSizeLimitSignal() {
  // A file-size limit (ulimit -f) must not end the program in the middle of
  // a save: the write then fails as a full disk (error 61) and can be tried
  // again elsewhere. Child processes get the default back (spawnChild).
  ::signal(SIGXFSZ, SIG_IGN);
}

void consoleClose() {
  PlatformState& p = platform();
  if (!p.console) return;
  p.console->shutdown();
  p.console.reset();
  p.headless = false;
  p.keys.clear();
}

bool consoleIsOpen() { return platform().console != nullptr; }
bool consoleIsHeadless() { return platform().console && platform().headless; }
Console* activeConsole() { return platform().console.get(); }

void setConsoleForTest(std::unique_ptr<Console> console) {
  PlatformState& p = platform();
  p.console = std::move(console);
  p.headless = p.console != nullptr;
  p.keys.clear();
  p.lastAlt = false;
  p.mouse = MouseDriverState{};
}

bool biosKeyWaiting() {
  PlatformState& p = platform();
  if (p.keys.empty()) pump(false);
  return !p.keys.empty();
}

int biosPeekKey() {
  PlatformState& p = platform();
  if (p.keys.empty()) pump(false);
  return p.keys.empty() ? 0 : p.keys.front().code;
}

int biosReadKey() {
  PlatformState& p = platform();
  if (p.keys.empty()) {
    if (p.console)
      pump(true);
    else
      ++p.ticks;  // an idle read lasts up to a tick
  }
  if (p.keys.empty()) return 0;
  KeyEvent e = p.keys.front();
  p.keys.pop_front();
  p.lastAlt = e.alt;
  return e.code;
}

bool biosLastKeyAlt() { return platform().lastAlt; }

void biosFlushKeyboard() {
  PlatformState& p = platform();
  // Type-ahead waiting in the terminal is thrown away too; a key script is
  // not, since its keys arrive only when the program asks for them.
  if (!p.headless) pump(false);
  p.keys.clear();
}

MouseDriverState mouseDriverPoll() {
  PlatformState& p = platform();
  if (!p.mouse.present) return MouseDriverState{};
  if (p.console) p.console->pumpMouse(p.mouse);
  endIfRequested();
  MouseDriverState state = p.mouse;
  p.mouse.leftPresses = 0;
  return state;
}

void mouseDriverMove(int x, int y) {
  PlatformState& p = platform();
  if (!p.mouse.present) return;
  p.mouse.x = x < 0 ? 0 : (x > 79 * 8 ? 79 * 8 : x);
  p.mouse.y = y < 0 ? 0 : (y > 24 * 8 ? 24 * 8 : y);
}

bool mouseDriverReset() {
  PlatformState& p = platform();
  p.mouse = MouseDriverState{};
  p.mouse.present = p.console != nullptr;
  return p.mouse.present;
}

uint32_t platformTicks() {
  PlatformState& p = platform();
  return p.console ? p.console->ticks() : p.ticks;
}

void platformDelay(int ticks) {
  if (ticks <= 0) return;
  PlatformState& p = platform();
  if (p.console)
    p.console->delay(ticks);
  else
    p.ticks += static_cast<uint32_t>(ticks);
  endIfRequested();
}

void ringBell() {
  PlatformState& p = platform();
  ++p.bells;
  if (p.console) p.console->bell();
}

int bellsRung() { return platform().bells; }

void presentScreen() {
  PlatformState& p = platform();
  if (p.console) p.console->present();
}

std::tm localNow() {
  std::tm t{};
  if (const char* fixed = std::getenv("VLR_NOW")) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(fixed, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6 && mo >= 1 &&
        mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59) {
      t.tm_year = y - 1900;
      t.tm_mon = mo - 1;
      t.tm_mday = d;
      t.tm_hour = h;
      t.tm_min = mi;
      t.tm_sec = s;
      // timegm works on the fields alone (no time zone), and fills in the
      // weekday and the day of the year.
      std::time_t flat = timegm(&t);
      std::tm out{};
      gmtime_r(&flat, &out);
      return out;
    }
  }
  std::time_t now = std::time(nullptr);
  localtime_r(&now, &t);
  return t;
}

int runCommandShell(const std::string& banner) {
  const char* shell = std::getenv("COMSPEC");
  if (!shell || !*shell) shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  PlatformState& p = platform();
  if (p.console) p.console->suspend();
  if (!banner.empty()) std::printf("%s\n", banner.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  // While the command processor runs, Ctrl-C and Ctrl-\ at its prompt reach
  // this program too (the terminal is in its normal mode): they are meant
  // for the shell, and must never end the program with its document.
  struct sigaction ignore = {}, oldInt = {}, oldQuit = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  // The variable names the program itself; it is run without a shell
  // interpreting it, and with the default handling of every signal. Only a
  // failed start is an error: the shell's own exit status is the user's
  // business (the last command typed).
  int error = kOk;
  pid_t pid = -1;
  const char* argv[] = {shell, nullptr};
  if (int rc = spawnChild(pid, shell, argv)) {
    error = dosErrorFromErrno(rc);
  } else {
    // A request to end does not wait for the command processor: the
    // program saves what it must and ends, the command processor goes on.
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) endIfRequested();
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  if (p.console) p.console->resume();
  p.keys.clear();
  return error;
}

}  // namespace vlr
