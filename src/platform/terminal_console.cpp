// Placeholder until the terminal console lands: the program can only run headless.
#include "platform/console.h"

namespace vlr {

std::unique_ptr<Console> makeTerminalConsole(std::string& error) {
  error = "vlr: the terminal console is not available in this build";
  return nullptr;
}

}  // namespace vlr
