// Typeface marks: printer commands anchored to a line and column of the label
// layout, sent in front of the character there when labels are printed. They
// are edited on the "Edit Typeface" screen, one label line at a time: the
// line is shown with every mark written in front of its character as a zero
// byte (an invisible marker) followed by "[" + command name + "]".
#pragma once
#include <string>
#include <vector>

#include "labels/label_document.h"

namespace vlr {

// One cursor position of the composed line: a label character or a mark.
struct ComposedItem {
  int column = 1;  // text column: 1 + the label characters before it
  int mark = 0;    // index into the marks (1-based) for a mark, 0 for a character
  int offset = 0;  // where the item starts in the composed text (0-based)
  int length = 1;  // its length there: 1, or 2 + the name's length for a mark
};

struct ComposedLine {
  std::string text;  // what the screen shows
  std::vector<ComposedItem> items;
};

// Line `line` of the label text with its marks (they are kept ordered by line,
// then column; marks sharing a position show in list order).
ComposedLine composeLine(const std::string& labelLine, const std::vector<TypefaceMark>& marks, int line);

// Where a new mark goes in the list (0-based): at the place of the mark under
// the cursor (markUnderCursor, 1-based, 0 = none), else right behind the last
// mark at or before (line, textColumn).
int markInsertionIndex(const std::vector<TypefaceMark>& marks, int line, int textColumn, int markUnderCursor);
// Adds a mark; false (nothing changed) when 128 marks exist already.
bool addTypefaceMark(std::vector<TypefaceMark>& marks, const std::string& commandName, int line, int textColumn,
                     int markUnderCursor);
// Removes mark k (1-based); the others keep their order.
bool removeTypefaceMark(std::vector<TypefaceMark>& marks, int k);
// A mark's command name without its trailing blanks.
std::string markName(const TypefaceMark& mark);

// The "Edit Typeface" windows (this screen and the one-line editor of
// command texts) span the screen's width; their bottom border starts with
// " Ins ── Del ", and a click on either word acts as that key.
constexpr int kTypefaceWindowLeft = 1;
constexpr int kTypefaceWindowWidth = 79;  // frame columns 1 and 80
std::string insDelRuler();
// The key a click at column col of the bottom border means: Ins, Del or 0.
int insDelClick(int col);

// The "Edit Typeface" screen over label currentLabel (the template when the
// document has no labels). Returns on Esc or Enter.
void editTypefaces(int currentLabel);

}  // namespace vlr
