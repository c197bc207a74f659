/*
 * Turns key script text into a list of items, and key codes back into script notation.
 * parseKeyScript walks the text from left to right: it hands the inside of each <...> to
 * parseBracket, which tries the commands first and keyOfName last, and it decodes other characters
 * from UTF-8 to CP437. A problem found inside the brackets comes back as a message string, to
 * which setError adds the position. keyScriptName works in the other direction and reads the same
 * two key tables. No state is kept between calls.
 */
#include "platform/key_script.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace vlr {

namespace {

struct NamedKey {
  const char* name;
  int code;
  bool alt;
};

// The fixed names; F-keys with their prefixes are built from kFunctionKeys.
const NamedKey kNamedKeys[] = {
    {"Enter", key::kEnter, false},      {"Esc", key::kEsc, false},
    {"Tab", key::kTab, false},          {"S-Tab", key::kShiftTab, false},
    {"BS", key::kBackspace, false},     {"Space", key::kSpace, false},
    {"Up", key::kUp, false},            {"Down", key::kDown, false},
    {"Left", key::kLeft, false},        {"Right", key::kRight, false},
    {"PgUp", key::kPgUp, false},        {"PgDn", key::kPgDn, false},
    {"Home", key::kHome, false},        {"End", key::kEnd, false},
    {"Ins", key::kIns, false},          {"Del", key::kDel, false},
    {"C-Left", key::kCtrlLeft, false},  {"C-Right", key::kCtrlRight, false},
    {"C-Home", key::kCtrlHome, false},  {"C-End", key::kCtrlEnd, false},
    {"C-PgUp", key::kCtrlPgUp, false},  {"C-PgDn", key::kCtrlPgDn, false},
};

// One block of ten function key codes. The codes run downward from f1, so F1 is f1 itself and F10
// is f1 - 9.
struct FunctionPrefix {
  const char* prefix;
  int f1;
  bool alt;
};
// The empty prefix matches every name, but keyOfName moves on to the next row when the rest is not
// F1 to F10. "S-F3" therefore fails on the first row and is taken by the second.
const FunctionPrefix kFunctionKeys[] = {
    {"", key::kF1, false},
    {"S-", key::kShiftF1, false},
    {"C-", key::kCtrlF1, false},
    {"A-", key::kAltF1, true},
};


bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A decimal number without sign; false when the word is not one.
bool parseNumber(std::string_view word, int& value) {
  // Nine digits give at most 999999999, which fits a 32-bit int, so the multiplication below
  // cannot overflow.
  if (word.empty() || word.size() > 9) return false;
  value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The words are views into text and stay valid only as long as its characters do.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks end the loop with i equal to start. Without this test they would add an
    // empty word, and "<Enter >" would count as two words.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// One key name (the inside of <...>); false when it names no key.
bool keyOfName(std::string_view name, ScriptItem& item) {
  // Set before any name has matched, so item is changed even when the result is false.
  item.kind = ScriptItemKind::Key;
  for (const NamedKey& k : kNamedKeys) {
    if (equalIgnoringCase(name, k.name)) {
      item.code = k.code;
      item.alt = k.alt;
      return true;
    }
  }
  for (const FunctionPrefix& f : kFunctionKeys) {
    std::string_view prefix(f.prefix);
    if (!startsWithIgnoringCase(name, prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    int n = 0;
    // The range test turns away F0 and F11, which parseNumber accepts as numbers.
    if (rest.size() >= 2 && upperAscii(rest[0]) == 'F' && parseNumber(rest.substr(1), n) && n >= 1 && n <= 10) {
      // Codes descend, so F3 gives n = 3 and the code f1 - 2.
      item.code = f.f1 - (n - 1);
      item.alt = f.alt;
      return true;
    }
  }
  if (name.size() == 3 && name[1] == '-') {
    char mod = upperAscii(name[0]);
    char c = name[2];
    if (mod == 'A') {
      if (c >= '0' && c <= '9') {
        item.code = key::altDigit(c - '0');
        item.alt = true;
        return true;
      }
      // A zero from altLetter counts as no code, and the name then ends up as unknown.
      if (int code = key::altLetter(c)) {
        item.code = code;
        item.alt = true;
        return true;
      }
    } else if (mod == 'C') {
      char u = upperAscii(c);
      if (u >= 'A' && u <= 'Z') {
        // Ctrl plus a letter is its place in the alphabet: C gives 'C' - 'A' + 1 = 3, in either
        // case.
        item.code = u - 'A' + 1;
        item.alt = false;
        return true;
      }
    }
  }
  return false;
}

// The inside of <...>: a key name or a command with its arguments.
// Returns "" or what is wrong with it.
std::string parseBracket(std::string_view inside, ScriptItem& item) {
  std::vector<std::string_view> words = splitWords(inside);
  if (words.empty()) return "empty key name";
  std::string_view head = words[0];
  struct MouseName {
    const char* name;
    ScriptItemKind kind;
  };
  static const MouseName kMouse[] = {{"Click", ScriptItemKind::Click},
                                     {"RClick", ScriptItemKind::RClick},
                                     {"Press", ScriptItemKind::Press},
                                     {"Release", ScriptItemKind::Release}};
  // Once the command word matches, a bad argument returns its own message and is not tried as a
  // key name.
  for (const MouseName& m : kMouse) {
    if (!equalIgnoringCase(head, m.name)) continue;
    int row = 0, col = 0;
    if (words.size() != 3 || !parseNumber(words[1], row) || !parseNumber(words[2], col))
      return std::string("<") + m.name + "> needs a row and a column";
    if (row < 1 || row > 25 || col < 1 || col > 80)
      return std::string("<") + m.name + "> position off the 80 x 25 screen";
    item.kind = m.kind;
    item.row = row;
    item.col = col;
    return "";
  }
  if (equalIgnoringCase(head, "Wait")) {
    int n = 0;
    if (words.size() != 2 || !parseNumber(words[1], n)) return "<Wait> needs a number of ticks";
    item.kind = ScriptItemKind::Wait;
    item.ticks = n;
    return "";
  }
  // The word count is part of the test, so "<Screen 1>" falls through to the unknown key message.
  if (words.size() == 1 && equalIgnoringCase(head, "Screen")) {
    item.kind = ScriptItemKind::Screen;
    return "";
  }
  if (words.size() == 1 && keyOfName(head, item)) return "";
  return "unknown key name \"<" + std::string(inside) + ">\"";
}

void setError(KeyScriptError& error, std::string_view text, size_t offset, const std::string& what) {
  error.offset = offset;
  error.line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++error.line;
      lineStart = i + 1;
    }
  }
  error.column = static_cast<int>(offset - lineStart) + 1;
  error.message = what + " at offset " + std::to_string(offset) + " (line " + std::to_string(error.line) +
                  ", column " + std::to_string(error.column) + ")";
}

}  // namespace

bool parseKeyScript(std::string_view text, std::vector<ScriptItem>& items, KeyScriptError& error) {
  items.clear();
  error = KeyScriptError{};
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n' || c == '\r') {  // line breaks only lay out the script
      ++i;
      continue;
    }
    if (c == '<') {
      // Must come before the search for ">", or the second "<" would be taken as the start of a
      // key name.
      if (i + 1 < text.size() && text[i + 1] == '<') {
        items.push_back(ScriptItem{ScriptItemKind::Key, '<', false});
        i += 2;
        continue;
      }
      size_t close = text.find('>', i + 1);
      size_t lineEnd = text.find('\n', i + 1);
      // A name has to close on its own line, so a stray "<" is reported where it stands instead of
      // swallowing text up to some later ">".
      if (close == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd < close)) {
        setError(error, text, i, "\"<\" without its closing \">\" (write \"<<\" for a \"<\" key)");
        return false;
      }
      ScriptItem item;
      std::string what = parseBracket(text.substr(i + 1, close - i - 1), item);
      if (!what.empty()) {
        setError(error, text, i, what);
        return false;
      }
      items.push_back(item);
      i = close + 1;
      continue;
    }
    char32_t u = 0;
    bool valid = false;
    size_t len = utf8DecodeOne(text, i, u, valid);
    if (!valid) {
      setError(error, text, i, "a byte that is not UTF-8");
      return false;
    }
    int code = 0;
    if (u < 0x80) {
      code = static_cast<int>(u);  // ASCII, control characters included
    } else {
      bool ok = false;
      uint8_t b = unicodeToCp437(u, ok);
      if (!ok) {
        setError(error, text, i, "a character that code page 437 does not have");
        return false;
      }
      code = b;
    }
    // Zero cannot serve as a key code: the key viewer, for one, takes a zero from biosReadKey to
    // mean that no key came.
    if (code == 0) {
      setError(error, text, i, "a NUL character");
      return false;
    }
    items.push_back(ScriptItem{ScriptItemKind::Key, code, false});
    i += len;
  }
  return true;
}

