/*
 * Translates terminal input into the program's key codes and its mouse model, in both directions
 * where names are concerned. A function-key name is looked up or taken apart into a key and an
 * xterm-style modifier, and a typed character is mapped through CP437. A small state machine,
 * whose memory lies in the caller's KeyDecoderState, sits in front of both: it joins a held ESC
 * with the input behind it into an Alt key and swallows unknown escape sequences. It depends on
 * being told when input has run dry, since a lone ESC looks the same as the start of something
 * longer. The generated sequence list uses names that the name decoder reads back, so the two must
 * change together.
 */
#include "platform/key_decoder.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"
#include "platform/video.h"

namespace vlr {

namespace {

// Extra codes of the enhanced PC keyboard, beyond those console.h names.
constexpr int kAltMinus = -130, kAltEquals = -131;
// Extended codes run downward: the next function key is one less than the one before, which the
// subtractions below rely on.
constexpr int kF11 = -133, kF12 = -134;
// F12 has no constant here; it is the F11 code minus 1, so Shift-F12 is -136, Ctrl-F12 -138 and
// Alt-F12 -140.
constexpr int kShiftF11 = -135, kCtrlF11 = -137, kAltF11 = -139;
constexpr int kCtrlUp = -141, kCtrlDown = -145, kCtrlIns = -146, kCtrlDel = -147;

// xterm's modifier parameter: 1 + (1 Shift | 2 Alt | 4 Ctrl).
bool modShift(int m) { return ((m - 1) & 1) != 0; }
// Modifier 7, for example, is 1 + 6, so both Alt and Ctrl are set and Shift is not.
bool modAlt(int m) { return ((m - 1) & 2) != 0; }
bool modCtrl(int m) { return ((m - 1) & 4) != 0; }

// F1..F12 with a modifier. The PC has no Ctrl-Shift or Alt-Shift function
// keys: Ctrl wins over Alt, Alt over Shift.
KeyEvent functionKeyCode(int k, int m) {
  KeyEvent ev;
  // A key or modifier out of range gives the empty event, which callers read as no key.
  if (k < 1 || k > 12 || m < 1 || m > 8) return ev;
  // Set even when Ctrl wins below: modifier 7 on F3 gives the Ctrl-F3 code with alt true.
  ev.alt = modAlt(m);
  if (k <= 10) {
    if (modCtrl(m))
      ev.code = key::kCtrlF1 - (k - 1);
    else if (modAlt(m))
      ev.code = key::kAltF1 - (k - 1);
    else if (modShift(m))
      ev.code = key::kShiftF1 - (k - 1);
    else
      ev.code = key::kF1 - (k - 1);
  } else {
    // F11 and F12 lie outside the run of F1..F10 codes, so they count from their own base: 0 for
    // F11, 1 for F12.
    int i = k - 11;
    if (modCtrl(m))
      ev.code = kCtrlF11 - i;
    else if (modAlt(m))
      ev.code = kAltF11 - i;
    else if (modShift(m))
      ev.code = kShiftF11 - i;
    else
      ev.code = kF11 - i;
  }
  return ev;
}

// A navigation key with its plain and Ctrl codes. Shift has no column, because a shifted key falls
// back to the plain code.
struct NavKey {
  std::string_view extendedName;  // terminfo's extended-name stem
  int plain;
  int ctrl;  // 0: Ctrl adds nothing on the PC
};

constexpr NavKey kNavKeys[] = {
    {"kUP", key::kUp, kCtrlUp},           {"kDN", key::kDown, kCtrlDown},
    {"kLFT", key::kLeft, key::kCtrlLeft}, {"kRIT", key::kRight, key::kCtrlRight},
    {"kHOM", key::kHome, key::kCtrlHome}, {"kEND", key::kEnd, key::kCtrlEnd},
    {"kPRV", key::kPgUp, key::kCtrlPgUp}, {"kNXT", key::kPgDn, key::kCtrlPgDn},
    {"kIC", key::kIns, kCtrlIns},         {"kDC", key::kDel, kCtrlDel},
};

// Modifier 5 picks the Ctrl code; 2 (Shift) and 3 (Alt) both pick the plain one, and Alt survives
// in the flag alone.
KeyEvent navKeyCode(const NavKey& nav, int m) {
  KeyEvent ev;
  ev.alt = modAlt(m);
  ev.code = modCtrl(m) && nav.ctrl != 0 ? nav.ctrl : nav.plain;
  return ev;
}

// A name and code pair, searched by name when decoding and by code in keyCodeName.
struct NamedKey {
  std::string_view name;
  int code;
};

// The terminal library's own names of the keys the program uses. Shifted
// keys give the plain key, as on the PC.
constexpr NamedKey kLibraryKeys[] = {
    {"KEY_UP", key::kUp},           {"KEY_DOWN", key::kDown},        {"KEY_LEFT", key::kLeft},
    {"KEY_RIGHT", key::kRight},     {"KEY_HOME", key::kHome},        {"KEY_END", key::kEnd},
    {"KEY_PPAGE", key::kPgUp},      {"KEY_NPAGE", key::kPgDn},       {"KEY_IC", key::kIns},
    {"KEY_DC", key::kDel},          {"KEY_BACKSPACE", key::kBackspace}, {"KEY_ENTER", key::kEnter},
    {"KEY_BTAB", key::kShiftTab},   {"KEY_A1", key::kHome},          {"KEY_A3", key::kPgUp},
    {"KEY_C1", key::kEnd},          {"KEY_C3", key::kPgDn},          {"KEY_FIND", key::kHome},
    {"KEY_SELECT", key::kEnd},      {"KEY_BEG", key::kHome},         {"KEY_SLEFT", key::kLeft},
    {"KEY_SRIGHT", key::kRight},    {"KEY_SHOME", key::kHome},       {"KEY_SEND", key::kEnd},
    {"KEY_SIC", key::kIns},         {"KEY_SDC", key::kDel},          {"KEY_SNEXT", key::kPgDn},
    {"KEY_SPREVIOUS", key::kPgUp},  {"KEY_SR", key::kUp},            {"KEY_SF", key::kDown},
};

// Accepts text of one to three characters that is a number to its last character, so "12x" fails.
// from_chars takes a minus sign, so callers still have to check the range. After a failure value
// may have been changed.
bool parseNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 3) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// F-number n of the terminal library to (key, modifier) by convention.
bool splitFunctionNumber(int n, KeyConvention convention, int& k, int& m) {
  // Here F11 means Shift-F1 and F13 means Shift-F3; under the Xterm convention the same F13 is
  // Shift-F1. The returns use the comma operator: both assignments run, then true is the result.
  if (convention == KeyConvention::Linux) {
    if (n >= 1 && n <= 10) return k = n, m = 1, true;
    if (n == 11 || n == 12) return k = n - 10, m = 2, true;
    if (n >= 13 && n <= 20) return k = n - 10, m = 2, true;
    return false;
  }
  // Indexed by block, in the order plain, Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift. F27 gives k =
  // 26 % 12 + 1 = 3 and block 26 / 12 = 2, modifier 5: Ctrl-F3.
  static constexpr int kBlockModifier[] = {1, 2, 5, 6, 3, 4};  // blocks of 12
  // The upper bound also keeps the table index in range: 62 / 12 = 5 is the last entry.
  if (n < 1 || n > 63) return false;
  k = (n - 1) % 12 + 1;
  m = kBlockModifier[(n - 1) / 12];
  return true;
}

// Kept as a plain int in KeyDecoderState::phase, so these values must agree with the ones listed
// there.
enum Phase { kIdle = 0, kEscSeen = 1, kCsi = 2, kSs3 = 3 };

}  // namespace

