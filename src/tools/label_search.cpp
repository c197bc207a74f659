/*
 * Finds or marks the labels that meet the condition held in tools.search, the settings that the
 * dialogs, the search loop and the found-label menu share. searchDialog fills them and sets
 * searchArmed; findMatchingLabel then copies them into a PreparedSearch and passes one label after
 * another to examineLabel. That function looks for the text in the whole label, or cuts a key out
 * of one line and leaves the decision to keyMatches. startLabel carries the position from one
 * search to the next, so callers that want a full pass set it to 1 first.
 */
#include "tools/label_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/label_list.h"
#include "labels/labels_texts.h"
#include "labels/marking.h"
#include "platform/console.h"
#include "platform/text.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"
#include "tools/label_keys.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_state.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

// Labels examined between two looks at the keyboard for Esc.
constexpr int kLabelsPerKeyCheck = 64;

// Items of menu 3.
enum : int { kFoundNext = 1, kFoundToggle, kFoundEdit, kFoundDelete };

// Where the settings sit in each kind's dialog (0: the kind has no such
// field). Fields are numbered as the templates number them.
struct SearchDialogFields {
  // Text numbers of the template and its headings, and the field count handed to buildDialog.
  int templateText, headings, count;
  // For a radio group (comparison, mode, action) this is the number of its first button; the
  // setting's value is added to it. In the key dialog comparison starts at field 2, so kBefore (2)
  // is button 4.
  int text, upper, comparison, line, mode, column, action, matchCase, start, ok, help;
  int topic;
};
// Indexed by SearchKind, whose values start at 1; the empty entry 0 only keeps the index direct.
constexpr SearchDialogFields kDialogOf[4] = {
    {},
    {txt::kTextSearchDialog, txt::kTextSearchHeadings, 9, 1, 0, 0, 0, 0, 0, 2, 5, 6, 7, 8, txt::kHelpTextSearch},
    {txt::kKeySearchDialog, txt::kKeySearchHeadings, 20, 1, 0, 2, 7, 8, 12, 13, 16, 17, 18, 19, txt::kHelpKeySearch},
    {txt::kRangeSearchDialog, txt::kRangeSearchHeadings, 16, 1, 2, 0, 3, 4, 8, 9, 12, 13, 14, 15,
     txt::kHelpRangeSearch},
};

// One search, prepared once: the texts as compared (upper-cased unless the
// case must match) and the buffers every label is examined in.
struct PreparedSearch {
  // The defaults are placeholders: prepareSearch sets every one of these before a label is
  // examined.
  int kind = kSearchText;
  int comparison = kContains;
  int line = 1, mode = 0, column = 1, width = 1;
  bool fold = true;  // a..z count as A..Z
  std::string text, upper;
  std::vector<char> lineBuffer, key;
  std::string record;
};

// Copies the settings with each number forced into the range of the open document, since they may
// come from a caller such as markOnlyMatches and not from the dialog. tools.search itself keeps
// its values.
PreparedSearch prepareSearch() {
  const SearchSettings& s = tools.search;
  PreparedSearch ps;
  ps.kind = std::clamp<int>(s.searchKind, kSearchText, kSearchRange);
  ps.comparison = std::clamp<int>(s.comparison, kContains, kNotBeginning);
  ps.width = std::max(lineWidth(), 1);
  // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when the upper bound
  // lies below the lower one.
  ps.line = std::clamp<int>(s.searchLine, 1, std::max(lineCount(), 1));
  ps.mode = std::clamp<int>(s.searchMode, kKeyWholeLine, kKeyFromColumn);
  ps.column = std::clamp<int>(s.searchColumn, 1, ps.width);
  ps.fold = !s.matchCase;
  ps.text = s.searchText;
  ps.upper = s.upperText;
  // Only the search texts are folded here. The label's bytes are folded as they are examined, and
  // both sides must be treated alike or lower-case letters would never match.
  if (ps.fold) {
    ps.text = upperAscii(ps.text);
    ps.upper = upperAscii(ps.upper);
  }
  ps.lineBuffer.assign(static_cast<size_t>(ps.width), ' ');
  ps.key.assign(static_cast<size_t>(ps.width), ' ');
  return ps;
}

