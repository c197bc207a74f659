/*
 * Lets the user edit the colour table on a private copy and hands it to the configuration only on
 * confirmation. applyColourKey changes the ColourEditor state without drawing anything, and
 * editColours owns the window, turns keys and clicks into actions and redraws the rows they touch.
 * The layout constants serve both drawing and mouse hits, so the two stay in step.
 */
#include "setup/colour_editor.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "setup/setup_texts.h"
#include "texts/text_overlay.h"
#include "tools/tool_dialogs.h"

namespace vlr {

// The slot counts from 1 while the array counts from 0. attr refers to the slot that was selected
// on entry, and the moving keys leave its value alone.
ColourEditAction applyColourKey(ColourEditor& e, int key) {
  int16_t& attr = e.colours[e.slot - 1];
  // The attribute is split into text colour (bits 0..3), background (bits 4..6) and blink (bit 7),
  // so that each key can step one part and put the others back unchanged.
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07, blink = attr & 0x80;
  switch (key) {
    case key::kUp: e.slot = e.slot == 1 ? kColourSlots : e.slot - 1; return ColourEditAction::moved;
    // The slot wraps: 15 % 15 + 1 = 1, and 3 % 15 + 1 = 4.
    case key::kDown: e.slot = e.slot % kColourSlots + 1; return ColourEditAction::moved;
    case key::kHome: e.slot = 1; return ColourEditAction::moved;
    case key::kEnd: e.slot = kColourSlots; return ColourEditAction::moved;
    case key::kRight: attr = static_cast<int16_t>(blink | bg << 4 | (fg + 1) % 16); return ColourEditAction::changed;
    // Adding 15 modulo 16 steps back by one without going negative: 0 becomes 15, and 0x17 becomes
    // 0x16. PgUp does the same for the background with 7 modulo 8.
    case key::kLeft: attr = static_cast<int16_t>(blink | bg << 4 | (fg + 15) % 16); return ColourEditAction::changed;
    case key::kPgDn: attr = static_cast<int16_t>(blink | (bg + 1) % 8 << 4 | fg); return ColourEditAction::changed;
    case key::kPgUp: attr = static_cast<int16_t>(blink | (bg + 7) % 8 << 4 | fg); return ColourEditAction::changed;
    case key::kEnter: return ColourEditAction::confirm;
    case key::kEsc: return ColourEditAction::cancel;
    default: return ColourEditAction::none;
  }
}

namespace {

// Colour n (0..15) of text 1688's "|"-separated names; its number when the
// text has no name for it.
std::string colourName(int n) {
  const std::vector<std::string> names = barItems(getText(txt::kColourNames));
  return static_cast<size_t>(n) < names.size() ? names[static_cast<size_t>(n)] : std::to_string(n);
}

// The window's layout: a heading row, the 15 slots, the hint, the
// separator and the button row.
constexpr int kTop = 2, kLeft = 3, kInterior = 72;
constexpr int kNameWidth = 25, kSampleWidth = 8;
constexpr int kFirstSlotRow = kTop + 2;
// The slots take rows 4..18, the hint row 19, and the buttons row 4 + 15 + 2 = 21. Another slot
// moves the buttons down by itself.
constexpr int kButtonRow = kFirstSlotRow + kColourSlots + 2;

// Keeps a reference to the editor state, so drawSlot shows its current values; the state must
// outlive this view.
struct ColourScreen {
  const ColourEditor& e;
  int attr;
  int nameCol() const { return kLeft + 2; }
  int sampleCol() const { return nameCol() + kNameWidth; }
  int descriptionCol() const { return sampleCol() + kSampleWidth + 1; }

