// The key viewer (vlrkeys): every key and mouse action as the programs
// receive them, with the code each one has. Esc three times ends it.
#pragma once

namespace vlr {

// Runs the viewer on the console; returns the program's exit status.
int runKeyViewer();

}  // namespace vlr