// Compares prefixes only; a shorter term is fine, since substr cuts at the end of the text.
KeyConvention keyConventionForTerm(std::string_view term) {
  if (term.substr(0, 5) == "linux" || term.substr(0, 3) == "con") return KeyConvention::Linux;
  return KeyConvention::Xterm;
}

// Tries the exact library names first, then three spelled-out forms. A name that starts like one
// of the two function-key forms but does not parse ends there with code 0.
KeyEvent decodeFunctionKey(std::string_view name, KeyConvention convention) {
  for (const NamedKey& k : kLibraryKeys)
    if (k.name == name) return KeyEvent{k.code, false};

  // "KEY_F(n)"
  if (name.size() > 7 && name.substr(0, 6) == "KEY_F(" && name.back() == ')') {
    int n = 0, k = 0, m = 0;
    if (parseNumber(name.substr(6, name.size() - 7), n) && splitFunctionNumber(n, convention, k, m))
      return functionKeyCode(k, m);
    return KeyEvent{};
  }

  // The console's own definitions for modified function keys: "kF<k>-<m>".
  if (name.size() > 3 && name.substr(0, 2) == "kF") {
    // In "kF11-5" the dash is at 4, giving k = 11 and m = 5. The "kF" prefix has no dash, so dash
    // - 2 cannot wrap below zero.
    size_t dash = name.find('-');
    int k = 0, m = 0;
    if (dash != std::string_view::npos && parseNumber(name.substr(2, dash - 2), k) &&
        parseNumber(name.substr(dash + 1), m))
      return functionKeyCode(k, m);
    return KeyEvent{};
  }

  // terminfo's extended names: stem plus xterm modifier (none = Shift).
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  std::string_view stem = name.substr(0, digits);
  // Stays 2 (Shift) when no digits follow the stem: "kLFT" is Shift-Left, "kLFT5" Ctrl-Left.
  int m = 2;
  if (digits < name.size() && !parseNumber(name.substr(digits), m)) return KeyEvent{};
  if (m < 2 || m > 8) return KeyEvent{};
  for (const NavKey& nav : kNavKeys)
    if (nav.extendedName == stem) return navKeyCode(nav, m);
  return KeyEvent{};
}

