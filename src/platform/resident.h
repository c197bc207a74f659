// Terminate-and-stay-resident on a terminal. A DOS program stayed in memory
// and popped up on its hot key; here the running tmux server holds the hot
// key: installing binds it to a pop-up (display-popup) that runs the
// program over whatever runs in the current pane, and removing unbinds it.
// Every tmux command is run directly with its arguments (no shell).
//
// What was bound is recorded in a user option of the tmux server, so that
// removing can tell whether another program has bound the key since.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

enum ResidentResult : int {
  kResidentDone = 0,
  kResidentNoSession = 1,  // not inside a tmux session (TMUX unset)
  kResidentAlready = 2,    // install: the key pops this program up already
  kResidentKeyInUse = 3,   // install: the key is bound to something else
  kResidentChanged = 4,    // remove: the binding is no longer the one installed
  kResidentFailed = 5,     // tmux could not be run or refused the command
};

// The hot key of the manual viewer, in tmux's key notation (Ctrl-Alt-M).
constexpr const char* kManualHotKey = "C-M-m";

bool insideTmux();

// Binds key (tmux notation) in the tmux server of this session to a pop-up
// of width x height cells without a border, running command (argv) and
// closing when it ends.
int installPopupKey(std::string_view key, const std::vector<std::string>& command, int width,
                    int height);
// Unbinds key when it is still bound as installPopupKey left it.
int removePopupKey(std::string_view key);

// The path of the running program file.
std::string ownProgramPath();
// The file for small state a program keeps between runs:
// $XDG_STATE_HOME/program/name, else ~/.local/state/program/name. The
// directory is created (for the user only) when missing; "" when there is
// no home directory. In the program's form, as the file calls take it.
std::string userStateFile(std::string_view program, std::string_view name);

// Runs a program found on PATH with argv (no shell), its standard input
// from /dev/null and its error output discarded; output receives what it
// wrote to standard output. Returns its exit status, or -1 when it could
// not be started.
int runCapture(const std::vector<std::string>& argv, std::string& output);

}  // namespace vlr
