// Key scripts: the keystrokes, mouse actions, pauses and screen dumps that
// drive a program without a terminal (VLR_KEYS). Notation:
//   characters stand for themselves (UTF-8 becomes the CP437 character);
//   a line break is not a key (write <Enter> for Enter), so a script may be
//   spread over several lines;
//   <Enter> <Esc> <Tab> <S-Tab> <BS> <Space> <Up> <Down> <Left> <Right>
//   <PgUp> <PgDn> <Home> <End> <Ins> <Del> <F1>..<F10> <S-F1>.. <C-F1>..
//   <A-F1>.. <A-x> (Alt + letter or digit) <C-x> (Ctrl + letter, 1..26)
//   <C-Left> <C-Right> <C-Home> <C-End> <C-PgUp> <C-PgDn>
//   <Click ROW COL> <RClick ROW COL> <Press ROW COL> <Release ROW COL>
//   <Wait N> (N timer ticks) <Screen> (a screen dump); "<<" is a literal "<".
// Names are matched without regard to case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

enum class ScriptItemKind { Key, Click, RClick, Press, Release, Wait, Screen };

struct ScriptItem {
  ScriptItemKind kind = ScriptItemKind::Key;
  int code = 0;       // Key: the key code
  bool alt = false;   // Key: Alt was held
  int row = 0;        // mouse items: the text cell, 1-based
  int col = 0;
  int ticks = 0;      // Wait
};

struct KeyScriptError {
  std::string message;  // "" when the script is sound
  size_t offset = 0;    // byte offset of the offending item (0-based)
  int line = 0;         // its line and column, 1-based
  int column = 0;
};

// Parses a whole script; on failure items holds what came before the fault
// and error describes it ("unknown key name "<Foo>" at offset 12 (line 2,
// column 3)").
bool parseKeyScript(std::string_view text, std::vector<ScriptItem>& items, KeyScriptError& error);

// The script notation of one key ("a", "<Enter>", "<A-X>", "<<"): the form
// the key viewer shows and the parser reads back.
std::string keyScriptName(int code, bool alt);

}  // namespace vlr
