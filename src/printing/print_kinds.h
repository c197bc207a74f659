// The print menu's sixth entry: choosing whether the document prints as
// labels, envelopes or a report (menu 14), the settings of the chosen kind
// (menu 22: load a file, edit, start from the defaults), the print view of
// the current label and the printer functions (menu 21).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vlr {

// The items of menu 22 (txt::kMenuSettingsFile), the settings file menu of
// envelopes, reports, import definitions and directory listings.
enum SettingsFileItem : int { kSettingsFileLoad = 1, kSettingsFileEdit = 2, kSettingsFileNew = 3 };

// Menu 14, one choice: labels, envelopes (then menu 22), reports (then menu
// 22), the print view, the printer functions.
void printKindsMenu();
// Menu 21, until Return: the print view, the design with its typeface marks,
// a printer command, the command files, a line feed, a form feed.
void printerFunctions();

// The print view: the current label (the template when there is none) as it
// will print, keywords filled in, lines squeezed and aligned, the sequence
// number written, with its typeface marks and bracketed printer command
// names shown as the typeface editor shows them. The arrow keys, PgUp, PgDn,
// Home and End move a label larger than the window; any other key closes it.
void displayLabel();
// The lines the print view shows, one per printed line (lines 1..printLines
// of doc.currentLabel prepared as printLabel prepares them, with "\0[name]"
// in front of the character of each typeface mark), and for each line the
// spans (offset, length) that are marks.
struct PrintViewLine {
  std::string text;
  std::vector<std::pair<int, int>> marks;
};
std::vector<PrintViewLine> printViewLines();

// currentLabel := the current label of the document screen (the template
// when there is none).
void fetchCurrentLabel();

}  // namespace vlr
