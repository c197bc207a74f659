// The one place where vlr's features are wired together: every hook through
// which a lower layer reaches a command of a higher one is set here.
#pragma once

namespace vlr {

// Sets every hook of the layers below (docs/architecture.md). Called once at
// start-up, before the first menu.
void wireProgram();

}  // namespace vlr
