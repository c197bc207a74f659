// The label list commands: the labels menu (document menu item 1: marking,
// go to, edit, delete) and the add-labels menu (item 3: a new label or a
// copy of one). Adding and deleting exist only for plain documents; a
// linked document's labels are the records of its data file.
#pragma once

namespace vlr {

// Help topic of the delete confirmation.
constexpr int kHelpDeleteLabels = 24;

// Menu 2, repeated until Esc.
void labelsMenu();
// Menu 10, repeated until Esc while the document has room.
void addLabels();
// Menu 9: the current label or all marked labels, after confirmation.
void deleteLabelsMenu();

// Stores currentLabel as a new last label, marked for printing, and shows
// it (unless show is false: a run that adds many labels shows the last).
// False (the store's own message shown, nothing added) when the store is
// full.
bool appendLabel(bool show = true);
// Room for one more label: fewer labels than the capacity and 150 blocks to
// spare in the store.
bool hasRoomForLabel();
// The same, saying so with message 64 when there is no room (the check
// before each pass through a menu that adds labels).
bool checkRoomForLabel();
// Message 9 for a command a linked document does not offer. Returns the
// answer; during a print run the print output's printerErrorPrompt(1) asks
// the same and also stops the run on a cancel.
int notForLinked();
// The delete confirmation with the count filled in; true when the second
// button (delete) is chosen.
bool confirmDelete(int count);

// Edits the current label and stores it when it changed (Alt-E, a click in
// the work area, print menu entry 5).
void editCurrentLabel();

}  // namespace vlr
