// The one-line editor used for every text and number field, on its own or
// inside a dialog.
#pragma once
#include <string>

namespace vlr {

// Modes of editEntryField.
constexpr int kEntryFreeStanding = 0;
constexpr int kEntryInDialog = 1;
constexpr int kEntryResume = 2;  // back after the dialog handled an Alt key

// The state of the one field being edited; it survives a return with
// kEntryResume so the dialog can resume the same field.
struct EntryFieldState {
  int position = 1;       // cursor position within the field, 1-based
  bool selected = false;  // the first character typed replaces the whole text
  int clickRow = 0;       // where the click that ended the editing (exit -1) was
  int clickCol = 0;
};
extern EntryFieldState entryField;
void resetEntryFieldState();

// Edits text (at most width characters) at the cursor position and returns
// the key that ended the editing: Enter, Esc, Tab, Shift-Tab, Up, Down; in a
// dialog also an Alt + extended key (mode becomes kEntryResume) or -1 for a
// click outside the field. The result has trailing blanks removed.
int editEntryField(std::string& text, int width, bool digitsOnly, bool upperCase, int& mode, int attr);

}  // namespace vlr
