/*
 * Checks the translation of terminal input into PC key codes and mouse state. decodeFunctionKey
 * and decodeCharacter handle a single key name or character; decodeInput works over several calls
 * and keeps a pending Esc or half-read sequence in a KeyDecoderState. decodeInputDrained reports
 * that nothing more is waiting, which settles whether an Esc stands alone. Characters have
 * positive codes, extended keys negative ones, 0 means no key, and Alt is a separate flag.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <variant>

namespace vlr {
namespace {

struct NameCase {
  const char* name;
  int code;
  bool alt;
};

// The convention is passed in because one name can mean different keys: KEY_F(11) is F11 on xterm
// but Shift-F1 on the Linux console.
void expectNames(const std::vector<NameCase>& cases, KeyConvention convention) {
  for (const NameCase& c : cases) {
    KeyEvent ev = decodeFunctionKey(c.name, convention);
    EXPECT_EQ(ev.code, c.code) << c.name;
    EXPECT_EQ(ev.alt, c.alt) << c.name;
  }
}

// A numbered function key splits into a block of twelve and a place in it. For KEY_F(25), (25 - 1)
// / 12 is 2, the Ctrl block, with place 0, so it is Ctrl-F1, -94; KEY_F(49) falls in block 4 and
// is Alt-F1, -104. Ctrl-Shift and Alt-Shift give the codes of Ctrl and Alt: KEY_F(37) is also -94
// and KEY_F(61) also -104. KEY_F(63) is the last number known, and unknown names give 0.
TEST(KeyDecoder, LibraryAndExtendedNamesOnXterm) {
  expectNames(
      {
          {"KEY_UP", -72, false},        {"KEY_DOWN", -80, false},      {"KEY_LEFT", -75, false},
          {"KEY_RIGHT", -77, false},     {"KEY_PPAGE", -73, false},     {"KEY_NPAGE", -81, false},
          {"KEY_HOME", -71, false},      {"KEY_END", -79, false},       {"KEY_IC", -82, false},
          {"KEY_DC", -83, false},        {"KEY_BACKSPACE", 8, false},   {"KEY_ENTER", 13, false},
          {"KEY_BTAB", -15, false},      {"KEY_A1", -71, false},        {"KEY_C3", -81, false},
          {"KEY_SLEFT", -75, false},     {"KEY_SR", -72, false},
          // F1..F12, then xterm's blocks of twelve: Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift
          {"KEY_F(1)", -59, false},      {"KEY_F(4)", -62, false},      {"KEY_F(10)", -68, false},
          {"KEY_F(11)", -133, false},    {"KEY_F(12)", -134, false},    {"KEY_F(13)", -84, false},
          {"KEY_F(22)", -93, false},     {"KEY_F(23)", -135, false},    {"KEY_F(25)", -94, false},
          {"KEY_F(34)", -103, false},    {"KEY_F(37)", -94, false},     {"KEY_F(49)", -104, true},
          {"KEY_F(58)", -113, true},     {"KEY_F(60)", -140, true},     {"KEY_F(61)", -104, true},
          {"KEY_F(63)", -106, true},     {"KEY_F(64)", 0, false},       {"KEY_F(0)", 0, false},
          // terminfo's extended names: 2 Shift, 3 Alt, 5 Ctrl, 7 Ctrl-Alt
          {"kLFT5", -115, false},        {"kRIT5", -116, false},        {"kEND5", -117, false},
          {"kNXT5", -118, false},        {"kHOM5", -119, false},        {"kPRV5", -132, false},
          {"kUP5", -141, false},         {"kDN5", -145, false},         {"kIC5", -146, false},
          {"kDC5", -147, false},         {"kLFT3", -75, true},          {"kNXT3", -81, true},
          {"kLFT7", -115, true},         {"kLFT", -75, false},          {"kDN", -80, false},
          {"kUP2", -72, false},          {"kDC6", -147, false},
          // the console's own definitions for keys the description lacks
          {"kF1-2", -84, false},         {"kF1-3", -104, true},         {"kF10-5", -103, false},
          {"kF5-1", -63, false},         {"kF11-1", -133, false},       {"kF12-3", -140, true},
          // nothing the program knows
          {"kLFT9", 0, false},           {"kLFT1", 0, false},           {"kFOO5", 0, false},
          {"kF13-1", 0, false},          {"kF1-", 0, false},            {"KEY_F(x)", 0, false},
          {"KEY_MOUSE", 0, false},       {"KEY_F(", 0, false},          {"", 0, false},
      },
      KeyConvention::Xterm);
}

// The escape sequences the console defines where the terminal description
// lacks them: each decodes to the key the PC keyboard gives.
TEST(KeyDecoder, EscapeSequencesToKeyCodes) {
  // Codes go down by one from a function key to the next, so kAltF1 - 4 is Alt-F5 and kCtrlF1 - 9
  // is Ctrl-F10.
  struct Case {
    const char* sequence;
    int code;
    bool alt;
  } cases[] = {
      {"\033[1;5D", key::kCtrlLeft, false},  {"\033[1;5C", key::kCtrlRight, false},
      {"\033[1;5F", key::kCtrlEnd, false},   {"\033[1;5H", key::kCtrlHome, false},
      {"\033[6;5~", key::kCtrlPgDn, false},  {"\033[5;5~", key::kCtrlPgUp, false},
      {"\033[1;3A", key::kUp, true},         {"\033[1;2P", key::kShiftF1, false},
      {"\033[15;3~", key::kAltF1 - 4, true}, {"\033[21;5~", key::kCtrlF1 - 9, false},
      {"\033[Z", key::kShiftTab, false},     {"\033OP", key::kF1, false},
      {"\033[21~", key::kF10, false},        {"\033[3~", key::kDel, false},
      {"\033OH", key::kHome, false},         {"\033[8~", key::kEnd, false},
  };
  // A case takes two steps: the table turns the sequence into a key name, and the decoder turns
  // the name into a code. A name changed on one side has to change on the other.
  const std::vector<ExtraKey> table = extraKeySequences();
  for (const Case& c : cases) {
    auto it = std::find_if(table.begin(), table.end(), [&](const ExtraKey& k) { return k.sequence == c.sequence; });
    // Has to stop the case when the sequence is missing, because the iterator is dereferenced
    // below. The + 1 skips the Esc byte so that the message prints as readable text.
    ASSERT_NE(it, table.end()) << c.sequence + 1;
    const KeyEvent e = decodeFunctionKey(it->name, KeyConvention::Xterm);
    EXPECT_EQ(e.code, c.code) << c.sequence + 1 << " named " << it->name;
    EXPECT_EQ(e.alt, c.alt) << c.sequence + 1;
  }
  // Every sequence the console may define means a key.
  for (const ExtraKey& k : table) EXPECT_NE(decodeFunctionKey(k.name, KeyConvention::Xterm).code, 0) << k.name;
}

// The Linux console counts Shift-F1 to Shift-F10 from 11 on, so KEY_F(11) is -84 here against -133
// on xterm. Numbers 21 and 49 mean no key here. An extended name such as kLFT5 gives the same code
// under both conventions.
TEST(KeyDecoder, FunctionKeysOnTheLinuxConsole) {
  expectNames(
      {
          {"KEY_F(1)", -59, false},
          {"KEY_F(10)", -68, false},
          {"KEY_F(11)", -84, false},  // Shift-F1
          {"KEY_F(12)", -85, false},
          {"KEY_F(13)", -86, false},  // Shift-F3
          {"KEY_F(20)", -93, false},  // Shift-F10
          {"KEY_F(21)", 0, false},
          {"KEY_F(49)", 0, false},
          {"kLFT5", -115, false},
      },
      KeyConvention::Linux);
}

// The Linux console is recognized with or without a suffix. The other names, the empty one
// included, select the xterm convention.
TEST(KeyDecoder, ConventionFollowsTerm) {
  EXPECT_EQ(keyConventionForTerm("linux"), KeyConvention::Linux);
  EXPECT_EQ(keyConventionForTerm("linux-16color"), KeyConvention::Linux);
  EXPECT_EQ(keyConventionForTerm("xterm-256color"), KeyConvention::Xterm);
  EXPECT_EQ(keyConventionForTerm("tmux-256color"), KeyConvention::Xterm);
  EXPECT_EQ(keyConventionForTerm("screen"), KeyConvention::Xterm);
  EXPECT_EQ(keyConventionForTerm(""), KeyConvention::Xterm);
}

// Line feed becomes Enter, 13, and 127 becomes Backspace, 8; the other control characters in the
// table keep their values. Characters beyond ASCII go through code page 437, so U+00E9 becomes
// 130, and one the code page lacks gives 0. U+263A gives 1, the same code as Ctrl-A, so the two
// can't be told apart afterwards.
TEST(KeyDecoder, TypedCharacters) {
  struct Case {
    char32_t ch;
    int code;
  };
  const Case cases[] = {
      {U'a', 'a'},       {U'Z', 'Z'},       {U' ', 32},        {U'~', '~'},
      {1, 1},            {3, 3},            {26, 26},          {9, 9},
      {13, 13},          {10, 13},          {127, 8},          {8, 8},
      {U'\u00E9', 130},  {U'\u00FC', 129},  {U'\u00DF', 225},  {U'\u00A3', 156},
      {U'\u2554', 0xC9}, {U'\u263A', 1},    {U'\u00A0', 255},  {U'\u20AC', 0},
      {U'\u0085', 0},    {U'\U0001F600', 0}, {0, 0},
  };
  for (const Case& c : cases) {
    KeyEvent ev = decodeCharacter(c.ch);
    EXPECT_EQ(ev.code, c.code) << std::hex << uint32_t(c.ch);
    EXPECT_FALSE(ev.alt);
  }
}

// Inputs in the order the terminal library returns them; a Drained entry
// stands for "nothing more is waiting".
struct Drained {};
// A function key by its library name. A type of its own lets the variant tell it from a character.
struct Fn {
  const char* name;
};
using Input = std::variant<char32_t, Fn, Drained>;

struct SequenceCase {
  const char* what;
  std::vector<Input> inputs;
  // The keys expected after the last input. An empty list means that the input is still held or
  // was dropped.
  std::vector<std::pair<int, bool>> keys;  // code, alt
};

// An Esc gives nothing until the next input. A letter turns it into an Alt key, a drain makes it a
// plain 27, and another Esc releases the first and is held in turn. After Esc and [ or O a
// sequence is collected and swallowed if unknown, but a drain right after that character gives Alt
// with it instead. A drain later on drops the half sequence, and a function key or an Esc breaks
// it off without passing Alt on: Esc [ 1 and then Up is a plain Up.
TEST(KeyDecoder, EscapeAndAltSequences) {
  const char32_t esc = 27;
  const std::vector<SequenceCase> cases = {
      {"Esc alone", {esc, Drained{}}, {{27, false}}},
      {"Esc held over a drain only", {esc}, {}},
      {"Alt-a", {esc, U'a', Drained{}}, {{-30, true}}},
      {"Alt-Q", {esc, U'Q'}, {{-16, true}}},
      {"Alt-M", {esc, U'm'}, {{-50, true}}},
      {"Alt-1 and Alt-0", {esc, U'1', esc, U'0'}, {{-120, true}, {-129, true}}},
      {"Alt-9", {esc, U'9'}, {{-128, true}}},
      {"Alt-minus, Alt-equals", {esc, U'-', esc, U'='}, {{-130, true}, {-131, true}}},
      {"Alt + punctuation keeps the character", {esc, U'.'}, {{'.', true}}},
      {"Alt + CP437 character", {esc, U'\u00E9'}, {{130, true}}},
      {"Alt-Enter", {esc, char32_t(13)}, {{13, true}}},
      {"three Esc in a row", {esc, esc, esc, Drained{}}, {{27, false}, {27, false}, {27, false}}},
      {"Esc then a letter later", {esc, Drained{}, U'a'}, {{27, false}, {'a', false}}},
      {"a letter then Esc", {U'a', esc, Drained{}}, {{'a', false}, {27, false}}},
      {"ESC + F1 is Alt-F1", {esc, Fn{"KEY_F(1)"}}, {{-104, true}}},
      {"ESC + F10 is Alt-F10", {esc, Fn{"KEY_F(10)"}}, {{-113, true}}},
      {"ESC + Up keeps Up, with Alt", {esc, Fn{"KEY_UP"}}, {{-72, true}}},
      {"an unknown CSI sequence is swallowed", {esc, U'[', U'1', U';', U'9', U'Z', U'x'}, {{'x', false}}},
      {"an unknown SS3 sequence is swallowed", {esc, U'O', U'x', U'y'}, {{'y', false}}},
      {"ESC [ alone is Alt + [", {esc, U'[', Drained{}}, {{'[', true}}},
      {"ESC O alone is Alt-O", {esc, U'O', Drained{}}, {{-24, true}}},
      {"a half sequence is dropped at the drain", {esc, U'[', U'2', Drained{}, U'b'}, {{'b', false}}},
      {"a function key breaks off a sequence", {esc, U'[', U'1', Fn{"KEY_UP"}}, {{-72, false}}},
      {"Esc breaks off a sequence", {esc, U'[', esc, U'q'}, {{-16, true}}},
      {"undecodable input is ignored", {U'\u20AC', Fn{"KEY_MOUSE"}, U'b'}, {{'b', false}}},
      {"plain keys", {Fn{"kLFT5"}, U'x', Fn{"KEY_BTAB"}}, {{-115, false}, {'x', false}, {-15, false}}},
  };
  for (const SequenceCase& c : cases) {
    // A fresh state for each case, as one of them ends with an Esc still held, which would turn
    // the first letter of the next case into an Alt key.
    KeyDecoderState state;
    std::vector<KeyEvent> out;
    for (const Input& in : c.inputs) {
      if (std::holds_alternative<Drained>(in)) {
        // Takes no input: it settles what the state still holds and may append a key to out.
        decodeInputDrained(state, out);
        continue;
      }
      TerminalInput t;
      if (const Fn* fn = std::get_if<Fn>(&in)) {
        // Either keyName or ch is filled in, and isFunctionKey says which one counts.
        t.isFunctionKey = true;
        t.keyName = fn->name;
      } else {
        t.ch = std::get<char32_t>(in);
      }
      decodeInput(state, t, out);
    }
    // The two lists are compared by index below, so a differing count has to stop the test first.
    ASSERT_EQ(out.size(), c.keys.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].code, c.keys[i].first) << c.what << " key " << i;
      EXPECT_EQ(out[i].alt, c.keys[i].second) << c.what << " key " << i;
    }
  }
}

// Rows and columns count from 1, while x and y count from 0 with eight units to a cell: column 10
// gives (10 - 1) * 8 = 72 and row 5 gives 32. Buttons are bits, 1 for left, 2 for right and 4 for
// middle, so right pressed with left held gives 3. leftPresses goes up with a left press and stays
// unchanged on releases, motion and the other buttons.
TEST(KeyDecoder, MouseReportsBuildTheDriverModel) {
  struct Step {
    MouseAction action;
    int button, row, col;
    int buttons, leftPresses, x, y;  // the model afterwards
  };
  const Step steps[] = {
      {MouseAction::Motion, 0, 5, 10, 0, 0, 72, 32},
      {MouseAction::Press, 1, 5, 10, 1, 1, 72, 32},
      {MouseAction::Motion, 0, 6, 12, 1, 1, 88, 40},  // a drag keeps the button
      {MouseAction::Release, 1, 6, 12, 0, 1, 88, 40},
      {MouseAction::Press, 1, 6, 12, 1, 2, 88, 40},   // a second click counts
      {MouseAction::Press, 2, 6, 12, 3, 2, 88, 40},   // right with left held
      {MouseAction::Release, 2, 6, 12, 1, 2, 88, 40},
      {MouseAction::Press, 3, 1, 1, 5, 2, 0, 0},      // middle
      {MouseAction::Release, 0, 1, 1, 0, 2, 0, 0},    // "some button" let go
      {MouseAction::Motion, 0, 40, 200, 0, 2, 79 * 8, 24 * 8},  // clipped to 80 x 25
      {MouseAction::Motion, 0, -3, 0, 0, 2, 0, 0},
  };
  // One state runs through the whole table, so a row depends on the rows before it and can't be
  // moved or removed by itself.
  MouseDriverState m;
  m.present = true;
  int n = 0;
  for (const Step& s : steps) {
    applyMouseReport(m, MouseReport{s.action, s.button, s.row, s.col});
    EXPECT_EQ(m.buttons, s.buttons) << "step " << n;
    EXPECT_EQ(m.leftPresses, s.leftPresses) << "step " << n;
    EXPECT_EQ(m.x, s.x) << "step " << n;
    EXPECT_EQ(m.y, s.y) << "step " << n;
    EXPECT_TRUE(m.present);
    ++n;
  }
}

// Codes without a key name still print something: 0 is "none" and -200 is "Ext-200". A printable
// character is quoted as its code page 437 byte, so 130 shows as the byte 82h and not as UTF-8.
TEST(KeyDecoder, ReadableNames) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {-72, "Up"},         {-59, "F1"},          {-68, "F10"},        {-84, "Shift-F1"},
      {-93, "Shift-F10"},  {-94, "Ctrl-F1"},     {-104, "Alt-F1"},    {-113, "Alt-F10"},
      {-16, "Alt-Q"},      {-30, "Alt-A"},       {-50, "Alt-M"},      {-120, "Alt-1"},
      {-128, "Alt-9"},     {-129, "Alt-0"},      {-115, "Ctrl-Left"}, {-132, "Ctrl-PgUp"},
      {-15, "Shift-Tab"},  {13, "Enter"},        {27, "Esc"},         {8, "Backspace"},
      {1, "Ctrl-A"},       {26, "Ctrl-Z"},       {97, "'a'"},         {130, "'\x82'"},
      {-133, "F11"},       {0, "none"},          {-200, "Ext-200"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCodeName(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace vlr
