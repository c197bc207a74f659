// The label editor on screen: the editing rules of edit_buffer run against
// the keyboard, the mouse and the label box.
#include "labels/label_editor.h"

#include <algorithm>
#include <ctime>

#include "labels/date_format.h"
#include "labels/label_document.h"
#include "labels/labels_texts.h"
#include "labels/printer_command_pick.h"
#include "platform/console.h"
#include "platform/text.h"
#include "platform/video.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

EditorState editor;

// Assigning a fresh EditorState also drops a pending keepOnEnd and any start cell set for the next
// run.
void resetEditorState() { editor = EditorState{}; }

// The callback is taken out of the state before it runs, so a second call, even one made from
// inside keep, finds nothing to do. The typed lines go into doc.currentLabel first because the
// callbacks read the text from there.
void keepEditInProgress() {
  if (!editor.keepOnEnd) return;
  std::function<void()> keep = std::move(editor.keepOnEnd);
  editor.keepOnEnd = nullptr;
  doc.currentLabel = editor.text.lines;
  keep();
}

namespace {

// Three rows, one for each help text that showPanel prints; the two constants and that loop have
// to change together.
constexpr int kPanelTop = 22, kPanelBottom = 24;


// Appends text to the pending input so the ordinary typing path types it. A
// caret there would start a control code: it goes in as "^" + (94 + 64).
void typeAhead(const std::string& text) {
  for (char ch : text) {
    if (ch == '^')
      screen.keyAhead += std::string("^") + static_cast<char>('^' + 64);
    else
      screen.keyAhead += ch;
  }
}


}  // namespace

namespace {

// Screen state of a single editLabel run, created anew each time. panelSaved holds the cells under
// the help panel and is filled by showPanel.
struct EditorScreen {
  std::vector<uint16_t> panelSaved;
  bool frameMarkShown = false;
};

void showPanel(EditorScreen& s) {
  // The cells are saved before anything is drawn; hidePanel has no other source for what the panel
  // covers.
  saveRect(s.panelSaved, kPanelTop, 1, kPanelBottom, kScreenCols);
  const int attr = colourOf(kColEditorInverse);
  mouseHide();
  fillRect(kPanelTop, 1, kPanelBottom, kScreenCols, attr);
  for (int i = 0; i < 3; ++i) {
    std::string text = getText(txt::kExtendedHelp1 + i);
    // Text wider than the screen is cut; a shorter one leaves the rest of its row in the fill
    // colour.
    text.resize(std::min<size_t>(text.size(), kScreenCols));
    printAt(kPanelTop + i, 1, text, attr);
  }
  mouseShow();
  editor.panelShown = true;
}

void hidePanel(EditorScreen& s) {
  // Without this test a call with no panel up would restore from cells that were never saved, or
  // saved by an earlier showing.
  if (!editor.panelShown) return;
  restoreRect(s.panelSaved, kPanelTop, 1, kPanelBottom, kScreenCols);
  editor.panelShown = false;
}

// "^P" in the top border while Ctrl-P waits for its key.
void showLiteralMark(EditorScreen& s, bool on) {
  if (on == s.frameMarkShown) return;
  const LabelBox& box = editor.box;
  const int col = box.right - 3;
  // In a very narrow box the mark would overwrite the left border or fall outside. With left 10
  // and right 13, col is 10 and nothing is drawn; frameMarkShown then stays false.
  if (col <= box.left) return;
  const int attr = labelBoxAttr();
  mouseHide();
  if (on) {
    printAt(box.top, col, "^P", attr);
  } else {
    // Taking the mark away means redrawing the two horizontal border cells it covered.
    const uint8_t h = frameChars(1).h;
    putCell(box.top, col, h, attr);
    putCell(box.top, col + 1, h, attr);
  }
  mouseShow();
  s.frameMarkShown = on;
}

void keepCursorVisible() {
  EditorState& e = editor;
  if (e.text.line < e.topLine) e.topLine = e.text.line;
  if (e.text.line > e.topLine + e.box.shownLines - 1) e.topLine = e.text.line - e.box.shownLines + 1;
  e.topLine = std::clamp(e.topLine, 1, std::max(1, e.text.lineCount - e.box.shownLines + 1));
}

void refreshBox() {
  EditorState& e = editor;
  // Scrolling comes first, since the drawing and the cursor row below both depend on topLine.
  keepCursorVisible();
  showLinesInBox(e.box, e.text.lines, e.topLine, labelBoxAttr());
  showBoxPosition(e.box, e.text.line, e.text.column, e.text.lineCount, labelBoxAttr());
  locate(e.box.top + 1 + e.text.line - e.topLine, e.box.left + e.text.column);
  showCursor(true);
}

// A left click in the box: the cell when it is editable; the arrows of the
// scroll bar act as Up and Down.
int clickInBox(int row, int col) {
  EditorState& e = editor;
  const LabelBox& box = e.box;
  // The scroll bar lies on the right border, so it has to be tested before the border check below
  // rejects that column.
  if (box.scrollBar && col == box.right) {
    if (row == box.top + 1) return key::kUp;
    if (row == box.bottom - 1) return key::kDown;
    return 0;
  }
  if (row <= box.top || row >= box.bottom || col <= box.left || col >= box.right) return 0;
  const int line = e.topLine + row - box.top - 1;
  const int column = col - box.left;
  if (isEditable(e.text, line, column)) {
    e.text.line = line;
    e.text.column = column;
  }
  return 0;
}

int helpContextOf(EditorMode mode) {
  if (editor.panelShown) return help::kExtendedMode;
  return mode == EditorMode::templateText ? help::kTemplateEditor : help::kLabelEditor;
}

}  // namespace

