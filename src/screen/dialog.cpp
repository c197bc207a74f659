/*
 * Builds text-mode dialogs from comma-separated template texts, draws them and turns keys and
 * clicks into steps. A caller builds the dialog, sets its field values, opens it, then calls
 * runDialogStep or runDialog until a button or key ends it; the values stay readable after
 * closing. Fields are numbered from 1, and the Dialog holds the shared state: focus, hot keys,
 * entry mode and window handle. Focus changes go through setFocus, which redraws the old and the
 * new field. Keys, hot keys and clicks all end in actOn, which decides whether a field counts as
 * pressed.
 */
#include "screen/dialog.h"

#include <algorithm>
#include <cctype>

#include "platform/console.h"
#include "screen/entry_field.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

// Reads leading blanks, one sign and digits, and stops at the first other character: "  -12x"
// gives -12, and an empty text gives 0.
int templateNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    // Limiting after each digit keeps value small however long the text is: 99999 ends as 32767.
    if (value > 32767) value = 32767;
    ++i;
  }
  return static_cast<int>(negative ? -value : value);
}

// Empty items are kept, so positions stay fixed: "A,,3," gives "A", "", "3" and "". A caption
// therefore cannot contain a comma.
std::vector<std::string> templateItems(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

namespace {

// Missing items read as empty, which templateNumber turns into 0, so a template may leave out
// trailing items.
std::string item(const std::vector<std::string>& items, size_t i) { return i < items.size() ? items[i] : ""; }

void placeField(DialogField& f, std::string& caption, int kind, const std::string& text, int width) {
  f.kind = kind;
  f.width = width;
  caption = text;
  if (kind == kEntryField) {
    // For the caption "Width" at column 10 with width 3, the opening bracket is at 17 and the
    // value occupies 18 to 20, so lastCol is 20.
    f.bracketCol = f.col + static_cast<int>(text.size()) + 2;
    f.lastCol = f.bracketCol + width;
    caption = text + "  [" + std::string(std::max(0, width), ' ') + "]";
  }
}

bool focusable(const Dialog& d, int k) { return k >= 1 && k <= d.count() && d.field(k).kind != kInactiveField; }

// The label part of an entry field's caption (before its brackets).
int entryLabelLength(const Dialog& d, int k) {
  const DialogField& f = d.field(k);
  return std::max(0, f.bracketCol - f.col - 2);
}

// fieldAt also uses the length of this text, so a click on the marks around a caption counts as a
// click on the field.
std::string drawnText(const Dialog& d, int k) {
  const DialogField& f = d.field(k);
  const std::string& caption = d.captions[k - 1];
  switch (f.kind) {
    case kRadioButton:
      return std::string("(") + (f.state ? '\x07' : ' ') + ") - " + caption;
    case kCheckBox:
      return std::string("[") + (f.state ? 'X' : ' ') + "] - " + caption;
    case kPushButton:
      return "< " + caption + " >";
    default:
      return caption;
  }
}

// Only the first character counts. 0 means no hot key, which hotKeyField never matches.
int hotKeyOf(const std::string& caption) {
  if (caption.empty()) return 0;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
  if (c >= 'A' && c <= 'Z') return key::altLetter(c);
  if (c >= '0' && c <= '9') return key::altDigit(c - '0');
  return 0;
}

int fieldAt(const Dialog& d, int row, int col) {
  for (int k = 1; k <= d.count(); ++k) {
    if (!focusable(d, k)) continue;
    const DialogField& f = d.field(k);
    int length = static_cast<int>(drawnText(d, k).size());
    if (row == f.row && col >= f.col && col < f.col + length) return k;
  }
  return 0;
}

void setFocus(Dialog& d, int k) {
  if (k == d.focus) return;
  int old = d.focus;
  // The focus moves before the redraws, because drawDialogField compares with d.focus; the old
  // field would otherwise stay highlighted.
  d.focus = k;
  d.entryMode = kEntryInDialog;
  if (old >= 1 && old <= d.count()) drawDialogField(d, old);
  drawDialogField(d, k);
}

int nextFocus(const Dialog& d, int from, int step) {
  int n = d.count();
  int k = from;
  // At most one full round, wrapping at both ends, so a dialog without a focusable field gets its
  // starting number back instead of looping. From a focus of 0 a forward step begins at field 1.
  for (int i = 0; i < n; ++i) {
    k += step;
    if (k > n) k = 1;
    if (k < 1) k = n;
    if (focusable(d, k)) return k;
  }
  return from;
}

void limitNumber(DialogField& f) {
  int value = templateNumber(f.text);
  // std::clamp needs its lower bound not above the upper, hence the inner max. With limits 1 to
  // 999 an empty field becomes 1, and 1200 becomes 999.
  value = std::clamp(value, f.minValue, std::max(f.minValue, f.maxValue));
  f.text = std::to_string(value);
}

// Space on field k: radio on, check box toggled, push button pressed.
bool actOn(Dialog& d, int k) {
  DialogField& f = d.field(k);
  switch (f.kind) {
    case kRadioButton:
      selectRadio(d, k);
      return false;
    case kCheckBox:
      f.state = f.state ? 0 : -1;
      drawDialogField(d, k);
      return false;
    case kPushButton:
      return true;
    default:
      // Entry fields count as pressed only when the caller marked them pressable, as for texts
      // with their own editor.
      return f.pressable;
  }
}

int hotKeyField(const Dialog& d, int code) {
  if (code == 0) return 0;
  // When captions share a first letter, the lowest-numbered focusable field gets the key.
  for (int k = 1; k <= d.count() && k <= static_cast<int>(d.hotKeys.size()); ++k)
    if (d.hotKeys[k - 1] == code && focusable(d, k)) return k;
  return 0;
}

// A click on a field focuses it and acts on it like Space.
DialogStep clickAt(Dialog& d, int row, int col) {
  DialogStep step;
  int k = fieldAt(d, row, col);
  if (k != 0) {
    setFocus(d, k);
    step.pressed = actOn(d, k);
  }
  // A click beside every field leaves the focus alone and reports it without a press.
  step.field = d.focus;
  return step;
}

}  // namespace

void buildDialog(Dialog& dialog, int templateText, int fieldCount) {
  // Starts from an empty dialog, so values, focus and hot keys of an earlier use are gone; fill
  // the fields after this call.
  dialog = Dialog{};
  const auto head = templateItems(getText(templateText));
  WindowRecord& w = dialog.window;
  // The head text gives title, row, column, width and height, in this order.
  w.title = item(head, 0).substr(0, kWindowTitleLength);
  w.row = templateNumber(item(head, 1));
  w.col = templateNumber(item(head, 2));
  w.width = templateNumber(item(head, 3));
  w.height = templateNumber(item(head, 4));
  w.frame = -1;
  w.decoration = -1;
  w.bodyAttr = colourOf(kColDialog);
  w.frameAttr = 0;
  dialog.attr = w.bodyAttr;

  for (int k = 1; k <= fieldCount; ++k) {
    // Text templateText + k describes field k: caption, kind, row, column and width. Row and
    // column are relative to the window.
    const auto items = templateItems(getText(templateText + k));
    const std::string caption = item(items, 0);
    const int length = static_cast<int>(caption.size());
    DialogField f;
    const int kind = templateNumber(item(items, 1));
    f.row = w.row + templateNumber(item(items, 2));
    const int c = templateNumber(item(items, 3));
    // Column 0 asks for centring: ten characters in a window at column 10 with width 40 start at
    // 10 + 15 = 25.
    f.col = c == 0 ? w.col + (w.width - length) / 2 : w.col + c;
    if (kind == kPushButton) f.col -= length / 2;  // the given column is its centre
    std::string drawn;
    placeField(f, drawn, kind, caption, templateNumber(item(items, 4)));
    dialog.fields.push_back(f);
    dialog.captions.push_back(drawn);
  }
}

int addDialogField(Dialog& dialog, int kind, const std::string& caption, int row, int col, int width) {
  DialogField f;
  f.row = row;
  f.col = col;
  std::string drawn;
  placeField(f, drawn, kind, caption, width);
  dialog.fields.push_back(f);
  dialog.captions.push_back(drawn);
  // The list no longer covers the new field. Left empty, it is rebuilt by the next
  // drawDialogFields, which runDialogStep calls when needed.
  dialog.hotKeys.clear();
  return dialog.count();
}

// Only stores the text; on an open dialog the caller must redraw the field. Unknown field numbers
// are ignored.
void setFieldText(Dialog& dialog, int k, const std::string& text) {
  if (k < 1 || k > dialog.count()) return;
  dialog.field(k).text = text;
}

// The value is stored as given. The limits take effect in runDialogStep, after the user has been
// in the field.
void setNumberField(Dialog& dialog, int k, int value, int minValue, int maxValue) {
  if (k < 1 || k > dialog.count()) return;
  DialogField& f = dialog.field(k);
  f.number = true;
  f.digitsOnly = true;
  f.minValue = minValue;
  f.maxValue = maxValue;
  f.text = std::to_string(value);
}

int fieldNumber(const Dialog& dialog, int k) {
  if (k < 1 || k > dialog.count()) return 0;
  return templateNumber(dialog.field(k).text);
}

void selectRadio(Dialog& dialog, int k) {
  if (k < 1 || k > dialog.count() || dialog.field(k).kind != kRadioButton) return;
  // Groups are the runs of consecutive radio buttons.
  int first = k, last = k;
  while (first > 1 && dialog.field(first - 1).kind == kRadioButton) --first;
  while (last < dialog.count() && dialog.field(last + 1).kind == kRadioButton) ++last;
  for (int j = first; j <= last; ++j) {
    int state = j == k ? -1 : 0;
    // Redraws only what changed, plus k itself: with 2 to 4 as one group and 4 on, choosing 2
    // redraws 2 and 4. Before opening, the handle is 0 and only the states change.
    if (dialog.field(j).state != state || j == k) {
      dialog.field(j).state = state;
      if (dialog.handle != 0) drawDialogField(dialog, j);
    }
  }
}

int selectedRadio(const Dialog& dialog, int k) {
  if (k < 1 || k > dialog.count() || dialog.field(k).kind != kRadioButton) return 0;
  int first = k, last = k;
  while (first > 1 && dialog.field(first - 1).kind == kRadioButton) --first;
  while (last < dialog.count() && dialog.field(last + 1).kind == kRadioButton) ++last;
  for (int j = first; j <= last; ++j)
    if (dialog.field(j).state) return j;
  return 0;
}

int openDialog(Dialog& dialog) {
  dialog.handle = openWindow(dialog.window);
  if (dialog.handle == 0) return 0;
  // A focus set by the caller is kept if that field can take it; otherwise the next focusable one
  // is used.
  if (!focusable(dialog, dialog.focus)) dialog.focus = nextFocus(dialog, dialog.focus, 1);
  dialog.entryMode = kEntryInDialog;
  drawDialogFields(dialog);
  return dialog.handle;
}

void closeDialog(Dialog& dialog) {
  showCursor(false);
  closeWindow(dialog.handle);
  // A handle of 0 also tells selectRadio not to draw.
  dialog.handle = 0;
}

void drawDialogField(Dialog& dialog, int k) {
  if (k < 1 || k > dialog.count()) return;
  const DialogField& f = dialog.field(k);
  const int attr = dialog.attr;
  const bool focused = k == dialog.focus && f.kind != kInactiveField;
  const std::string text = drawnText(dialog, k);
  mouseHide();
  if (f.kind == kEntryField) {
    // The caption comes first because its blanks between the brackets wipe the old value. The
    // label is then overprinted in the highlight colour when focused, and the value is cut so that
    // it cannot run over the closing bracket.
    printAt(f.row, f.col, text, attr);
    if (focused) printAt(f.row, f.col, text.substr(0, entryLabelLength(dialog, k)), highlightAttribute(attr));
    std::string value = f.text.substr(0, std::max(0, f.width));
    printAt(f.row, f.bracketCol + 1, value, attr);
  } else {
    printAt(f.row, f.col, text, focused ? highlightAttribute(attr) : attr);
  }
  mouseShow();
}

void drawDialogFields(Dialog& dialog) {
  if (dialog.hotKeys.empty()) {
    for (const std::string& caption : dialog.captions) dialog.hotKeys.push_back(hotKeyOf(caption));
  }
  int group = 0;
  for (int k = 1; k <= dialog.count(); ++k) {
    DialogField& f = dialog.field(k);
    if (f.kind == kRadioButton) {
      // A new group starts wherever a radio button does not follow another one.
      if (k == 1 || dialog.field(k - 1).kind != kRadioButton) ++group;
      f.group = group;
    } else {
      f.group = 0;
    }
  }
  for (int k = 1; k <= dialog.count(); ++k) drawDialogField(dialog, k);
}

DialogStep runDialogStep(Dialog& d) {
  DialogStep step;
  if (d.count() == 0) {
    // Reports Esc for a dialog without fields, so that a caller looping on steps comes to an end.
    step.key = key::kEsc;
    return step;
  }
  if (d.hotKeys.empty()) drawDialogFields(d);
  if (!focusable(d, d.focus)) {
    // A focus outside the fields starts from the last one, which makes the search wrap to field 1.
    int k = nextFocus(d, d.focus < 1 || d.focus > d.count() ? d.count() : d.focus, 1);
    if (!focusable(d, k)) {
      // Nothing to focus: only Esc and Enter mean anything.
      int code = 0;
      while (code != key::kEsc && code != key::kEnter) code = waitForKey();
      step.key = code;
      return step;
    }
    setFocus(d, k);
  }

  int code = 0;
  DialogField& f = d.field(d.focus);
  if (f.kind == kEntryField && !f.pressable) {
    const int focusBefore = d.focus;
    locate(f.row, f.bracketCol + 1);
    code = editEntryField(f.text, f.width, f.digitsOnly || f.number, f.upperCase, d.entryMode, d.attr);
    // The limits are applied before the key or click is handled, so a button pressed from this
    // field already sees a valid number.
    if (f.number) {
      limitNumber(f);
      drawDialogField(d, focusBefore);
    }
    // -1 means the entry was ended by a mouse click, whose position is in entryField.
    if (code == -1) return clickAt(d, entryField.clickRow, entryField.clickCol);
  } else {
    while (true) {
      const InputEvent input = waitForKeyOrClick(d.letterHotKeys);
      code = input.key;
      if (code != 0) break;
      DialogStep s = clickAt(d, input.row, input.col);
      // A click that hits no field is dropped and the wait goes on.
      if (fieldAt(d, input.row, input.col) != 0) return s;
    }
  }
  step.key = code;

  int hot = hotKeyField(d, code);
  // With letterHotKeys a plain character also selects a field. Codes up to 32, including Space,
  // and those from 256 keep their normal meaning.
  if (hot == 0 && d.letterHotKeys && code > 32 && code < 256) {
    for (int k = 1; k <= d.count() && hot == 0; ++k) {
      const std::string& c = d.captions[k - 1];
      if (focusable(d, k) && !c.empty() && std::toupper(static_cast<unsigned char>(c[0])) == code &&
          std::isalnum(static_cast<unsigned char>(c[0])))
        hot = k;
    }
  }
  // Hot keys are handled before the movement keys, and act at once instead of only moving the
  // focus.
  if (hot != 0) {
    if (hot != d.focus) setFocus(d, hot);
    step.pressed = actOn(d, hot);
  } else {
    switch (code) {
      case key::kTab:
      case key::kDown:
      case key::kRight:
        setFocus(d, nextFocus(d, d.focus, 1));
        break;
      case key::kShiftTab:
      case key::kUp:
      case key::kLeft:
        setFocus(d, nextFocus(d, d.focus, -1));
        break;
      case key::kSpace:
        step.pressed = actOn(d, d.focus);
        break;
      case key::kEnter:
        // Enter presses the focused button or pressable field first, and otherwise the default
        // button. In that case step.field names the default button while the focus stays put, so
        // step.field and d.focus can differ.
        if (d.field(d.focus).kind == kPushButton || d.field(d.focus).pressable) {
          step.pressed = true;
        } else if (focusable(d, d.defaultButton) && d.field(d.defaultButton).kind == kPushButton) {
          step.pressed = true;
          step.field = d.defaultButton;
          return step;
        }
        break;
      default:
        break;
    }
  }
  step.field = d.focus;
  return step;
}

// Returns the pressed field's number, 0 for Enter when nothing was pressed, or -1 for Esc. Other
// steps only move the focus or change a field, and the loop goes on.
int runDialog(Dialog& dialog) {
  while (true) {
    DialogStep step = runDialogStep(dialog);
    if (step.pressed) return step.field;
    if (step.key == key::kEsc) return -1;
    if (step.key == key::kEnter) return 0;
  }
}

}  // namespace vlr
