// The terminal input decoder over any run of what the terminal library can
// hand over: typed characters (any Unicode value), function keys by the
// library's names, by names it never gives, the end of the waiting input,
// and mouse reports with any numbers. Every key it makes is one the
// programs know (the key viewer has a name for it), never more than two per
// input; plain characters typed outside a sequence are themselves; a drained
// decoder holds nothing; the mouse model stays on the 80 x 25 screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/key_decoder.h"

using namespace vlr;

namespace {

struct Input {
  std::string_view bytes;
  size_t pos = 0;
  bool more() const { return pos < bytes.size(); }
  uint8_t byte() { return more() ? static_cast<uint8_t>(bytes[pos++]) : 0; }
  std::string_view take(size_t n) {
    n = std::min(n, bytes.size() - pos);
    std::string_view s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
};

// Names the library (and the console's own definitions) give.
std::string knownName(uint8_t pick, uint8_t number) {
  static const char* const kFixed[] = {
      "KEY_UP",   "KEY_DOWN", "KEY_LEFT",  "KEY_RIGHT", "KEY_HOME", "KEY_END",   "KEY_PPAGE", "KEY_NPAGE",
      "KEY_IC",   "KEY_DC",   "KEY_BACKSPACE", "KEY_ENTER", "KEY_BTAB", "KEY_A1", "KEY_C3",   "KEY_SR",
      "KEY_SF",   "KEY_RESIZE", "KEY_MOUSE", "KEY_SDC",  "KEY_SNEXT", "KEY_SPREVIOUS", "KEY_B2", "KEY_CANCEL"};
  static const char* const kStems[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kIC", "kDC"};
  switch (pick % 4) {
    case 0: return kFixed[number % std::size(kFixed)];
    case 1: return "KEY_F(" + std::to_string(number) + ")";
    case 2: return "kF" + std::to_string(number % 16) + "-" + std::to_string(number / 16);
    default: return std::string(kStems[number % std::size(kStems)]) + (number & 0x80 ? "" : std::to_string(number % 10));
  }
}

void checkKeys(const std::vector<KeyEvent>& out, size_t before) {
  if (out.size() - before > 2) __builtin_trap();
  for (size_t i = before; i < out.size(); ++i) {
    const KeyEvent& k = out[i];
    if (k.code == 0 || k.code > 255 || k.code < -147) __builtin_trap();
    if (keyCodeName(k.code).compare(0, 3, "Ext") == 0) __builtin_trap();
  }
}

void checkMouse(const MouseDriverState& m) {
  if (m.x < 0 || m.x > 79 * 8 || m.y < 0 || m.y > 24 * 8 || m.x % 8 != 0 || m.y % 8 != 0) __builtin_trap();
  if (m.buttons < 0 || m.buttons > 7 || m.leftPresses < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{std::string_view(reinterpret_cast<const char*>(data), size)};
  KeyDecoderState state;
  state.convention = in.byte() & 1 ? KeyConvention::Linux : KeyConvention::Xterm;
  MouseDriverState mouse;
  std::vector<KeyEvent> out;
  while (in.more()) {
    const uint8_t op = in.byte();
    const size_t before = out.size();
    const int phaseBefore = state.phase;
    TerminalInput input;
    switch (op % 8) {
      case 0:
      case 1:
      case 2:  // a character of one byte: ASCII and the controls
        input.ch = in.byte() & 0x7F;
        decodeInput(state, input, out);
        if (phaseBefore == 0 && input.ch >= 0x20 && input.ch < 0x7F &&
            (out.size() != before + 1 || out.back().code != static_cast<int>(input.ch) || out.back().alt))
          __builtin_trap();
        break;
      case 3: {  // any character up to U+10FFFF and beyond
        uint32_t ch = in.byte();
        ch = (ch << 8) | in.byte();
        ch = (ch << 8) | in.byte();
        input.ch = static_cast<char32_t>(ch);
        decodeInput(state, input, out);
        break;
      }
      case 4: {
        input.isFunctionKey = true;
        const uint8_t pick = in.byte();
        input.keyName = knownName(pick, in.byte());
        decodeInput(state, input, out);
        break;
      }
      case 5:
        input.isFunctionKey = true;
        input.keyName = std::string(in.take(in.byte() % 24));
        decodeInput(state, input, out);
        break;
      case 6:
        decodeInputDrained(state, out);
        if (state.phase != 0 || state.csiParams) __builtin_trap();
        break;
      default: {
        MouseReport report;
        const uint8_t action = in.byte();
        report.action = action % 3 == 0 ? MouseAction::Press : action % 3 == 1 ? MouseAction::Release : MouseAction::Motion;
        report.button = static_cast<int8_t>(in.byte());
        report.row = static_cast<int8_t>(in.byte()) * 3;
        report.col = static_cast<int8_t>(in.byte()) * 5;
        applyMouseReport(mouse, report);
        checkMouse(mouse);
        break;
      }
    }
    if (state.phase < 0 || state.phase > 3) __builtin_trap();
    checkKeys(out, before);
    if (out.size() > 4096) out.clear();
  }
  const size_t before = out.size();
  decodeInputDrained(state, out);
  checkKeys(out, before);
  if (state.phase != 0) __builtin_trap();
  return 0;
}
