// Setup: the setup menu with its screens (colours, printer, keyboard
// macros, options), and deleting a file from the main menu.
#pragma once

namespace vlr {

// Menu 15 until it is left; then VLR.CNF is written (with its retry) and
// the screen is drawn again.
void setupMenu();
// Menu 18: the colour editor, the monochrome set, the colour set.
void screenColoursMenu();
// The .PRD files of the program directory and the printer port; the chosen
// definition is loaded at once. Stored in VLR.CNF only when setup is left.
void selectPrinter();
// The ten keyboard macros, 30 characters each.
void editMacros();
// Display speed, the option word, tab width, sound, mouse, date format.
void editOptions();
// Main menu item 3: the picker over "*.*", then a question; only the file
// chosen is deleted.
void deleteFile();

// The main screen and, while a document is open, the document, drawn again
// (after the colours changed).
void redrawScreens();

}  // namespace vlr