KeyEvent decodeCharacter(char32_t ch) {
  KeyEvent ev;
  // Must come before the general range, which would pass 8 through but leave 127 without a key.
  if (ch == 127 || ch == 8) {
    ev.code = key::kBackspace;
  } else if (ch == 10) {
    ev.code = key::kEnter;
  } else if (ch >= 1 && ch < 127) {
    ev.code = static_cast<int>(ch);
  } else if (ch >= 128) {
    // A character without a CP437 byte leaves the code at 0, and decodeInput then appends nothing.
    bool ok = false;
    uint8_t b = unicodeToCp437(ch, ok);
    if (ok) ev.code = b;
  }
  return ev;
}

KeyEvent withAlt(KeyEvent base) {
  // No key stays no key; otherwise Alt alone would look like an event.
  if (base.code == 0) return base;
  KeyEvent ev{base.code, true};
  int c = base.code;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    ev.code = key::altLetter(static_cast<char>(c));
  } else if (c >= '0' && c <= '9') {
    ev.code = key::altDigit(c - '0');
  } else if (c == '-') {
    ev.code = kAltMinus;
  } else if (c == '=') {
    // The range reads backwards because codes descend. F3 is kF1 - 2 and becomes kAltF1 - 2, which
    // is Alt-F3.
    ev.code = kAltEquals;
  } else if (c <= key::kF1 && c >= key::kF10) {
    ev.code = key::kAltF1 - (key::kF1 - c);
  } else if (c == kF11 || c == kF12) {
    ev.code = kAltF11 - (kF11 - c);
  }
  return ev;
}

