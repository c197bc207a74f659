/*
 * Edits one text field in place, keeping the cursor position and the selection mark in the global
 * entryField so that an edit interrupted by an Alt key can be resumed. Each call copies the text
 * into a buffer padded with blanks to the field width, reads keys and clicks in a loop, repaints
 * what changed and writes the trimmed buffer back at the end. The screen cursor must stand on the
 * field's first cell before the call, since the origin is taken from it. A width below 1 runs a
 * separate loop that leaves the text alone.
 */
#include "screen/entry_field.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "platform/text.h"

namespace vlr {

EntryFieldState entryField;

void resetEntryFieldState() { entryField = EntryFieldState{}; }

namespace {

constexpr int kCtrlE = 5, kCtrlK = 11, kCtrlR = 18;


// Keys that type or edit text: these replace a selected text.
bool editsText(int key) {
  // Extended keys have negative codes, so cursor keys and Del fail this test and a selected text
  // survives them.
  if (key < 1 || key > 255) return false;
  if (key == key::kBackspace || key == key::kTab || key == key::kEnter || key == key::kEsc) return false;
  if (key < 32) return key == kCtrlE || key == kCtrlK || key == kCtrlR;
  return true;
}

struct Editor {
  std::string work;  // exactly width characters
  int width;
  int row, col;      // origin
  int attr;