// The pattern at pos of text, "?" matching any one character.
bool matchesAt(const char* text, size_t pos, const std::string& pattern) {
  // No bounds check: the caller guarantees that pos + pattern.size() stays within the text.
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && text[pos + i] != pattern[i]) return false;
  return true;
}

// Tries every start position at which the whole pattern still fits: "A?C" is found in "XABC" at
// position 1. An empty pattern matches at once.
bool containsPattern(const char* text, size_t length, const std::string& pattern) {
  if (pattern.size() > length) return false;
  for (size_t pos = 0; pos + pattern.size() <= length; ++pos)
    if (matchesAt(text, pos, pattern)) return true;
  return false;
}

// Each character of the pattern equals the key's or is "?"; past the key's
// end only "?" matches.
bool beginsWithPattern(const char* key, size_t length, const std::string& pattern) {
  // With a key of 2 characters "AB", the pattern "AB?" matches and "ABC" does not.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (i >= length || key[i] != pattern[i]) return false;
  }
  return true;
}

// The key's first pattern.size() characters against the text as they are:
// unsigned bytes, and a shorter key (a line narrower than the text) first.
int comparePrefix(const char* key, size_t length, const std::string& text) {
  // Only as many characters as the text has are compared, so a longer key that begins with the
  // text counts as equal: "SMITHSON" against "SMITH" gives 0. An empty text equals every key.
  const size_t n = std::min(length, text.size());
  const int c = std::memcmp(key, text.data(), n);
  if (c != 0) return c;
  return n < text.size() ? -1 : 0;
}

// Both bounds of a range are inclusive by prefix: from "B" to "D" also takes "DAVIS", because only
// its "D" is compared. "?" is a wildcard for kContains and kBeginsWith only; the other comparisons
// and the range take it as an ordinary character.
bool keyMatches(const PreparedSearch& ps) {
  const char* key = ps.key.data();
  const size_t w = ps.key.size();
  if (ps.kind == kSearchRange) return comparePrefix(key, w, ps.text) >= 0 && comparePrefix(key, w, ps.upper) <= 0;
  switch (ps.comparison) {
    case kContains: return containsPattern(key, w, ps.text);
    case kBeginsWith: return beginsWithPattern(key, w, ps.text);
    case kBefore: return comparePrefix(key, w, ps.text) < 0;
    case kAfter: return comparePrefix(key, w, ps.text) > 0;
    default: return comparePrefix(key, w, ps.text) != 0;
  }
}

// A line of width bytes searched for the text.
bool lineHoldsText(PreparedSearch& ps, const char* line) {
  // Folding happens in the search's own buffer, so the document's line stays unchanged.
  // examineLabel may pass that very buffer as the line; the copy is then skipped, as memcpy must
  // not be given overlapping areas.
  char* buffer = ps.lineBuffer.data();
  if (buffer != line) std::memcpy(buffer, line, ps.lineBuffer.size());
  if (ps.fold) upperCaseBytes(buffer, ps.width);
  return containsPattern(buffer, ps.lineBuffer.size(), ps.text);
}