// First deals with a sequence already under way, then with a new ESC, then with the input behind a
// held ESC, and last with ordinary input. The order matters: a broken-off sequence resets the
// phase and falls through, so the input that broke it is still decoded.
void decodeInput(KeyDecoderState& state, const TerminalInput& input, std::vector<KeyEvent>& out) {
  int& phase = state.phase;
  bool isChar = !input.isFunctionKey;
  char32_t ch = input.ch;

  if (phase == kCsi) {
    // Inside a sequence the terminal library did not know: swallow it up to
    // its final byte, so that it does not arrive as typed characters.
    if (isChar && ch >= 0x20 && ch <= 0x3F) {
      // Tells decodeInputDrained that this was a real sequence and not Alt + [.
      state.csiParams = true;
      return;
    }
    if (isChar && ch >= 0x40 && ch <= 0x7E) {
      phase = kIdle;
      return;
    }
    phase = kIdle;  // broken off: take this input afresh
  } else if (phase == kSs3) {
    // One printable character completes this form and is dropped; other input, such as a function
    // key or an ESC, goes on to be decoded below.
    phase = kIdle;
    if (isChar && ch >= 0x20 && ch <= 0x7E) return;
  }

  if (isChar && ch == 27) {
    // A second ESC proves the first was the Esc key, while the new one is held in its turn. Three
    // in a row give two Esc keys and leave one waiting.
    if (phase == kEscSeen) out.push_back(KeyEvent{key::kEsc, false});
    phase = kEscSeen;
    return;
  }

  if (phase == kEscSeen) {
    phase = kIdle;
    // ESC [ may open a sequence or be Alt + [, so no key is given yet; the next input or a drain
    // settles it. ESC O is treated alike.
    if (isChar && ch == '[') {
      phase = kCsi;
      state.csiParams = false;
      return;
    }
    if (isChar && ch == 'O') {
      phase = kSs3;
      return;
    }
    KeyEvent ev = isChar ? decodeCharacter(ch) : decodeFunctionKey(input.keyName, state.convention);
    // ESC then q arrives here as Alt-Q, and ESC then the F3 name as Alt-F3.
    if (ev.code != 0) out.push_back(withAlt(ev));
    return;
  }

  KeyEvent ev = isChar ? decodeCharacter(ch) : decodeFunctionKey(input.keyName, state.convention);
  if (ev.code != 0) out.push_back(ev);
}

// Settles whatever is held as the keys a user could have typed. With nothing held it gives no key,
// so it may be called at every pause.
void decodeInputDrained(KeyDecoderState& state, std::vector<KeyEvent>& out) {
  switch (state.phase) {
    case kEscSeen:
      out.push_back(KeyEvent{key::kEsc, false});
      break;
    case kCsi:
      // ESC [ and nothing more: it was Alt + [.
      if (!state.csiParams) out.push_back(KeyEvent{'[', true});
      break;
    case kSs3:
      out.push_back(withAlt(KeyEvent{'O', false}));
      break;
    default:
      break;
  }
  // Also drops a sequence cut off after its parameters, which gives no key; left in place, it
  // would swallow the next typed characters.
  state.phase = kIdle;
  state.csiParams = false;
}

void applyMouseReport(MouseDriverState& mouse, const MouseReport& report) {
  // Clamping comes before the scaling, so x stays within 0..632 and y within 0..192 on the 80 x 25
  // screen.
  int row = std::clamp(report.row, 1, kScreenRows);
  int col = std::clamp(report.col, 1, kScreenCols);
  mouse.x = (col - 1) * 8;
  mouse.y = (row - 1) * 8;
  // Button numbers are not bit values: the middle button, 3, is bit value 4. Any other number
  // leaves 0, so its press moves the position but holds nothing.
  int bit = 0;
  if (report.button == 1) bit = 1;
  if (report.button == 2) bit = 2;
  if (report.button == 3) bit = 4;
  if (report.action == MouseAction::Press && bit != 0) {
    // A press while the driver already holds the button (a release the
    // terminal never reported) still counts as a new press.
    mouse.buttons |= bit;
    if (bit == 1) ++mouse.leftPresses;
  } else if (report.action == MouseAction::Release) {
    if (bit != 0)
      mouse.buttons &= ~bit;
    else
      mouse.buttons = 0;  // X10 reports do not say which button was let go
  }
}

