// Printer command files (.CMD in the program directory or the user's own): a description and a
// command text in the syntax of the printer definitions, sent to the printer
// on demand. Dialog 800 lists them by description (menu bar Alt-U and the
// printer functions).
#pragma once
#include <string>
#include <vector>

#include "printing/print_settings.h"

namespace vlr {

// One entry of the list: the file and its description.
struct CommandFileEntry {
  std::string path;
  std::string description;  // 50 bytes as stored
};
// The .CMD files of dir whose header and body read; the others are left
// out. Sorted by description, then by name.
std::vector<CommandFileEntry> listCommandFiles(const std::string& dir);
// The same over the user's directory and the program directory
// (platform/program_files.h).
std::vector<CommandFileEntry> listCommandFiles();
// The list entry shown: the description (or the file name when it is
// blank) and the file name.
std::string commandFileListText(const CommandFileEntry& entry);

// Dialog 800: send, edit, new, help.
void commandFiles();
// The edit dialog of one command file, started with file's texts; name is
// the file's path ("" for a new file). Save asks the name in the program
// directory. True when a file was written.
bool editCommandFile(const CommandFile& file, const std::string& name);

// Sends a command text (encodeCommandText) and flashes the status line when
// it was sent.
void sendCommandText(const std::string& text);

}  // namespace vlr
