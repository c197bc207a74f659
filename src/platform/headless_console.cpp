// The headless console: input from a key script, screen dumps to a file, a
// virtual clock. Script items are delivered strictly in order; a program
// that waits idly for input when the script is used up ends with status 3.
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/key_script.h"
#include "platform/video.h"

namespace vlr {

namespace {

// A scripted mouse action waits for a mouse poll; a program that never polls
// gets it after this many input pumps, so a script cannot hang it.
constexpr int kMousePatience = 50;

// A <Screen> waits for the program to wait for input. Long work that only
// checks the keyboard meanwhile (a preview of thousands of labels looks for
// a pause key before every line) takes it after this many checks, so that
// the keys behind it reach the program as they would from a user typing
// ahead; no short piece of work comes near it.
constexpr int kScreenPatience = 20000;

constexpr int kScriptUsedUpStatus = 3;

// Idle reads allowed after a used-up script when the console does not end
// the program (about an hour and a half of the program's time).
constexpr int kIdleAfterEndLimit = 100000;

bool isMouseItem(ScriptItemKind kind) {
  return kind == ScriptItemKind::Click || kind == ScriptItemKind::RClick || kind == ScriptItemKind::Press ||
         kind == ScriptItemKind::Release;
}

class HeadlessConsole final : public Console {
 public:
  HeadlessConsole(std::vector<ScriptItem> items, std::string dumpPath, bool dumpAttributes, bool exitWhenUsedUp)
      : items_(std::move(items)),
        dumpPath_(std::move(dumpPath)),
        dumpAttributes_(dumpAttributes),
        exitWhenUsedUp_(exitWhenUsedUp) {}

  bool colour() const override { return true; }
  void present() override {}

  void pumpInput(bool idle, std::deque<KeyEvent>& keys, MouseDriverState& mouse) override {
    keyQueue_ = &keys;
    settle(idle);
    if (head_ < items_.size() && items_[head_].kind == ScriptItemKind::Key) {
      // One key at a time, and only once the program has taken the last
      // one: a <Screen> after a key then shows what that key did.
      if (keys.empty()) {
        keys.push_back(KeyEvent{items_[head_].code, items_[head_].alt});
        ++head_;
      }
    } else if (mouseAtHead()) {
      if (++pumpsWithoutMousePoll_ >= kMousePatience) applyMouse(mouse);
    }
    if (idle && keys.empty()) {
      if (head_ >= items_.size() && pendingRelease_ == 0) {
        if (exitWhenUsedUp_) {
          finish();
          std::exit(kScriptUsedUpStatus);
        }
        // In-process: a loop that never gets its ending key would spin for
        // ever; stop it with a clear word instead.
        if (++idleAfterEnd_ > kIdleAfterEndLimit) {
          std::fprintf(stderr, "headless console: the key script is used up and the program still waits for a key\n");
          std::abort();
        }
      }
      ++clock_;  // an idle poll lasts one tick
    }
  }

  void pumpMouse(MouseDriverState& mouse) override {
    pumpsWithoutMousePoll_ = 0;
    settle(false);
    if (mouseAtHead()) applyMouse(mouse);
  }

  uint32_t ticks() override { return clock_; }
  void delay(int ticks) override {
    if (ticks > 0) clock_ += static_cast<uint32_t>(ticks);
  }
  void bell() override {}
  void suspend() override {}
  void resume() override {}
  void shutdown() override { finish(); }

 private:
  bool mouseAtHead() const {
    return pendingRelease_ != 0 || (head_ < items_.size() && isMouseItem(items_[head_].kind));
  }