  int usedLength() const { return static_cast<int>(rightTrim(work).size()); }
  // One past the last used character, but never outside the field: "abc" in a width of 10 gives 4,
  // a full field gives 10.
  int endPosition() const { return std::min(usedLength() + 1, width); }
  void draw(int from = 1) const {
    if (from > width) return;
    printAt(row, col + from - 1, work.substr(from - 1), attr);
  }
  void drawSelected() const {
    draw();
    std::string used = rightTrim(work);
    if (!used.empty()) printAt(row, col, used, highlightAttribute(attr));
  }
  void deleteAt(int pos) {
    work.erase(pos - 1, 1);
    // The blank added at the end keeps work at exactly width characters, which the indexing
    // elsewhere relies on.
    work.push_back(' ');
  }
};

}  // namespace

int editEntryField(std::string& text, int width, bool digitsOnly, bool upperCase, int& mode, int attr) {
  if (width < 1) {
    // No room to type (a template without a width): only the keys that end
    // the editing mean anything.
    while (true) {
      const InputEvent input = waitForKeyOrClick();
      const int k = input.key;
      if (k == 0) {
        if (mode != kEntryFreeStanding) {
          entryField.clickRow = input.row;
          entryField.clickCol = input.col;
          return -1;
        }
        continue;
      }
      if (mode != kEntryFreeStanding && k < 0 && altHeld()) {
        mode = kEntryResume;
        return k;
      }
      if (k == key::kEnter || k == key::kEsc || k == key::kTab || k == key::kShiftTab || k == key::kUp ||
          k == key::kDown)
        return k;
    }
  }
  Editor ed;
  ed.width = width;
  ed.row = cursorRow();
  ed.col = cursorCol();
  ed.attr = attr;
  // Ctrl-R goes back to the text as it was at this call; after a resume that already includes the
  // edits made before the Alt key.
  const std::string original = text;

  auto start = [&](bool fresh) {
    ed.work = rightTrim(original);
    ed.work.resize(width, ' ');
    if (fresh) {
      entryField.selected = true;
      entryField.position = 1;
      ed.drawSelected();
    } else if (entryField.selected) {
      ed.drawSelected();
    } else {
      ed.draw();
    }
    if (entryField.position < 1 || entryField.position > width) entryField.position = 1;
  };
  // Only a resume keeps the old position and selection; the other modes select the whole text and
  // start at position 1.
  start(mode != kEntryResume);
  if (mode == kEntryResume) mode = kEntryInDialog;

  auto unselect = [&] {
    entryField.selected = false;
    ed.draw();
  };

  int exitKey = 0;
  while (exitKey == 0) {
    int& pos = entryField.position;
    locate(ed.row, ed.col + pos - 1);
    showCursor(true);
    const InputEvent input = waitForKeyOrClick();
    const int k = input.key;
    if (k == 0) {
      // A click inside moves the cursor: with the origin at column 10, a click on column 12 gives
      // position 3. A free-standing field ignores clicks elsewhere.
      if (input.row == ed.row && input.col >= ed.col && input.col < ed.col + width) {
        unselect();
        pos = input.col - ed.col + 1;
      } else if (mode != kEntryFreeStanding) {
        unselect();
        entryField.clickRow = input.row;
        entryField.clickCol = input.col;
        exitKey = -1;
      }
      continue;
    }

    if (mode != kEntryFreeStanding && k < 0 && altHeld()) {
      // The dialog handles its hot key and calls again with kEntryResume; the
      // selection flag stays so the text can be shown selected again.
      ed.draw();
      mode = kEntryResume;
      exitKey = k;
      break;
    }

    if (entryField.selected) {
      // In a digits-only field a rejected letter just removes the highlight; the old number is
      // cleared only when a digit replaces it.
      const bool replaces = editsText(k) && (!digitsOnly || (k >= '0' && k <= '9'));
      unselect();
      if (replaces) {
        ed.work.assign(width, ' ');
        pos = 1;
        ed.draw();
      }
    }

    if (k < 0) {
      switch (k) {
        case key::kHome: pos = 1; break;
        case key::kEnd: pos = ed.endPosition(); break;
        case key::kIns: setInsertCursor(true); break;
        case key::kLeft: if (pos > 1) --pos; break;
        case key::kRight: if (pos < width) ++pos; break;
        case key::kDel:
          ed.deleteAt(pos);
          ed.draw(pos);
          break;
        case key::kCtrlLeft:
          // Stops on the blank before a word, not on its first letter: in "ab cd" the cursor goes
          // from 5 to 3, then to 1.
          if (ed.work[pos - 1] == ' ')
            while (pos > 1 && ed.work[pos - 1] == ' ') --pos;
          while (pos > 1 && ed.work[pos - 1] != ' ') --pos;
          break;
        case key::kCtrlRight: {
          // Stops on the blank after a word: in "ab cd" the cursor goes from 1 to 3, then to 6 if
          // the field is wide enough.
          const int end = ed.endPosition();
          while (pos < end && ed.work[pos - 1] == ' ') ++pos;
          while (pos < end && ed.work[pos - 1] != ' ') ++pos;
          break;
        }
        case key::kShiftTab:
        case key::kUp:
        case key::kDown:
          exitKey = k;
          break;
        default:
          break;
      }
      continue;
    }

    switch (k) {
      case key::kBackspace:
        if (pos > 1) {
          --pos;
          ed.deleteAt(pos);
          ed.draw(pos);
        }
        continue;
      case kCtrlK:
        for (int i = pos; i <= width; ++i) ed.work[i - 1] = ' ';
        ed.draw(pos);
        continue;
      case key::kTab:
      case key::kEsc:
      case key::kEnter:
        exitKey = k;
        continue;
      case kCtrlR:
        start(true);
        continue;
      default:
        break;
    }
    int ch = k;
    if (ch == kCtrlE) ch = 27;  // Ctrl-E types the Esc character itself
    else if (ch < 32) continue;
    if (upperCase && ch >= 'a' && ch <= 'z') ch -= 32;
    if (digitsOnly && (ch < '0' || ch > '9')) continue;
    if (screen.insertState) {
      // In a field of 4, typing X at position 2 of "abcd" gives "aXbc".
      ed.work.insert(ed.work.begin() + (pos - 1), static_cast<char>(ch));
      ed.work.pop_back();  // the last character of a full field falls off
    } else {
      ed.work[pos - 1] = static_cast<char>(ch);
    }
    ed.draw(pos);
    // At the last position the cursor stays put, so further typing keeps replacing the last
    // character.
    if (pos < width) ++pos;
  }

  showCursor(false);
  // The edits are stored after Esc as well; a caller that wants to drop them needs its own copy of
  // the old text.
  text = rightTrim(ed.work);
  return exitKey;
}

}  // namespace vlr