// Runs on a copy of doc.currentLabel in editor.text and writes the lines back at the end in each
// mode. Esc ends the run but does not discard the text; callers decide from the returned flag what
// to keep.
bool editLabel(EditorMode mode) {
  EditorState& e = editor;
  const bool templ = mode == EditorMode::templateText;
  const bool readOnly = mode == EditorMode::viewOnly || mode == EditorMode::positioning;
  const int lc = lineCount(), lw = lineWidth();
  fitLines(doc.currentLabel, lc, lw);
  e.mode = mode;
  e.text = makeEditBuffer(doc.currentLabel, templ ? std::vector<std::string>() : doc.labelTemplate, lc, lw);
  // Blank fixed lines stand in for a missing template, so that the cells of such a label count as
  // free.
  if (!templ && e.text.fixed.empty()) e.text.fixed.assign(static_cast<size_t>(lc), std::string(lw, ' '));
  e.text.readOnly = readOnly;
  e.text.lineEditAllowed = doc.layout.templateInUse == 0;
  e.text.tabWidth = std::max<int>(0, config.tabWidth);
  e.text.line = e.startLine > 0 ? e.startLine : 1;
  e.text.column = e.startColumn > 0 ? e.startColumn : 1;
  placeOnEditableCell(e.text);
  e.topLine = 1;
  e.panelShown = false;
  e.box = labelBoxGeometry(lc, lw);
  const HelpContextScope scope(helpContextOf(mode));

  EditorScreen s;
  drawLabelBoxFor(e.box, labelBoxAttr());
  refreshBox();
  for (;;) {
    // The insert state lives in screen, outside the buffer, so it is copied in again before each
    // key.
    e.text.insertMode = screen.insertState;
    screen.helpContext = helpContextOf(mode);
    const InputEvent input = waitForKeyOrClick();
    int k = input.key;
    if (k == 0) {
      k = clickInBox(input.row, input.col);
      if (k == 0) {
        refreshBox();
        continue;
      }
    }
    // This test precedes those for Esc, Enter and the function keys, so after Ctrl-P such a key
    // reaches the buffer and does not end the run or open a popup.
    if (e.text.literalNext) {
      applyEditKey(e.text, k);
      showLiteralMark(s, false);
      refreshBox();
      continue;
    }
    if (k == key::kEsc) {
      // With the panel up, the first Esc just closes it and leaves extended mode; the next one
      // ends the run.
      if (e.panelShown) {
        hidePanel(s);
        e.text.extendedMode = false;
        continue;
      }
      e.lastKey = k;
      break;
    }
    // In the editable modes Enter falls through to applyEditKey as an ordinary editing key.
    if (k == key::kEnter && readOnly) {
      e.lastKey = k;
      break;
    }
    if (k == key::kIns) {
      if (!readOnly) setInsertCursor(true);
    } else if (k == key::kF1) {
      if (!readOnly) {
        e.text.extendedMode = !e.text.extendedMode;
        if (e.text.extendedMode)
          showPanel(s);
        else
          hidePanel(s);
      }
    } else if (k == key::kF2) {
      if (templ) {
        static const std::vector<std::string> kFunctions = {"@DATE", "@SEQ", "@TIME"};
        const int chosen = pickFromPopup("Functions", kFunctions, e.box.top + 1, e.box.left + 2, 3,
                                         help::kTemplateEditor);
        // The popup counts from 1, so choice 2 types "@SEQ"; zero or less types nothing.
        if (chosen > 0) typeAhead(kFunctions[static_cast<size_t>(chosen - 1)]);
      }
    } else if (k == key::kF3) {
      if (mode == EditorMode::label) {
        const std::string name = pickPrinterCommand();
        if (!name.empty()) typeAhead("[" + name + "]");
      }
    } else if (k == key::altLetter('D')) {
      // A template receives the placeholder itself, a label the date as text at this moment. Alt-T
      // below does the same with the time.
      if (!readOnly) typeAhead(templ ? std::string("@DATE") : formattedDate());
    } else if (k == key::altLetter('T')) {
      if (!readOnly) typeAhead(templ ? std::string("@TIME") : timeText(localNow()));
    } else if (k == key::altLetter('S')) {
      if (templ) typeAhead("@SEQ");
    } else {
      applyEditKey(e.text, k);
      if (e.text.literalNext) showLiteralMark(s, true);
    }
    refreshBox();
  }
  hidePanel(s);
  showCursor(false);

  doc.currentLabel = e.text.lines;
  if (templ) {
    doc.layout.templateInUse = templateInUseOf(e.text.lines);
    doc.layout.sequencePosition = sequencePositionOf(e.text.lines);
  } else if (mode == EditorMode::label && linesEqualTemplate(e.text)) {
    // Typing something and removing it again thus does not count as a change, and typeNewLabel
    // stores no label for it.
    e.text.changed = false;
  }
  e.resultLine = e.text.line;
  e.resultColumn = e.text.column;
  e.startLine = 0;
  e.startColumn = 0;
  return e.text.changed;
}

// Lends currentLabel to the editor: the label text is saved, replaced by the template for the run
// and put back afterwards. templateMode is set only for that time.
bool editTemplate() {
  const std::vector<std::string> saved = doc.currentLabel;
  doc.currentLabel = doc.labelTemplate;
  doc.templateMode = true;
  const bool changed = editLabel(EditorMode::templateText);
  if (changed) {
    doc.labelTemplate = doc.currentLabel;
    doc.modified = true;
  }
  doc.templateMode = false;
  doc.currentLabel = saved;
  return changed;
}

bool pickLabelPosition(int& line, int& column) {
  editor.startLine = std::max(0, line);
  editor.startColumn = std::max(0, column);
  editLabel(EditorMode::positioning);
  line = editor.resultLine;
  column = editor.resultColumn;
  // The cursor has a position even when no cell is free, so the result is checked before it is
  // reported as a choice.
  return isEditable(editor.text, line, column);
}

}  // namespace vlr