// The fixed names are searched before the ranges, because Backspace, Tab, Enter and Esc would
// otherwise read as Ctrl plus a letter, and F11 and F12 lie outside the ten-key runs.
std::string keyCodeName(int code) {
  static constexpr NamedKey kNames[] = {
      {"Up", key::kUp},           {"Down", key::kDown},         {"Left", key::kLeft},
      {"Right", key::kRight},     {"PgUp", key::kPgUp},         {"PgDn", key::kPgDn},
      {"Home", key::kHome},       {"End", key::kEnd},           {"Ins", key::kIns},
      {"Del", key::kDel},         {"Shift-Tab", key::kShiftTab}, {"Ctrl-Left", key::kCtrlLeft},
      {"Ctrl-Right", key::kCtrlRight}, {"Ctrl-End", key::kCtrlEnd}, {"Ctrl-PgDn", key::kCtrlPgDn},
      {"Ctrl-Home", key::kCtrlHome}, {"Ctrl-PgUp", key::kCtrlPgUp}, {"Alt-Minus", kAltMinus},
      {"Alt-Equals", kAltEquals}, {"F11", kF11},                {"F12", kF12},
      {"Shift-F11", kShiftF11},   {"Shift-F12", kShiftF11 - 1}, {"Ctrl-F11", kCtrlF11},
      {"Ctrl-F12", kCtrlF11 - 1}, {"Alt-F11", kAltF11},         {"Alt-F12", kAltF11 - 1},
      {"Ctrl-Up", kCtrlUp},       {"Ctrl-Down", kCtrlDown},     {"Ctrl-Ins", kCtrlIns},
      {"Ctrl-Del", kCtrlDel},     {"Backspace", key::kBackspace}, {"Tab", key::kTab},
      {"Enter", key::kEnter},     {"Esc", key::kEsc},           {"Space", key::kSpace},
  };
  if (code == 0) return "none";
  for (const NamedKey& k : kNames)
    if (k.code == code) return std::string(k.name);
  if (code >= 1 && code <= 31) {
    std::string s = "Ctrl-";
    // Code 1 gives 'A', code 26 gives 'Z'.
    s += static_cast<char>('@' + code);
    return s;
  }
  if (code > 0 && code <= 255) {
    std::string s = "'";
    // The byte goes in as it is, in CP437, without conversion to UTF-8.
    s += static_cast<char>(code);
    s += "'";
    return s;
  }
  if (code <= key::kF1 && code >= key::kF10) return "F" + std::to_string(key::kF1 - code + 1);
  if (code <= key::kShiftF1 && code >= key::kShiftF1 - 9) return "Shift-F" + std::to_string(key::kShiftF1 - code + 1);
  if (code <= key::kCtrlF1 && code >= key::kCtrlF1 - 9) return "Ctrl-F" + std::to_string(key::kCtrlF1 - code + 1);
  if (code <= key::kAltF1 && code >= key::kAltF1 - 9) return "Alt-F" + std::to_string(key::kAltF1 - code + 1);
  // Tested by itself because the formula below yields the digits 1 to 9.
  if (code == key::kAlt0) return "Alt-0";
  if (code <= key::kAlt1 && code >= key::kAlt1 - 8) return "Alt-" + std::to_string(key::kAlt1 - code + 1);
  if (char letter = key::letterOfAlt(code)) return std::string("Alt-") + letter;
  // The minus sign of a negative code serves as the hyphen: -200 reads "Ext-200".
  return "Ext" + std::to_string(code);
}

