// vlrprint's dialogs: the command dialog, the header dialog and the save
// dialog, each built from its overlay template.
#pragma once
#include <string>

#include "printerdef/printer_definition.h"
#include "screen/dialog.h"

namespace vlr {

// buildDialog for vlrprint's templates, whose last field is the Help
// button: without a help viewer to open it is left out.
void buildPrinterDialog(Dialog& d, int templateText, int fieldCount);

// The command dialog on a copy of a command: true on OK with the values
// typed (trailing blanks removed), false on Cancel or Esc.
bool commandDialog(PrinterCommand& command);
// The header dialog on the description and comments: true on OK.
bool headerDialog(std::string& printerName, std::string& comment1, std::string& comment2);

// The save dialog, preset with proposal. True with the name accepted (as
// typed, "\" read as "/", ".PRD" added when it has no extension); false
// when the save was cancelled. Invalid names give message 52; an existing
// file is replaced only after the question.
bool askSaveName(const std::string& proposal, std::string& chosen);

// Where a name from the picker is on disk: a bare name is looked for in the
// user's directory, then the program directory (platform/program_files.h);
// another relative name is in the program directory.
std::string printerFilePath(const std::string& name);
// Where a name from the save dialog is written: a bare name goes where the
// user's files go (the program directory, or the user's own when that
// cannot be written).
std::string printerSavePath(const std::string& name);

}  // namespace vlr
