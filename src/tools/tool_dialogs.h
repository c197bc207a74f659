// Pieces the dialogs of the data tools share: headings drawn between the
// fields, the range shown beside a number field, and a dialog run that
// opens help on its Help button and goes on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "screen/dialog.h"

namespace vlr {

// The items of a text separated by "|", empty ones too ("" is one empty
// item, "a|" two).
std::vector<std::string> barItems(std::string_view text);

// Adds the headings of text `text` as inactive fields: items separated by
// "|", each "caption,row offset,column offset" from the window's corner.
void addDialogHeadings(Dialog& dialog, int text);
// Makes field k a number field with value limited to 1..maxValue, and shows
// the range "(1-maxValue)" behind its closing bracket.
void setRangeField(Dialog& dialog, int k, int value, int maxValue);
// The same for minValue..maxValue; returns the number of the field that
// shows the range, for changeRange.
int setRangeField(Dialog& dialog, int k, int value, int minValue, int maxValue);
// A new range for a number field made by setRangeField: its value limited
// to it, both fields drawn again when the dialog is open.
void changeRange(Dialog& dialog, int k, int rangeField, int minValue, int maxValue);
// Opens the dialog (handle, 0 when it could not be opened); without a help
// viewer the Help button is not shown.
int openToolDialog(Dialog& dialog, int helpButton);
// Opens the dialog and runs it; the Help button opens help on topic and the
// dialog goes on (without a help viewer the button is not shown). Returns what runDialog returned (the dialog stays open;
// -1 also when it could not be opened).
int runToolDialog(Dialog& dialog, int helpButton, int topic);
// A message box at row 8 with the lines of body and an OK button.
void tellUser(const std::string& body);

// The interrupt question of a long run (text 454, buttons 224), asked when
// a key was pressed: true to go on (the first answer). With escOnly only
// Esc interrupts, and other keys stay waiting for the menus.
bool askToGoOn(bool escOnly = false);
// The question after a label was added (text 398 with its number) with the
// buttons of buttonText, whose last one is Help: Help opens help on topic
// and asks again; without a help viewer that button is left out. Returns
// the button chosen (1 = first), -1 for Esc.
int askNextLabel(int label, int buttonText, int topic);

}  // namespace vlr