// Builds 24 sequences for each of the modifiers 2..8, then adds the unmodified spellings.
std::vector<ExtraKey> extraKeySequences() {
  std::vector<ExtraKey> keys;
  struct Final {
    char ch;
    const char* stem;
  };
  static constexpr Final kLetterFinals[] = {{'A', "kUP"}, {'B', "kDN"}, {'C', "kRIT"},
                                            {'D', "kLFT"}, {'H', "kHOM"}, {'F', "kEND"}};
  struct Tilde {
    int n;
    const char* stem;
  };
  static constexpr Tilde kTildes[] = {{1, "kHOM"}, {2, "kIC"}, {3, "kDC"}, {4, "kEND"}, {5, "kPRV"}, {6, "kNXT"}};
  // Indexed by the key number itself; the leading zeros are filler, as F1..F4 end in the letters
  // P..S instead.
  static constexpr int kFunctionTilde[] = {0, 0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24};  // F5..F12
  for (int m = 2; m <= 8; ++m) {
    std::string ms = std::to_string(m);
    // With modifier 5 and 'A' this gives ESC [1;5A under the name "kUP5", which decodeFunctionKey
    // turns into Ctrl-Up.
    for (const Final& f : kLetterFinals) keys.push_back({"\033[1;" + ms + f.ch, f.stem + ms});
    for (const Tilde& t : kTildes) keys.push_back({"\033[" + std::to_string(t.n) + ";" + ms + "~", t.stem + ms});
    for (int k = 1; k <= 4; ++k)
      keys.push_back({"\033[1;" + ms + static_cast<char>('P' + k - 1), "kF" + std::to_string(k) + "-" + ms});
    for (int k = 5; k <= 12; ++k)
      keys.push_back({"\033[" + std::to_string(kFunctionTilde[k]) + ";" + ms + "~", "kF" + std::to_string(k) + "-" + ms});
  }
  // The unmodified keys in their other common spellings.
  static constexpr const char* kPlain[][2] = {
      {"\033[A", "KEY_UP"},    {"\033[B", "KEY_DOWN"},  {"\033[C", "KEY_RIGHT"}, {"\033[D", "KEY_LEFT"},
      {"\033OA", "KEY_UP"},    {"\033OB", "KEY_DOWN"},  {"\033OC", "KEY_RIGHT"}, {"\033OD", "KEY_LEFT"},
      {"\033[H", "KEY_HOME"},  {"\033[F", "KEY_END"},   {"\033OH", "KEY_HOME"},  {"\033OF", "KEY_END"},
      {"\033[1~", "KEY_HOME"}, {"\033[4~", "KEY_END"},  {"\033[7~", "KEY_HOME"}, {"\033[8~", "KEY_END"},
      {"\033[2~", "KEY_IC"},   {"\033[3~", "KEY_DC"},   {"\033[5~", "KEY_PPAGE"}, {"\033[6~", "KEY_NPAGE"},
      {"\033[Z", "KEY_BTAB"},  {"\033OM", "KEY_ENTER"}, {"\033OP", "kF1-1"},     {"\033OQ", "kF2-1"},
      {"\033OR", "kF3-1"},     {"\033OS", "kF4-1"},     {"\033[11~", "kF1-1"},   {"\033[12~", "kF2-1"},
      {"\033[13~", "kF3-1"},   {"\033[14~", "kF4-1"},   {"\033[15~", "kF5-1"},   {"\033[17~", "kF6-1"},
      {"\033[18~", "kF7-1"},   {"\033[19~", "kF8-1"},   {"\033[20~", "kF9-1"},   {"\033[21~", "kF10-1"},
  };
  // Names such as "kF1-1" carry modifier 1, so they mean the plain key whichever KeyConvention is
  // in force.
  for (const auto& p : kPlain) keys.push_back({p[0], p[1]});
  return keys;
}


}  // namespace vlr