  // Takes the items at the head that need no input call of their own:
  // dumps and waits whose time has come. A dump is written only when the
  // program waits for input (an idle read with every given key taken), so
  // it shows what the keys before it did; a peek or a mouse poll in the
  // middle of that work does not take it.
  void settle(bool idle) {
    while (head_ < items_.size()) {
      const ScriptItem& item = items_[head_];
      if (item.kind == ScriptItemKind::Screen) {
        if ((!idle || (keyQueue_ && !keyQueue_->empty())) && ++checksWithScreenWaiting_ < kScreenPatience) return;
        checksWithScreenWaiting_ = 0;
        writeDump();
        ++head_;
      } else if (item.kind == ScriptItemKind::Wait) {
        if (!waitArmed_) {
          waitArmed_ = true;
          waitUntil_ = clock_ + static_cast<uint32_t>(item.ticks);
        }
        if (static_cast<int32_t>(clock_ - waitUntil_) < 0) return;
        waitArmed_ = false;
        ++head_;
      } else {
        return;
      }
    }
  }

  void applyMouse(MouseDriverState& mouse) {
    pumpsWithoutMousePoll_ = 0;
    if (pendingRelease_ != 0) {
      mouse.buttons &= ~pendingRelease_;
      pendingRelease_ = 0;
      return;
    }
    const ScriptItem& item = items_[head_++];
    mouse.x = (item.col - 1) * 8;
    mouse.y = (item.row - 1) * 8;
    switch (item.kind) {
      case ScriptItemKind::Press:
        mouse.buttons |= 1;
        ++mouse.leftPresses;
        break;
      case ScriptItemKind::Release:
        mouse.buttons &= ~1;
        break;
      case ScriptItemKind::Click:
        mouse.buttons |= 1;
        ++mouse.leftPresses;
        pendingRelease_ = 1;
        break;
      case ScriptItemKind::RClick:
        mouse.buttons |= 2;
        pendingRelease_ = 2;
        break;
      default:
        break;
    }
  }

  void finish() {
    if (finished_) return;
    finished_ = true;
    writeDump();
  }

  // 25 lines of 80 characters in UTF-8 (each with a line of 80 attributes
  // in hex when asked for), closed by a line "----".
  void writeDump() {
    if (dumpPath_.empty()) return;
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kScreenRows * (kScreenCols * 3 + 1 + (dumpAttributes_ ? 161 : 0)) + 5);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        uint8_t ch = charAt(row, col);
        appendUtf8(text, ch == 0 ? U' ' : cp437ToUnicode(ch));
      }
      text += '\n';
      if (dumpAttributes_) {
        for (int col = 1; col <= kScreenCols; ++col) {
          uint8_t a = attrAt(row, col);
          text += kHex[a >> 4];
          text += kHex[a & 15];
        }
        text += '\n';
      }
    }
    text += "----\n";
    DosFile file;
    if (openAppend(file, dumpPath_) != 0) return;
    writeString(file, text);
    closeFile(file);
  }

  std::vector<ScriptItem> items_;
  size_t head_ = 0;
  std::string dumpPath_;
  bool dumpAttributes_;
  bool exitWhenUsedUp_;
  const std::deque<KeyEvent>* keyQueue_ = nullptr;
  uint32_t clock_ = 0;
  bool waitArmed_ = false;
  uint32_t waitUntil_ = 0;
  int pumpsWithoutMousePoll_ = 0;
  int checksWithScreenWaiting_ = 0;
  int pendingRelease_ = 0;  // buttons a click lets go at the next poll
  bool finished_ = false;
  int idleAfterEnd_ = 0;
};

}  // namespace

std::unique_ptr<Console> makeHeadlessConsole(const std::string& scriptText, const std::string& dumpPath,
                                             bool dumpAttributes, std::string& error, bool exitWhenUsedUp) {
  std::vector<ScriptItem> items;
  KeyScriptError fault;
  if (!parseKeyScript(scriptText, items, fault)) {
    error = fault.message;
    return nullptr;
  }
  return std::make_unique<HeadlessConsole>(std::move(items), dumpPath, dumpAttributes, exitWhenUsedUp);
}

}  // namespace vlr
