// The texts of vlrdoc. The manual viewer carries everything it shows in its
// own program file (it reads no text overlay), so its wording lives here.
#pragma once

namespace vlr::doctxt {

// Title screen
constexpr const char* kUsersManual = "Users Manual";
constexpr const char* kFor = "for";
// Shown on the title screen and again before printing; both callers centre it by its length.
constexpr const char* kPressAKey = "Press a key to continue,  Esc to Quit";

// Main menu
constexpr const char* kMenuView = "1) - View Manual on Screen";
// The digits in these items are what mainMenuChoice accepts and mainLoop switches on, so renumber
// them together.
constexpr const char* kMenuPrint = "2) - Print Manual";
constexpr const char* kMenuInstall = "3) - Install as TSR";
constexpr const char* kMenuRemove = "3) - Remove TSR";
constexpr const char* kMenuExit = "4) - Exit Program";
constexpr const char* kEnterSelection = "Enter Selection:";

// Viewer
constexpr const char* kPage = "Page      of";
// The movement keys fill the first 25 columns, exactly the length of kContinueSearch, which covers
// them while a hit is marked.
constexpr const char* kKeyLine =
    " Up Dn PgUp PgDn Home End    F1-Page#   F3-Search   F10-Exit TSR   Esc-Menu";
constexpr const char* kContinueSearch = "SPACE BAR-Continue Search";
constexpr const char* kEnterPage = " Enter Page Number:";
// As long as kEnterPage, so both fields start at column 21.
constexpr const char* kSearchFor = "Text to Search For:";
constexpr const char* kSearching = "Searching....";
constexpr const char* kNoMatch = "Search found no match.  Press Return.";

// Printing
constexpr const char* kPrintTitle = "Print Manual";
constexpr const char* kFieldDevice = "Device or File Name:";
// The field takes one upper-cased character, and blank means I.
constexpr const char* kFieldCharSet = "ASCII or IBM Char Set? (A/I)";
constexpr const char* kFieldMargin = "Left Margin:";
constexpr const char* kFieldFirst = "First Page:";
constexpr const char* kFieldLast = "Last Page:";
constexpr const char* kPrintKeys = "Enter-Next Field   Up-Previous Field   Esc-Menu";
// printManual puts the page count in place of "&&", and the text must contain it.
constexpr const char* kBadRange = "There is no such page range: pages run from 1 to &&.  Press Return.";
constexpr const char* kPrinting = "Printing...   Esc to Quit.";
constexpr const char* kWriteError = "ERROR writing to output device.    Return to Retry.  Esc to Quit.";

// Resident mode
constexpr const char* kInstalled = "TSR Installed.  Press <Ctrl-Alt-M> to view manual";
// Shown through bottomMessage, which waits, so this and the texts below ask for Return. kInstalled
// is printed after the console is closed and asks for nothing.
constexpr const char* kUninstalled = "TSR Uninstalled.  Press Return to Exit";
constexpr const char* kUnableToRemove = "Unable to remove TSR.  Press Return";
constexpr const char* kNeedsTmux = "The TSR needs a tmux session: start vlrdoc inside tmux.  Press Return";
constexpr const char* kAlreadyInstalled = "TSR already installed: press <Ctrl-Alt-M> to view manual.  Press Return";
constexpr const char* kKeyInUse = "Ctrl-Alt-M is bound to another command in tmux.  Press Return";
constexpr const char* kUnableToInstall = "Unable to install TSR: tmux refused the key.  Press Return";

}  // namespace vlr::doctxt