// Tests the label at display position p. For a plain document labelSlot turns p into the index
// entry; for a linked one fetchLabel may overwrite doc.currentLabel, which findMatchingLabel saves
// and restores around its loop.
bool examineLabel(PreparedSearch& ps, int p) {
  const int w = ps.width;
  if (ps.kind == kSearchText) {
    if (isLinked()) {
      // The whole record as stored, every field of it.
      if (labelHooks.readDataRecord && labelHooks.readDataRecord(p, ps.record)) {
        if (ps.fold) upperCaseBytes(ps.record.data(), static_cast<int>(ps.record.size()));
        return containsPattern(ps.record.data(), ps.record.size(), ps.text);
      }
      // Reached when no record reader is set or it could not deliver the record: the label's lines
      // are searched instead.
      fetchLabel(p);
      for (int i = 1; i <= lineCount(); ++i)
        if (lineHoldsText(ps, labelLine(i).data())) return true;
      return false;
    }
    std::string_view packed = packedTextOfEntry(labelSlot(p));
    for (int i = 1; i <= lineCount(); ++i) {
      // Line by line through the packed text (an empty label is blank).
      packedLine(packed, 1, w, ps.lineBuffer.data());
      if (lineHoldsText(ps, ps.lineBuffer.data())) return true;
      // Each line is tested by itself, so a text that runs over a line end is not found in a plain
      // document.
      const size_t cr = packed.find('\r');
      if (cr == std::string_view::npos) {
        // The lines behind are blank: one blank line stands for them all.
        if (i < lineCount()) {
          // A blank line can still match, for instance a pattern of two blanks and a "?" when the
          // lines before it hold no two blanks in a row.
          std::memset(ps.lineBuffer.data(), ' ', ps.lineBuffer.size());
          return lineHoldsText(ps, ps.lineBuffer.data());
        }
        return false;
      }
      // Drops the line with its CR and the byte behind it: in "AB\r\nCD" the CR is at 2 and 4
      // bytes go, leaving "CD". The min covers a CR that is the last byte, where removing 2 would
      // run past the end.
      packed.remove_prefix(std::min(cr + 2, packed.size()));
    }
    return false;
  }
  // Key and range searches look at one line only, brought into lineBuffer from either kind of
  // document so that takeKey works the same for both.
  if (isLinked()) {
    fetchLabel(p);
    std::memcpy(ps.lineBuffer.data(), labelLine(ps.line).data(), static_cast<size_t>(w));
  } else {
    packedLine(packedTextOfEntry(labelSlot(p)), ps.line, w, ps.lineBuffer.data());
  }
  takeKey(ps.lineBuffer.data(), w, ps.mode, ps.column, ps.fold, ps.key.data());
  return keyMatches(ps);
}

// Takes Esc out of the keyboard queue once seen, so that it does not also close the menu shown
// next.
bool escPressed() {
  if (peekKey() != key::kEsc) return false;  // other keys wait for the menus
  getKey();
  return true;
}

// What the search does to a matching label (a value out of range marks it).
MarkAction markActionOf(int16_t action) {
  return action == kUnmarkMatches ? MarkAction::unmark : action == kToggleMatches ? MarkAction::invert : MarkAction::mark;
}

// A field number of 0 leaves the stored setting as it was, so the values of one kind survive a
// search of another kind.
void readSearchDialog(const Dialog& d, const SearchDialogFields& f, SearchSettings& s) {
  s.searchText = rightTrim(d.field(f.text).text).substr(0, kSearchTextLength);
  if (f.upper) s.upperText = rightTrim(d.field(f.upper).text).substr(0, kSearchTextLength);
  // Turns the chosen button back into a value counted from 0; a result below the group's first
  // button becomes 0.
  if (f.comparison) s.comparison = static_cast<int16_t>(std::max(selectedRadio(d, f.comparison) - f.comparison, 0));
  if (f.line) s.searchLine = static_cast<int16_t>(fieldNumber(d, f.line));
  if (f.mode) s.searchMode = static_cast<int16_t>(std::max(selectedRadio(d, f.mode) - f.mode, 0));
  if (f.column) s.searchColumn = static_cast<int16_t>(fieldNumber(d, f.column));
  s.markAction = static_cast<int16_t>(std::max(selectedRadio(d, f.action) - f.action, 0));
  s.matchCase = d.field(f.matchCase).state != 0;
  s.startLabel = static_cast<int16_t>(fieldNumber(d, f.start));
}

