// vlrprint's screens: the main frame with its opening texts, the title
// line, and the editor screen with its menu, over the definition in
// printerEditor.
#pragma once

namespace vlr {

struct PrinterScreenState {
  int editorWindow = 0;  // the editor box while the editor is open
};
extern PrinterScreenState printerScreen;
void resetPrinterScreen();

// The frame over rows 1..23, the help hint, the panel of boxes on rows
// 19..21 and the opening texts.
void drawMainFrame();
// Row 1: "╡ name ╞" and "═" up to 56 characters from column 3.
void drawTitleLine();

// Runs menu m and returns the item chosen, or 0 when the menu is left (Esc,
// F10 or its last item). After Esc the highlight stays where it was.
int chooseFromMenu(int m, int& selection, int helpContext);

// Runs the editor on printerEditor until it is left.
void runEditor();
// The editor's keys and clicks while its menu waits (menuBarHooks.screenInput).
bool editorScreenInput(int menu, int key, int row, int col);
// F9 / Alt-S: saves the definition when the editor is open.
void saveFromMenu(int menu);
// Saves through the save dialog and the writer; true when it was written.
bool saveDefinition();

}  // namespace vlr
