// The printer definition being edited in vlrprint and the editing rules on
// it, apart from the screen: the command list with its cursor and scroll
// position, inserting and deleting, the modified flag, the test print line,
// the definition listing and the rules for the name a definition is saved
// under.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "printerdef/printer_definition.h"

namespace vlr {

constexpr int kEditorListRows = 11;    // command rows 7..17 of the editor screen
constexpr int kEditorPageStep = 10;    // PgUp / PgDn
constexpr int kListingWidth = 79;      // a listing line is folded beyond this
constexpr int kListingIndent = 28;     // blanks in front of a continued line
constexpr size_t kSavePathLimit = 64;

struct PrinterEditorState {
  PrinterDefinition definition;  // commands 1..count are definition.commands[0..count - 1]
  std::string fileName;          // "" until the definition was opened or saved
  // The title line: "" outside the editor, blank for a new definition
  // (shown as UNTITLED), the file name for an opened or saved one.
  std::string displayName;
  bool modified = false;
  int cursor = 1;  // 1..count + 1; count + 1 is the empty row behind the last command
  int top = 1;     // the command shown in the first list row
};

extern PrinterEditorState printerEditor;
void resetPrinterEditor();

int commandCount(const PrinterEditorState& e);
// The command at index 1..count, or a blank one (the append position).
PrinterCommand commandAt(const PrinterEditorState& e, int index);

// A new, empty definition (no file name, no commands).
void startNewDefinition(PrinterEditorState& e);
// Entering the editor: cursor on the first row, nothing modified yet.
void enterEditorState(PrinterEditorState& e);

// Scrolls so that the cursor is on a visible row: on the first row when it
// went above the list, on the last when it went below.
void scrollToCursor(PrinterEditorState& e);
// Up, Down, Home, End, PgUp and PgDn move the cursor within 1..count + 1.
// Returns false for any other key.
bool moveEditorCursor(PrinterEditorState& e, int key);
// A click on list row 1..11: the cursor goes to that row's command (or to
// the append position). Returns false when the row shows nothing.
bool selectListRow(PrinterEditorState& e, int listRow);

// Inserts a command at the cursor: the commands from the cursor on move one
// down and the cursor stays with the command it was on (or on the append
// position). False, with nothing changed, when the table is full.
bool insertCommandAtCursor(PrinterEditorState& e, const PrinterCommand& command);
bool commandTableFull(const PrinterEditorState& e);
// Deletes the command at the cursor (false on the append position); the
// cursor moves to the new last command when it is past the end.
bool deleteCommandAtCursor(PrinterEditorState& e);
// Stores an edited command (index 1..count) and sets the modified flag when
// the name or the text changed.
void storeCommand(PrinterEditorState& e, int index, const PrinterCommand& command);
// Stores the description and comments; a field that changed (trailing
// blanks aside) sets the modified flag.
void storeHeader(PrinterEditorState& e, const std::string& printerName, const std::string& comment1,
                 const std::string& comment2);

// The command's bytes, its name padded to 26 and "This is a test" (the
// caller adds the line end).
std::string testPrintLine(const PrinterCommand& command);

// The printed listing of a definition, one string per printed line: the
// description and comment lines as stored, 78 "=", then each command as its
// padded name, "-" and its bytes in decimal, folded at the last blank within
// 79 columns and continued after 28 blanks.
std::vector<std::string> definitionListing(const PrinterDefinition& def);
std::vector<std::string> foldListingLine(const std::string& line);

// The name typed into the save dialog as a Linux path: a "\" typed out of
// habit is a "/".
std::string savePathTyped(std::string_view typed);
// A name the save dialog accepts (after savePathTyped): 1 to 64 characters,
// no control characters, blanks or " [ ] * ? | < > + = ; , : (there are no
// drives), no component starting with "." or holding two, no "//" and no
// final "/".
bool isValidSavePath(std::string_view path);
// ".PRD" added when the file name part has no ".".
std::string withPrinterExtension(const std::string& path);

}  // namespace vlr
