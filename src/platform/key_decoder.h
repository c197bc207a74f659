// Turning what the terminal library delivers into the program's key codes
// (console.h key::) and its mouse driver model. Kept free of the terminal
// library so that every mapping can be tried in a test: the terminal console
// hands over either a typed character or the library's name of a function
// key (keyname(): "KEY_UP", "KEY_F(13)", and terminfo's extended names such
// as "kLFT5" for Ctrl-Left or "kNXT5" for Ctrl-PgDn).
//
// Alt: most terminals send Alt + key as ESC followed by the key, and the
// library returns the two separately. The decoder holds an ESC back until the
// next input shows whether it was Alt or the Esc key on its own; the console
// calls decodeInputDrained once nothing more is waiting, which turns a held
// ESC into Esc.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace vlr {

// How a terminal numbers its function keys beyond F12.
//   Xterm: F13..F24 are Shift-F1..F12, F25..F36 Ctrl, F37..F48 Ctrl-Shift,
//          F49..F60 Alt, F61..F63 Alt-Shift (xterm, tmux, most emulators).
//   Linux: the Linux console (and the vt220 family): Shift-F1 and Shift-F2
//          arrive as F11 and F12, Shift-F3..Shift-F10 as F13..F20.
enum class KeyConvention { Xterm, Linux };

// The convention for a TERM value ("linux..." and "con..." are the console).
KeyConvention keyConventionForTerm(std::string_view term);

// One input from the terminal library: a character, or a function key by name.
struct TerminalInput {
  bool isFunctionKey = false;
  char32_t ch = 0;          // the typed character (Unicode)
  std::string keyName;      // the function key's name
};

struct KeyDecoderState {
  KeyConvention convention = KeyConvention::Xterm;
  int phase = 0;            // 0 nothing held, 1 an ESC, 2 ESC [ ..., 3 ESC O
  bool csiParams = false;   // ESC [ was followed by parameter bytes
};

// The key a function-key name stands for, or code 0 when it is none the
// program knows. Modifiers that the PC keyboard has no own code for keep the
// plain key's code; alt tells whether Alt was part of it.
KeyEvent decodeFunctionKey(std::string_view name, KeyConvention convention);

// The key of a typed character: control characters 1..31 as themselves
// (Backspace 127 and 8 both as 8, line feed as Enter 13), other characters
// as their CP437 byte; 0 when the character set has none.
KeyEvent decodeCharacter(char32_t ch);

// The key that Alt + base gives: Alt + letter its Alt scan code, Alt + digit
// -120..-129, Alt + F1..F12 the Alt-F codes, Alt-minus -130, Alt-equals -131;
// anything else keeps its code with the Alt flag set.
KeyEvent withAlt(KeyEvent base);

// Feeds one input; appends the keys it completes to out (none, one or two).
void decodeInput(KeyDecoderState& state, const TerminalInput& input, std::vector<KeyEvent>& out);
// Nothing more is waiting: a held ESC is the Esc key.
void decodeInputDrained(KeyDecoderState& state, std::vector<KeyEvent>& out);

// A mouse report from the terminal, in text cells (1-based).
enum class MouseAction { Press, Release, Motion };
struct MouseReport {
  MouseAction action = MouseAction::Motion;
  int button = 0;  // 1 left, 2 right, 3 middle (0 for motion)
  int row = 1;
  int col = 1;
};

// Applies a report to the driver model: buttons held (bit 0 left, bit 1
// right, bit 2 middle), the count of left presses, the position in driver
// pixels (x = (col - 1) * 8, y = (row - 1) * 8), clipped to the 80 x 25 screen.
void applyMouseReport(MouseDriverState& mouse, const MouseReport& report);

// Escape sequences that xterm-like terminals (and tmux, whatever TERM says)
// send for modified and other keys, with the function-key name each stands
// for (a name decodeFunctionKey knows). Where the terminal description
// lacks a sequence, the terminal console defines it under that name.
struct ExtraKey {
  std::string sequence;
  std::string name;
};
std::vector<ExtraKey> extraKeySequences();

// A readable name for a key code, for the key viewer: "Up", "F1", "Alt-Q",
// "Ctrl-Left", "Ctrl-A", "'a'", "Enter". Unknown extended codes read "Ext-N".
std::string keyCodeName(int code);

}  // namespace vlr
