// The vlr program: start-up, the main menu, the document loop and the exit.
#pragma once
#include <string>

namespace vlr {

// The command tail as the program reads it: arguments joined by blanks,
// leading blanks and tabs removed, upper-cased.
std::string commandTail(int argc, char** argv);

struct CommandLine {
  bool monochrome = false;  // "/B" anywhere in the tail
  std::string document;     // the file to open ("" none); ".LAB" added without "."
};
CommandLine parseCommandTail(const std::string& tail);

struct ShellState {
  int mainSelection = 2;     // main menu item highlighted
  int newSelection = 1;      // New sub-menu
  int documentSelection = 1; // document menu
};
extern ShellState shell;
void resetShell();

// Save the open document: the name dialog prefilled with its name, then the
// write, with a retry on failure. Save and Save As both show the dialog.
bool saveDocument();

int runVlr(int argc, char** argv);

}  // namespace vlr
