// vlrprint's printing: the test print, the definition listing and the
// printer keys. Each is one print action on the configured port, sent line
// by line through the shared character-by-character printer write.
#pragma once
#include <string>
#include <vector>

namespace vlr {

struct PrintActionState {
  // Set when the user cancels after a printer error: the rest of the action
  // is not sent. Cleared at the start of every action.
  bool aborted = false;
};
extern PrintActionState printAction;
void resetPrintAction();

// One print action: each line, followed by CR LF when endLines is set, to
// the configured port. A printer that does not take a whole line asks
// message 10 (Retry sends the part not yet printed, Cancel ends the action).
// Returns false when the action was cancelled.
bool printLines(const std::vector<std::string>& lines, bool endLines);

// Alt-P and Alt-F: a form feed without a line end; Alt-L: an empty line.
// Returns true when the key was one of them and its bytes were sent.
bool printerKey(int key);

}  // namespace vlr
