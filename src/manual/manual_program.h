// vlrdoc, the manual viewer: shows, searches and prints the manual stored
// in its own program file, and stays resident as a pop-up on Ctrl-Alt-M
// inside tmux (platform/resident.h). Started by the hot key it runs with
// the internal argument --resident.
#pragma once
#include <string>

#include "manual/manual_print.h"
#include "manual/manual_viewer.h"
#include "manual/page_store.h"

namespace vlr {

constexpr const char* kResidentArgument = "--resident";

// Screens use fixed attributes.
constexpr int kDocTextAttr = 0x07;
constexpr int kDocBarAttr = 0x70;    // bars and menus
constexpr int kDocTitleAttr = 0x74;
constexpr int kDocFieldAttr = 0x7F;  // input fields

struct ManualProgram {
  PageStore store;
  PageBuffer buffer;
  ViewerState view;
  PrintSettings print;
  bool resident = false;       // running as the pop-up
  bool installed = false;      // install succeeded: the program ends and says so
  std::string statePath;       // the resident state file
};
extern ManualProgram manual;
void resetManualProgram();

// The whole program; returns its exit status.
int runVlrdoc(int argc, char** argv);
// --help of vlrdoc (UTF-8); --help and --version need no manual.
std::string vlrdocHelpText();

// The screens, for the program and its tests (the store must be open).
void drawBackground();
void drawViewer();
// The viewer until Esc (false) or, when resident, F10 (true).
bool runViewer();
// The "Print Manual" dialog and the print run; back at the menu after.
void printManual();
// Prints pages first..last of the open store with the settings given.
// False when stopped by Esc (at a line or at the write-error prompt).
bool printPages(const PrintSettings& settings);

}  // namespace vlr
