// Pieces the dialogs of the data tools share: headings drawn between the
// fields, the range shown beside a number field, and a dialog run that
// opens help on its Help button and goes on.
#pragma once
#include "screen/dialog.h"

namespace vlr {

// Adds the headings of text `text` as inactive fields: items separated by
// "|", each "caption,row offset,column offset" from the window's corner.
void addDialogHeadings(Dialog& dialog, int text);
// Makes field k a number field with value limited to 1..maxValue, and shows
// the range "(1-maxValue)" behind its closing bracket.
void setRangeField(Dialog& dialog, int k, int value, int maxValue);
// Opens the dialog and runs it; the Help button opens help on topic and the
// dialog goes on (without a help viewer the button is not shown). Returns what runDialog returned (the dialog stays open;
// -1 also when it could not be opened).
int runToolDialog(Dialog& dialog, int helpButton, int topic);
// A message box at row 8 with the lines of body and an OK button.
void tellUser(const std::string& body);

}  // namespace vlr
