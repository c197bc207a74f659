// The command line's commands run with no screen (vlr --print, --export,
// --import): the document is opened, changed for the run and printed,
// exported or imported into through the same code the menus use. The
// console is never opened; every message box the code shows is written to
// standard error instead ("vlr: " and the message), and answered as Esc
// answers it. The exit status is 0, or 1 once a message was shown or the
// work did not end as it should.
#pragma once
#include <string>
#include <vector>

#include "vlr/command_line.h"

namespace vlr {

// The whole command line that uses options: --help and --version answered,
// bad arguments refused (the problem and the usage lines on standard error,
// status 2), a command run. args are argv[1..].
int runCommandLine(const std::vector<std::string>& args);

// One parsed command, with the overlay loaded. Returns the exit status.
int runBatchCommand(const CommandRequest& request);

// --help of vlr (UTF-8).
std::string vlrHelpText();

}  // namespace vlr
