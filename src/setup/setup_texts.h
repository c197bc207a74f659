// Overlay texts of setup: the temporary exit to the shell.
// Menus are named by their menu number m (texts 8m + 1 .. 8m + 8), help
// topics (kHelp...) by their topic number, messages (vlr::msg) by their
// showMessage code; a test checks that each of them exists in VLRTXT.OVL.
#pragma once

namespace vlr::txt {

constexpr int kDosShellBanner = 795;   // printed above the command prompt
constexpr int kAskDosShell = 796;

}  // namespace vlr::txt
