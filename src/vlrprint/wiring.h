// The one place where vlrprint plugs its commands into the layers below
// (docs/architecture.md): vlr has its own in src/vlr/wiring.cpp.
#pragma once

namespace vlr {

// Sets the hooks vlrprint needs. Called once at start-up, before the first menu.
void wirePrinterProgram();

}  // namespace vlr
