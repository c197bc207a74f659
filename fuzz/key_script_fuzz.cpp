// Any bytes as a key script (VLR_KEYS): the parser reads them or refuses
// them with a place inside the input; the notation of every key it read
// reads back as that key; and the headless console built on the script
// hands over exactly its keys, in order, and its clicks and presses to a
// program that reads keys and polls the mouse, and then runs dry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/key_script.h"

using namespace vlr;

namespace {

bool sameKey(const ScriptItem& a, const ScriptItem& b) {
  return a.kind == ScriptItemKind::Key && b.kind == ScriptItemKind::Key && a.code == b.code && a.alt == b.alt;
}

// Every key the parser gives has its notation, and the notation means it.
void checkNotation(const ScriptItem& item) {
  const std::string name = keyScriptName(item.code, item.alt);
  std::vector<ScriptItem> again;
  KeyScriptError error;
  if (!parseKeyScript(name, again, error) || again.size() != 1 || !sameKey(item, again[0])) __builtin_trap();
}

// The console over the script, driven the way a program drives it: a key
// read (idle), then a mouse poll, until every item is used. Long waits are
// passed with delays, so that the drive ends whatever the script says.
void driveConsole(std::string_view text, const std::vector<ScriptItem>& items) {
  std::string error;
  auto console = makeHeadlessConsole(std::string(text), "", false, error, false);
  if (!console || !error.empty()) __builtin_trap();
  setConsoleForTest(std::move(console));
  mouseDriverReset();

  std::vector<ScriptItem> keys;
  int presses = 0;
  for (const ScriptItem& item : items) {
    if (item.kind == ScriptItemKind::Key) keys.push_back(item);
    if (item.kind == ScriptItemKind::Press || item.kind == ScriptItemKind::Click) ++presses;
  }
  size_t taken = 0;
  int pressesSeen = 0;
  // Each item needs a few reads at most (a click two polls, a mouse item
  // that waits for a poll up to its patience); a wait is skipped by a delay.
  const size_t budget = 60 * items.size() + 100;
  for (size_t round = 0; round < budget && (taken < keys.size() || pressesSeen < presses); ++round) {
    const int code = biosReadKey();
    if (code != 0) {
      if (taken >= keys.size() || code != keys[taken].code || biosLastKeyAlt() != keys[taken].alt) __builtin_trap();
      ++taken;
    }
    MouseDriverState mouse = mouseDriverPoll();
    if (mouse.x < 0 || mouse.x > 79 * 8 || mouse.y < 0 || mouse.y > 24 * 8) __builtin_trap();
    if (mouse.leftPresses < 0) __builtin_trap();
    pressesSeen += mouse.leftPresses;
    platformDelay(1 << 30);  // past any <Wait> (at most 999999999 ticks)
  }
  if (taken != keys.size() || pressesSeen != presses) __builtin_trap();
  // Used up (every mouse action given its polls, a click two): a read gives
  // nothing more, and no button stays held by a right click.
  size_t mouseItems = 0;
  for (const ScriptItem& item : items) mouseItems += item.kind != ScriptItemKind::Key;
  for (size_t i = 0; i < 2 * mouseItems + 4; ++i) {
    if (biosReadKey() != 0) __builtin_trap();
    mouseDriverPoll();
  }
  // A right click lets go of its button again.
  if ((mouseDriverPoll().buttons & 2) != 0) __builtin_trap();
  setConsoleForTest(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptItem> items;
  KeyScriptError error;
  const bool ok = parseKeyScript(text, items, error);
  if (ok != error.message.empty()) __builtin_trap();
  if (!ok) {
    if (error.offset >= size || error.line < 1 || error.column < 1) __builtin_trap();
    // The console refuses what the parser refuses, with the same words.
    std::string consoleError;
    if (makeHeadlessConsole(std::string(text), "", false, consoleError, false) || consoleError != error.message)
      __builtin_trap();
  }
  for (const ScriptItem& item : items) {
    switch (item.kind) {
      case ScriptItemKind::Key:
        if (item.code == 0) __builtin_trap();
        checkNotation(item);
        break;
      case ScriptItemKind::Click:
      case ScriptItemKind::RClick:
      case ScriptItemKind::Press:
      case ScriptItemKind::Release:
        if (item.row < 1 || item.row > 25 || item.col < 1 || item.col > 80) __builtin_trap();
        break;
      case ScriptItemKind::Wait:
        if (item.ticks < 0) __builtin_trap();
        break;
      case ScriptItemKind::Screen:
        break;
    }
  }
  if (ok) driveConsole(text, items);
  return 0;
}