  void drawSlot(int slot) const {
    const int row = kFirstSlotRow + slot - 1;
    const int value = e.colours[slot - 1] & 0xFF;
    std::string name = " " + getText(txt::kColourSlotNames + slot - 1);
    // Cut or padded to 24 characters, so a long name cannot run into the sample and one blank
    // column stays between them.
    name.resize(kNameWidth - 1, ' ');
    printAt(row, nameCol(), name, slot == e.slot ? highlightAttribute(attr) : attr);
    printAt(row, sampleCol(), std::string(" ") + "Sample ", value);
    std::string text = colourDescription(value);
    // The padding wipes the rest of a longer description drawn before. The columns are 5, 30 and
    // 39, which leaves 3 + 72 - 39 = 36 characters.
    text.resize(kLeft + kInterior - descriptionCol(), ' ');
    printAt(row, descriptionCol(), text, attr);
  }
};

// The buttons, centred on the button row: the column of each, and its caption.
struct Buttons {
  std::string ok, cancel;
  int okCol, cancelCol;
};

Buttons buttons() {
  Buttons b;
  b.ok = "< " + getText(txt::kButtonOkCaption) + " >";
  b.cancel = "< " + getText(txt::kButtonCancelCaption) + " >";
  // The 4 is the gap between the two buttons, used again for the column of the second one.
  const int width = static_cast<int>(b.ok.size() + b.cancel.size()) + 4;
  b.okCol = kLeft + 1 + (kInterior - width) / 2;
  b.cancelCol = b.okCol + static_cast<int>(b.ok.size()) + 4;
  return b;
}

}  // namespace

std::string colourDescription(int attr) {
  std::string text = colourName(attr & 0x0F) + getText(txt::kColourOn) + colourName((attr >> 4) & 0x07);
  if (attr & 0x80) text += getText(txt::kColourBlinking);
  return text;
}

bool editColours() {
  ColourEditor e;
  std::copy_n(config.colours, kColourSlots, e.colours);
  WindowRecord w;
  w.row = kTop;
  w.col = kLeft;
  // A negative frame means a shadow, so the frame's right edge is 3 + 76 - 2 = 77 and its bottom
  // row 2 + 21 - 1 = 22, one below the buttons.
  w.width = kInterior + 4;
  w.height = kButtonRow - kTop + 2;
  w.frame = -1;
  w.decoration = -1;
  w.bodyAttr = colourOf(kColDialog);
  w.title = getText(txt::kColourTitle);
  const int handle = openWindow(w);
  // With no window slot free the result is the same as after a cancel.
  if (handle == 0) return false;
  const ColourScreen view{e, w.bodyAttr};
  mouseHide();
  printAt(kTop + 1, view.nameCol() + 1, getText(txt::kColourHeading).substr(0, kInterior - 2), w.bodyAttr);
  for (int slot = 1; slot <= kColourSlots; ++slot) view.drawSlot(slot);
  printAt(kButtonRow - 2, view.nameCol() + 1, getText(txt::kColourHint).substr(0, kInterior - 2), w.bodyAttr);
  const Buttons b = buttons();
  printAt(kButtonRow, b.okCol, b.ok, w.bodyAttr);
  printAt(kButtonRow, b.cancelCol, b.cancel, w.bodyAttr);
  mouseShow();
  showCursor(false);

  ColourEditAction action = ColourEditAction::none;
  while (action != ColourEditAction::confirm && action != ColourEditAction::cancel) {
    const InputEvent input = waitForKeyOrClick();
    const int before = e.slot;
    if (input.key != 0) {
      action = applyColourKey(e, input.key);
    } else if (input.row >= kFirstSlotRow && input.row < kFirstSlotRow + kColourSlots &&
               input.col > kLeft && input.col < kLeft + kInterior + 1) {
      // Row 4 gives slot 1 and row 18 slot 15. A click only selects; it does not change a colour.
      e.slot = input.row - kFirstSlotRow + 1;
      action = ColourEditAction::moved;
    } else if (input.row == kButtonRow && input.col >= b.okCol && input.col < b.okCol + static_cast<int>(b.ok.size())) {
      action = ColourEditAction::confirm;
    } else if (input.row == kButtonRow && input.col >= b.cancelCol &&
               input.col < b.cancelCol + static_cast<int>(b.cancel.size())) {
      action = ColourEditAction::cancel;
    } else {
      // A click elsewhere resets the action, so nothing is redrawn and the loop goes on.
      action = ColourEditAction::none;
    }
    mouseHide();
    // The row left behind is drawn again to lose its highlight, which drawSlot derives from
    // e.slot.
    if (e.slot != before) view.drawSlot(before);
    if (action == ColourEditAction::moved || action == ColourEditAction::changed) view.drawSlot(e.slot);
    mouseShow();
  }
  closeWindow(handle);
  if (action != ColourEditAction::confirm) return false;
  // Also ends a session-only colour set. VLR.CNF itself is not written here.
  chooseColours(e.colours);
  return true;
}

}  // namespace vlr
