// The label editor: the full-screen editor in which the user types a label
// (the document's currentLabel) or, in template mode, the template. In a
// label only the template's blank cells can be typed; fixed template text is
// skipped by the cursor and never changed.
//
// The editing rules are free functions over an EditBuffer (edit_buffer.h);
// editLabel runs them against the keyboard, the mouse and the label box
// (label_box.h).
#pragma once
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "labels/edit_buffer.h"
#include "labels/label_box.h"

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
  int lastKey = 0;  // the key that ended the last run (Enter or Esc)
  // Set by the caller of a label-mode run for as long as it lasts: keeps the
  // text typed so far (in doc.currentLabel) as the run's end would, when the
  // program must end in the middle of it (a recovered copy).
  std::function<void()> keepOnEnd;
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
// The text of a label being edited right now goes into the document as the
// end of the editing run would put it (nothing when no run keeps it).
void keepEditInProgress();

// Positioning mode from (line, column): returns the chosen cell in line,
// column; false when the label has no editable cell.
bool pickLabelPosition(int& line, int& column);

}  // namespace vlr
