// Starting other programs (the printer commands, the command processor).
#pragma once
#include <sys/types.h>

#include <string>

namespace vlr {

// The standard streams of a child (a descriptor to put there, or -1 to keep
// this program's own), and whether it leads a process group of its own, so
// that it can be stopped with everything it started.
struct ChildSetup {
  int in = -1, out = -1, err = -1;
  bool ownProcessGroup = false;
};

// Starts path with argv as a program started from a shell would be: every
// signal at its default handling and none blocked, whatever this program
// ignores or blocks for itself (a file-size limit, the pause of a subshell).
// Returns 0 with the child's pid, or the errno value of the failed start
// (a program that cannot be run is reported here, not by the child).
int spawnChild(pid_t& pid, const char* path, const char* const argv[], ChildSetup setup = {});

// The program file a command name means, as a shell finds it: a name with a
// "/" is taken as it is; any other is looked for in the directories of
// PATH (the system's default path, /bin:/usr/bin, when PATH is not set).
// "" when no directory holds an executable file of that name.
std::string findOnPath(const std::string& name);

}  // namespace vlr
