// Label stock formats (.LBF files): the library of formats in the program
// directory (main menu item 5), saving a layout as a format, and the state
// of the format or layout being edited.
//
// File image (integers 16-bit little-endian): the 61-byte layout record
// (description 40, mark 26, lineCount, lineWidth, printLines, gapLines,
// markCount, templateInUse, sequencePosition, labelsAcross, acrossGap,
// leftMargin), markCount typeface marks of 30 bytes, then lineCount template
// lines of exactly lineWidth bytes. It is read by loadLayoutFile
// (labels/label_file.h) and written from layoutImage.
#pragma once
#include <functional>
#include <string>

namespace vlr {

struct FormatState {
  // Set when the description, the line width or count, or the template was
  // changed during the current format or layout editing; cleared by a save.
  bool formatModified = false;
  // While a format of the library is edited: editingLibrary is set and name
  // is the format's full path ("" for a new format not saved yet).
  bool editingLibrary = false;
  std::string name;
};
extern FormatState formats;
void resetFormats();

// Where the layers above plug into the layout menu (wired by the program at
// start-up, vlr/wiring.cpp). Unset, the entry says that it is not available
// yet.
struct FormatHooks {
  std::function<void()> printerSetup;  // layout menu: the printer setup
};
extern FormatHooks formatHooks;

// Writes the document's layout, marks and template to path as a .LBF file.
// The file is written under a temporary name beside the target and renamed
// over it only when complete. Returns 0 or the run-time error number.
int writeFormatFile(const std::string& path);

// Asks the name of the format (the name dialog in the program directory,
// preset with name, ".LBF" added to a name without an extension) and writes
// it; formatModified is cleared. A write error is shown with a retry that
// goes back to the name dialog. Replacing an existing file, the format's
// own too, is asked first. Returns the full path written, "" when nothing
// was written.
std::string saveFormat(const std::string& name);

// A question of the format commands in a message box: Yes, No and, when a
// help viewer is there, Help, which opens helpTopic and asks again. Returns
// 1 yes, 2 no, -1 Esc.
int askFormatQuestion(const std::string& message, int helpTopic);

// Main menu item 5: new, edit and delete formats (menu 19).
void formatLibrary();

// F9 and Alt-S in the layout menu: saves the library format being edited,
// or the open document's layout as a format.
void saveLayoutFormat();
// The save menu's third item: the open document's layout as a format.
void saveDocumentFormat();

}  // namespace vlr