// Expects kind 1 to 3, which searchDialog has checked. Sets searchArmed only when OK was given
// with no blank text; leaving it any other way keeps it false.
void runSearchDialog(int kind) {
  SearchSettings& s = tools.search;
  const SearchDialogFields& f = kDialogOf[kind];
  Dialog d;
  buildDialog(d, f.templateText, f.count);
  setFieldText(d, f.text, s.searchText);
  if (f.upper) setFieldText(d, f.upper, s.upperText);
  if (f.comparison) selectRadio(d, f.comparison + std::clamp<int>(s.comparison, kContains, kNotBeginning));
  if (f.line) setRangeField(d, f.line, s.searchLine, lineCount());
  if (f.mode) selectRadio(d, f.mode + std::clamp<int>(s.searchMode, kKeyWholeLine, kKeyFromColumn));
  if (f.column) setRangeField(d, f.column, s.searchColumn, lineWidth());
  selectRadio(d, f.action + std::clamp<int>(s.markAction, kMarkMatches, kToggleMatches));
  d.field(f.matchCase).state = s.matchCase ? -1 : 0;
  setRangeField(d, f.start, s.startLabel, labelCount());
  addDialogHeadings(d, f.headings);
  d.defaultButton = f.ok;
  d.focus = f.text;
  while (true) {
    const int answer = runToolDialog(d, f.help, f.topic);
    // The dialog could not be opened: nothing was typed, so the settings are not read back.
    if (d.handle == 0) return;
    const bool ok = answer == f.ok || answer == 0;
    // Read before the answer is looked at, so the typed values are kept on Cancel too.
    readSearchDialog(d, f, s);
    if (!ok) break;
    // The number of the first text field left blank, or 0 when none is; the upper text counts only
    // in the range dialog.
    const int blank = s.searchText.find_first_not_of(' ') == std::string::npos ? f.text
                      : f.upper && s.upperText.find_first_not_of(' ') == std::string::npos ? f.upper
                                                                                            : 0;
    if (blank == 0) {
      s.searchArmed = true;
      break;
    }
    showMessage(msg::kMsgSearchTextMissing, 0);
    // The dialog is still open, so the next runToolDialog continues in it with the cursor on the
    // blank field.
    d.focus = blank;
    drawDialogFields(d);
  }
  closeDialog(d);
}

void showFoundLabel(int n) {
  docScreen.currentLabel = n;
  showCurrentLabel();
}

}  // namespace

void resetSearchPositions() {
  SearchSettings& s = tools.search;
  s.startLabel = 1;
  s.searchLine = 1;
  s.searchColumn = 1;
  s.searchMode = kKeyWholeLine;
  s.comparison = kContains;
}

void searchDialog() {
  SearchSettings& s = tools.search;
  // Cleared first, so that leaving the menu or the dialog early cannot leave the condition of an
  // earlier search armed.
  s.searchArmed = false;
  int kind = std::clamp<int>(s.searchKind, kSearchText, kSearchRange);
  {
    const HelpContextScope help(txt::kHelpSearchKind);
    runMenu(txt::kMenuSearchKind, kind);
  }
  // runMenu changes kind to the selection; a value outside the three kinds means that none was
  // chosen.
  if (kind < kSearchText || kind > kSearchRange) return;
  s.searchKind = static_cast<int16_t>(kind);
  runSearchDialog(kind);
}

// Prepares the search anew on each call and does not look at searchArmed; the caller must know
// that a condition is set.
bool labelMatches(int p) {
  if (p < 1 || p > labelCount()) return false;
  PreparedSearch ps = prepareSearch();
  return examineLabel(ps, p);
}

