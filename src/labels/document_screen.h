// The document screen: while a label document is open the main work area
// shows it, either the current label in the label box (single-label view)
// or one line of every label (list view); the menu bar passes the browsing
// keys here.
//
// The work area is rows 2..18, columns 1..79 (column 80 is its scroll bar).
// The list view uses all 17 rows, one label per row: the mark in column 1,
// the label number in columns 2..6 and the chosen line of the label from
// column 8 (a line wider than 72 is cut). The status line is row 19.
#pragma once
#include <string>

#include "screen/windows.h"

namespace vlr {

constexpr int kListRows = 17;
constexpr int kListFirstRow = 2;
constexpr int kListPage = kListRows - 1;  // PgDn / PgUp in the list view
constexpr int kListTextCol = 8;           // the label's line starts here

// Help topic while a number is asked for the go-to command.
constexpr int kHelpGoToLabel = 250;

struct DocumentScreenState {
  int currentLabel = 0;  // display position 1..labelCount; 0 with no labels
  int listLine = 1;      // list view: the label line shown for every label
  int listTop = -1;      // list view: label in the first row; negative = full redraw
  int boxTopLine = 1;    // single-label view: first label line shown
  int highlighted = 0;   // list view: label under the highlight bar; 0 = list not drawn
  int viewsShown = 0;    // times a view was brought up to date (watched by tests)
};
extern DocumentScreenState docScreen;
void resetDocumentScreen();

// The main work area, window slot 0: row 2, column 1, 79 x 16, with the
// vertical scroll bar in column 80.
WindowRecord workAreaRecord();
// Draws the main screen: header row, work area (with the document's name as
// its title while a document is open) and the empty status line.
void drawMainScreen();
// The work area's title: the document's file name, or "UNTITLED".
std::string documentTitle();

// Draws the work area for the open document in its view, and the status line.
void drawDocumentScreen();
// Clamps the current label and shows it in the current view.
void showCurrentLabel();
// The marks changed: the list rows (list view) or the status line.
void showMarks();
// A document-mode key from the menu bar (PgUp/PgDn, Up/Down, Home/End,
// Ctrl-PgUp/Ctrl-PgDn, Tab/Shift-Tab, Space, Alt-E, Alt-M, Alt-T, Alt-V).
void documentKey(int key);
// A click on the work area's scroll bar between its arrows: go to label n.
void jumpToLabel(int n);

// The browsing commands.
void nextLabel();
void previousLabel();
void nextMarkedLabel();
void previousMarkedLabel();
void goToLabel();
void toggleListView();

// The text of one list row for label n (79 columns).
std::string listRowText(int n);

}  // namespace vlr
