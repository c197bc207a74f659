// The label search: finds the labels of the open document that meet a
// condition on their text (a text anywhere in the label, a comparison of one
// key with a text, or a key between two texts), one at a time (find) or all
// at once to change their marks (mark).
#pragma once
#include <cstdint>
#include <string>

namespace vlr {

enum SearchKind : int16_t { kSearchText = 1, kSearchKey = 2, kSearchRange = 3 };
enum SearchComparison : int16_t {
  kContains = 0,      // "?" matches any one character
  kBeginsWith = 1,    // "?" matches any one character
  kBefore = 2,        // the key's first n characters sort before the text
  kAfter = 3,
  kNotBeginning = 4,  // the key's first n characters differ from the text
};
enum SearchMarkAction : int16_t { kMarkMatches = 0, kUnmarkMatches = 1, kToggleMatches = 2 };
enum SearchMode : int { kFindMode = 0, kMarkMode = 1 };

constexpr int kSearchTextLength = 26;

struct SearchSettings {
  int16_t searchKind = kSearchText;
  std::string searchText;   // as typed, without trailing blanks; the lower bound of a range
  std::string upperText;    // the upper bound of a range
  bool matchCase = false;   // no: a..z and A..Z are alike
  int16_t searchLine = 1;   // the line of the key, 1..lineCount
  int16_t searchMode = 0;   // KeyMode
  int16_t searchColumn = 1; // 1..lineWidth
  int16_t comparison = kContains;
  int16_t markAction = kMarkMatches;
  int16_t startLabel = 1;   // where the next search starts; advanced by every search
  bool searchArmed = false; // the dialog ended with OK and valid texts
};

// A new or opened document: the start label, key line and column back to 1,
// the key mode and comparison to 0; the texts and options stay.
void resetSearchPositions();

// Menu 11 for the kind, then that kind's dialog; searchArmed tells whether
// it ended with OK. Callers set startLabel to 1 first; the dialog lets the
// user change it.
void searchDialog();

// Examines the labels from startLabel on. Find mode stops at the first match
// and returns its number (0: none up to the last label); mark mode applies
// markAction to every match and returns their number. startLabel ends one
// past the last label examined. Esc ends the search at once (find then
// returns 0). Shows status text 408 while it runs.
int findMatchingLabel(int mode);

// Whether label p (display position) meets the armed condition.
bool labelMatches(int p);

// The search without its dialog (the command line's --search): every label
// that meets s is marked, every other unmarked. The session's search
// settings become s. Returns the number marked.
int markOnlyMatches(const SearchSettings& s);

// The labels menu's Find: the search dialog from the first label, then menu
// 3 on each label found (next, toggle, edit, delete).
void findLabels();
// The marking menu's search: the search dialog, then the marks of all
// matching labels changed and their number shown (text 402).
void markLabelsBySearch();

}  // namespace vlr