// One loop serves both modes: find mode leaves it at the first match, mark mode runs on and
// counts. Row 25 is saved before the status text is written over it and restored at the end.
int findMatchingLabel(int mode) {
  SearchSettings& s = tools.search;
  PreparedSearch ps = prepareSearch();
  std::vector<uint16_t> statusLine;
  saveRect(statusLine, 25, 1, 25, 80);
  showStatus(getText(txt::kSearchingStatus));
  presentScreen();
  // A linked document's labels are fetched into currentLabel; it is put back.
  std::vector<std::string> shown;
  if (isLinked()) shown = doc.currentLabel;

  const int count = labelCount();
  int p = std::max<int>(s.startLabel, 1);
  const MarkAction action = markActionOf(s.markAction);
  int result = 0;
  for (int examined = 0; p <= count; ++examined) {
    const bool match = examineLabel(ps, p);
    if (match) {
      if (mode == kMarkMode) {
        applyMarkAction(action, p, p);
        ++result;
      } else {
        result = p;
      }
    }
    // True for the first label examined as well, then for every 64th after it. Esc leaves before p
    // is advanced, so startLabel stays on the label just examined, and a match given up in find
    // mode is found again by the next search. Marks already changed stay changed.
    if (examined % kLabelsPerKeyCheck == 0 && escPressed()) {
      if (mode != kMarkMode) result = 0;
      break;
    }
    ++p;
    // Comes after the increment, so that the next find begins behind the match: a match at 5
    // leaves startLabel at 6.
    if (match && mode != kMarkMode) break;
  }
  // Limited to the largest value an int16_t holds, so that the cast cannot wrap to a negative
  // number.
  s.startLabel = static_cast<int16_t>(std::min(p, 32767));

  if (isLinked()) doc.currentLabel = std::move(shown);
  restoreRect(statusLine, 25, 1, 25, 80);
  return result;
}

void findLabels() {
  SearchSettings& s = tools.search;
  s.startLabel = 1;
  searchDialog();
  if (!s.searchArmed) return;
  int found = findMatchingLabel(kFindMode);
  if (found == 0) {
    showMessage(msg::kMsgNoMatchingLabel, 0);
    return;
  }
  showFoundLabel(found);
  int selection = kFoundNext;
  // Ends by itself when the last remaining label has been deleted.
  while (labelCount() > 0) {
    runMenu(txt::kMenuFound, selection);
    switch (selection) {
      case kFoundNext:
        // Goes on from startLabel, not from the label on the screen. A result of 0, from the end
        // of the labels or from Esc, ends the command.
        found = findMatchingLabel(kFindMode);
        if (found == 0) {
          showMessage(msg::kMsgNoMatchingLabel, 0);
          return;
        }
        showFoundLabel(found);
        break;
      case kFoundToggle: toggleCurrentMark(); break;
      case kFoundEdit: editCurrentLabel(); break;
      case kFoundDelete: {
        if (isLinked()) {
          notForLinked();
          break;
        }
        const int n = docScreen.currentLabel;
        if (n < 1 || n > labelCount() || !confirmDelete(1)) break;
        deleteLabel(n);
        // The labels behind moved up by one: the next search goes on with
        // the label that took the deleted one's place.
        if (s.startLabel > n) --s.startLabel;
        docScreen.highlighted = 0;
        showCurrentLabel();
        break;
      }
      default: return;
    }
  }
}

// The action, start and armed flag of s are overridden. Unmarking must come before the search, or
// labels marked earlier would remain among the matches.
int markOnlyMatches(const SearchSettings& s) {
  tools.search = s;
  tools.search.markAction = kMarkMatches;
  tools.search.startLabel = 1;
  tools.search.searchArmed = true;
  unmarkAllLabels();
  return findMatchingLabel(kMarkMode);
}

void markLabelsBySearch() {
  SearchSettings& s = tools.search;
  s.startLabel = 1;
  searchDialog();
  if (!s.searchArmed) return;
  // Counts the matching labels, including those whose mark was already as wanted.
  const int found = findMatchingLabel(kMarkMode);
  tellUser("|" + getTextWith(txt::kLabelsFoundCount, std::to_string(found)) + "|");
}

}  // namespace vlr