std::string keyScriptName(int code, bool alt) {
  if (code > 0 && code <= 255) {
    // These names go ahead of the Ctrl letter rule below, which would otherwise claim those with
    // codes under 27.
    switch (code) {
      case key::kEnter: return "<Enter>";
      case key::kEsc: return "<Esc>";
      case key::kTab: return "<Tab>";
      case key::kBackspace: return "<BS>";
      case key::kSpace: return "<Space>";
      case '<': return "<<";
      default: break;
    }
    // Reverses the sum in keyOfName: 3 becomes 'A' + 2, written <C-C>.
    if (code < 27) return std::string("<C-") + static_cast<char>('A' + code - 1) + ">";
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    return utf8Encode(cp437ToUnicode(static_cast<uint8_t>(code)));
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.code == code && k.code < 0) return std::string("<") + k.name + ">";
  // Reverses the function key rule: the code f1 - 2 lies within the block of ten and gives 2 + 1 =
  // 3, so F3.
  for (const FunctionPrefix& f : kFunctionKeys)
    if (code <= f.f1 && code > f.f1 - 10) return std::string("<") + f.prefix + "F" + std::to_string(f.f1 - code + 1) + ">";
  if (char letter = key::letterOfAlt(code)) return std::string("<A-") + letter + ">";
  if (code == key::kAlt0) return "<A-0>";
  // Alt+1 to Alt+9 descend from kAlt1, so kAlt1 - 4 is <A-5>. Alt+0 has its own constant and is
  // tested before.
  if (code <= key::kAlt1 && code > key::kAlt1 - 9) return "<A-" + std::to_string(key::kAlt1 - code + 1) + ">";
  (void)alt;
  return "<scan " + std::to_string(-code) + ">";
}

}  // namespace vlr
