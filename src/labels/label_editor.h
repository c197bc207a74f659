// The label editor: the full-screen editor in which the user types a label
// (the document's currentLabel) or, in template mode, the template. In a
// label only the template's blank cells can be typed; fixed template text is
// skipped by the cursor and never changed.
//
// The editing rules are free functions over an EditBuffer, so they can be
// tried without a screen; editLabel runs them against the keyboard, the mouse
// and the label box on screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vlr {

enum class EditorMode {
  label,         // currentLabel; the template's blank cells are editable
  templateText,  // currentLabel holds the template being edited; every cell is free
  viewOnly,      // typing is ignored; Enter or Esc end
  positioning,   // the cursor's cell is the result (field placement, report columns)
};

// Help topics of the editor screens.
namespace help {
constexpr int kLabelEditor = 20;
constexpr int kTemplateEditor = 21;
constexpr int kTypefaceMarks = 22;
constexpr int kPrinterCommands = 23;
constexpr int kExtendedMode = 25;
}  // namespace help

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

// ---- The label box on screen ----

// The work area holds the box: rows 2..18, columns 1..79 (column 80 is the
// work area's scroll bar). The box is centred there; the document status
// line is row 19.
constexpr int kWorkTop = 2, kWorkBottom = 18, kWorkLeft = 1, kWorkRight = 79;
constexpr int kLabelStatusRow = 19;
constexpr int kBoxMaxLines = 15;

struct LabelBox {
  int top = 0, left = 0, bottom = 0, right = 0;  // frame edges
  int shownLines = 0;
  bool scrollBar = false;     // lineCount > 15: in the right border
  bool showPosition = false;  // lineWidth > 15: "Line:   Pos:  " in the bottom border
};
LabelBox labelBoxGeometry(int lineCount, int lineWidth);

// Draws the frame and blank interior of the box for the open document.
void drawLabelBox();
// Shows the document's currentLabel in the box from label line topLine.
void showLabelInBox(int topLine);
// Both with explicit lines and layout (used by the editor and the views).
void drawLabelBoxFor(const LabelBox& box, int attr);
void showLinesInBox(const LabelBox& box, const std::vector<std::string>& lines, int topLine, int attr);
// The position fields in the bottom border and the scroll-bar thumb.
void showBoxPosition(const LabelBox& box, int line, int column, int lineCount, int attr);
// The document status line on row 19: " √" when currentLabel is marked, the
// marked count, " Label# n / count" and the free bytes of the label store.
void drawLabelStatusLine(int currentLabel);
std::string labelStatusText(int currentLabel);

// ---- The editor ----

// Program-wide editor state. The insert mode is screen.insertState and the
// pending input is screen.keyAhead (screen_services.h).
struct EditorState {
  EditBuffer text;
  EditorMode mode = EditorMode::label;
  int topLine = 1;
  bool panelShown = false;  // the extended-mode help panel
  LabelBox box;
  // The start cell of the next run (0 = line 1, column 1) and, after a run,
  // the cursor's cell (the result of positioning mode).
  int startLine = 0;
  int startColumn = 0;
  int resultLine = 1;
  int resultColumn = 1;
};
extern EditorState editor;
void resetEditorState();

// One editing run over doc.currentLabel. Returns the changed flag (label
// mode: cleared when every line equals the template). Template mode also
// recomputes templateInUse and sequencePosition from the edited text; the
// caller stores it as the template. The cursor's last cell is left in
// editor.resultLine / resultColumn.
bool editLabel(EditorMode mode);
// Template mode on the document's template: the edited text becomes the
// template (and the document modified) when it changed; currentLabel is kept.
bool editTemplate();
// Positioning mode from (line, column): returns the chosen cell in line,
// column; false when the label has no editable cell.
bool pickLabelPosition(int& line, int& column);

}  // namespace vlr
