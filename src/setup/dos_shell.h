// The temporary exit to the command prompt (Alt-D from any menu).
#pragma once

namespace vlr {

// Asks first; then runs the command processor with the screen put away and
// puts the screen back when the user leaves it with its own exit command.
void dosShell();

}  // namespace vlr
