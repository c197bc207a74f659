// Picking a printer command of the loaded printer definition by name, and
// the small pop-up pick list the editor screens share.
#pragma once
#include <string>
#include <vector>

namespace vlr {

// The list titled "Printer Commands": the chosen command's name (trailing
// blanks removed), or "" when there are none (message 72), on Esc, or when a
// heading entry was chosen.
std::string pickPrinterCommand();

// A pop-up list titled title at (top, left) with the entries (blank padded
// to the longest); at most maxRows rows show at a time, a scroll bar when
// there are more. Returns the chosen entry (1-based), 0 on Esc.
int pickFromPopup(const std::string& title, const std::vector<std::string>& entries, int top, int left,
                  int maxRows, int helpContext);

}  // namespace vlr
