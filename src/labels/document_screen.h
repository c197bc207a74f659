// The document screen: while a label document is open the main work area
// shows it, either the current label in the label box (single-label view)
// or one line of every label (list view); the menu bar passes the browsing
// keys here.
#pragma once

namespace vlr {

struct DocumentScreenState {
  int currentLabel = 0;  // display position 1..labelCount; 0 with no labels
  int listLine = 1;      // list view: the label line shown for every label
  int listTop = -1;      // list view: label in the first row; negative = full redraw
  int boxTopLine = 1;    // single-label view: first label line shown
};
extern DocumentScreenState docScreen;
void resetDocumentScreen();

// Draws the work area for the open document in its view, and the status line.
void drawDocumentScreen();
// Clamps the current label and shows it in the current view.
void showCurrentLabel();
// A document-mode key from the menu bar (PgUp/PgDn, Up/Down, Home/End,
// Ctrl-PgUp/Ctrl-PgDn, Tab/Shift-Tab, Space, Alt-E, Alt-M, Alt-T, Alt-V).
void documentKey(int key);
// A click on the work area's scroll bar between its arrows: go to label n.
void jumpToLabel(int n);

}  // namespace vlr
