// Dialogs: a window and a table of fields built from a run of overlay texts
// (the template text T and one text per field), drawn and run by one small
// engine that gives every field a hot key and moves the focus between them.
//
// Template text T: "title,row,col,width,height"; field text T + k:
// "caption,kind,row offset,col offset (0 = centred),width".
#pragma once
#include <string>
#include <vector>

#include "screen/windows.h"

namespace vlr {

enum DialogFieldKind : int {
  kEntryField = 0,
  kRadioButton = 1,
  kCheckBox = 2,
  kPushButton = 3,
  kInactiveField = 4,
};

struct DialogField {
  int kind = kEntryField;
  int state = 0;       // radio button / check box: 0 off, -1 on
  int row = 0;         // screen position of the caption
  int col = 0;
  int bracketCol = 0;  // entry field: column of "["
  int lastCol = 0;     // entry field: last column of the input area (bracket + width)
  int width = 0;       // entry field: width of the input area
  int group = 0;       // radio button: its group (consecutive radio buttons share one)
  // Entry fields: the text being edited and how it is edited.
  std::string text;
  bool digitsOnly = false;
  bool upperCase = false;
  // An entry field that is not typed in: it shows its text, and Enter,
  // Space, its hot key or a click press it like a push button (the caller
  // edits the text in a window of its own).
  bool pressable = false;
  // Number fields: after editing the value is limited to minValue..maxValue.
  bool number = false;
  int minValue = 0;
  int maxValue = 0;
};

struct Dialog {
  WindowRecord window;
  int handle = 0;                     // open window, 0 when closed
  std::vector<DialogField> fields;    // field k is fields[k - 1]
  std::vector<std::string> captions;  // as drawn (entry fields with their brackets)
  std::vector<int> hotKeys;           // Alt key codes, 0 = none; built by drawDialogFields
  int focus = 1;                      // focused field
  int attr = 0;                       // text attribute of the fields
  bool letterHotKeys = false;         // keys read upper-cased; a plain letter acts as its hot key
  int defaultButton = 0;              // push button that Enter on another field presses (0 none)
  int entryMode = 1;                  // editEntryField mode of the focused entry field

  DialogField& field(int k) { return fields[k - 1]; }
  const DialogField& field(int k) const { return fields[k - 1]; }
  int count() const { return static_cast<int>(fields.size()); }
};

// Reads ordinary decimal numbers: leading blanks, a sign, digits; anything
// else ends the number; nothing gives 0.
int templateNumber(const std::string& text);
// Splits a template text on commas.
std::vector<std::string> templateItems(const std::string& text);

// Fills the window and fieldCount fields from texts T, T + 1, ..., T + n.
// Missing numbers read as 0.
void buildDialog(Dialog& dialog, int templateText, int fieldCount);
// Adds a field to a dialog laid out in code (row and col are screen
// positions; a push button's col is its left edge here).
int addDialogField(Dialog& dialog, int kind, const std::string& caption, int row, int col, int width = 0);

void setFieldText(Dialog& dialog, int k, const std::string& text);
// Makes field k a digits-only number field with a range and a value.
void setNumberField(Dialog& dialog, int k, int value, int minValue, int maxValue);
int fieldNumber(const Dialog& dialog, int k);
// Switches radio button k on and the others of its group off.
void selectRadio(Dialog& dialog, int k);
// The radio button that is on in the group of field k (0 none).
int selectedRadio(const Dialog& dialog, int k);

// Opens the window and draws the fields; closeDialog puts the screen back.
int openDialog(Dialog& dialog);
void closeDialog(Dialog& dialog);

// Draws every field (the focused one highlighted); builds the hot-key list
// when it is empty and numbers the radio groups.
void drawDialogFields(Dialog& dialog);
void drawDialogField(Dialog& dialog, int k);

struct DialogStep {
  int key = 0;          // the key applied (13 Enter, 27 Esc, ...; 0 for a mouse click)
  int field = 0;        // the focused field afterwards
  bool pressed = false; // a push button (field) was pressed
};
// Reads one key (or, on an entry field, one editing run) and applies it.
DialogStep runDialogStep(Dialog& dialog);
// Runs steps until Esc (-1), a push button is pressed (its field number) or
// Enter confirms on another field (0, or the default button when set).
int runDialog(Dialog& dialog);

}  // namespace vlr
