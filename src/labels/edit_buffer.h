// The editing rules of the label editor, as free functions over an
// EditBuffer, so that they can be tried without a screen. In a label only
// the template's blank cells can be typed; fixed template text is skipped by
// the cursor and never changed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vlr {

// The text being edited and the lines that decide which cells can be typed.
struct EditBuffer {
  std::vector<std::string> lines;  // line i is lines[i - 1], exactly lineWidth bytes
  std::vector<std::string> fixed;  // template lines: a blank cell is editable
  int lineCount = 0;
  int lineWidth = 0;
  int line = 1;  // cursor, 1-based
  int column = 1;
  bool changed = false;
  bool readOnly = false;         // view-only and positioning modes
  bool lineEditAllowed = false;  // Alt-I, Alt-R and Ctrl-Y work (templateInUse is 0)
  bool insertMode = false;       // mirror of the program-wide insert state
  bool extendedMode = false;     // typed characters above 32 get 128 added
  bool literalNext = false;      // Ctrl-P: the next key is stored as it is
  int tabWidth = 3;
};

// Builds a buffer over the given lines (padded or cut to lineWidth). An empty
// fixed list means every cell is free (template mode).
EditBuffer makeEditBuffer(const std::vector<std::string>& lines, const std::vector<std::string>& fixed,
                          int lineCount, int lineWidth);

bool isEditable(const EditBuffer& b, int line, int column);
// The next editable cell after (line, column) in reading order; false (and
// line, column unchanged) when there is none.
bool findNextEditable(const EditBuffer& b, int& line, int& column);
bool findPreviousEditable(const EditBuffer& b, int& line, int& column);
// First column at or after column whose template character is not blank
// (lineWidth + 1 when none).
int fieldEnd(const EditBuffer& b, int line, int column);
// First editable column after the last fixed character left of column.
int fieldStart(const EditBuffer& b, int line, int column);
// Moves the cursor to the nearest editable cell: itself, else the next one,
// else the previous one; stays when the label has none.
void placeOnEditableCell(EditBuffer& b);

// One key of the editing table (everything but the keys that need the screen:
// Esc, F1, F2, F3, Alt-D, Alt-T, Alt-S, Ins, mouse). Returns false when the
// key is not one of them; a key that cannot act returns true and changes
// nothing.
bool applyEditKey(EditBuffer& b, int key);
// Types one character through the ordinary path (extended mode, insert or
// overwrite, then to the next editable cell).
void typeCharacter(EditBuffer& b, int code);
void centreField(EditBuffer& b);

// Label mode: true when every line equals the corresponding template line.
bool linesEqualTemplate(const EditBuffer& b);
// The layout fields recomputed when the template editor is left.
int16_t templateInUseOf(const std::vector<std::string>& lines);
int16_t sequencePositionOf(const std::vector<std::string>& lines);

}  // namespace vlr
