// The label search: the three kinds of condition on plain and linked
// documents, find and mark modes with startLabel carried on, Esc, and the
// dialogs and commands around them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "labels/labels_texts.h"
#include "tools/label_keys.h"
#include "tools/label_search.h"
#include "tools/tools_texts.h"
#include "tools_fixture.h"

namespace vlr {
namespace {

using test::ToolsTest;

class LabelSearch : public ToolsTest {
 protected:
  // Sets up a search from label 1 without going through the dialog. searchLine, searchColumn,
  // matchCase and markAction are left as they are, so a test that needs them sets them itself.
  void arm(int kind, const std::string& text, int comparison = kContains, int mode = kKeyWholeLine,
           const std::string& upper = "") {
    SearchSettings& s = tools.search;
    s.searchKind = static_cast<int16_t>(kind);
    s.searchText = text;
    s.upperText = upper;
    s.comparison = static_cast<int16_t>(comparison);
    s.searchMode = static_cast<int16_t>(mode);
    s.startLabel = 1;
    s.searchArmed = true;
  }
  // Asks labelMatches about each label in turn instead of running findMatchingLabel, so the
  // condition is tested apart from startLabel, marking and the keyboard. A label is named by its
  // first line.
  std::vector<std::string> matching() {
    std::vector<std::string> found;
    for (int p = 1; p <= labelCount(); ++p)
      if (labelMatches(p)) found.push_back(lineOf(p));
    return found;
  }
};

using Lines = std::vector<std::string>;

// One row of the condition table. upper counts for ranges, and rows of wildcard searches pass 0
// for comparison and mode.
struct MatchCase {
  const char* name;
  int kind, comparison, mode;
  const char* text;
  const char* upper;
  bool matchCase;
  Lines labels;
  Lines want;
};

TEST_F(LabelSearch, ConditionsPickTheirLabels) {
  // Keys are compared over the length of the search text: against "M", both "M" and "MILLER" are
  // equal, so neither is before or after it, and "CARTER" still belongs to the range A..C. With
  // matching case "adams" lies outside A..C because small letters sort behind capitals. In "?A?"
  // each ? needs a character, so "AX" fails for want of one before the A.
  const MatchCase cases[] = {
      {"wildcards anywhere", kSearchText, 0, 0, "?A?", "", false, {"1 XAY 2", "xay", "AX", "Y A"},
       {"1 XAY 2", "xay", "Y A"}},  // "Y A" with the blank that pads the line
      {"wildcards, case must match", kSearchText, 0, 0, "?A?", "", true, {"XAY", "xay"}, {"XAY"}},
      {"padding takes part", kSearchText, 0, 0, "Lee?", "", false, {"Lee", "Leeds"}, {"Lee", "Leeds"}},
      {"begins with, whole line", kSearchKey, kBeginsWith, kKeyWholeLine, "JO", "", false,
       {"JONES", "  JONES", "Jo Ann"}, {"JONES", "Jo Ann"}},
      {"begins with, first word", kSearchKey, kBeginsWith, kKeyFirstWord, "JO", "", false, {"JONES", "  JONES"},
       {"JONES", "  JONES"}},
      {"begins with ?", kSearchKey, kBeginsWith, kKeyWholeLine, "?R", "", false, {"BROWN", "ADAMS"}, {"BROWN"}},
      {"contains in the key", kSearchKey, kContains, kKeyLastWord, "ON", "", false,
       {"Ann Jones", "Jones Ann", "Tom Ono"}, {"Ann Jones", "Tom Ono"}},
      {"before M", kSearchKey, kBefore, kKeyWholeLine, "M", "", false, {"ADAMS", "LEE", "MILLER", "SMITH"},
       {"ADAMS", "LEE"}},
      {"after M", kSearchKey, kAfter, kKeyWholeLine, "M", "", false, {"ADAMS", "M", "MILLER", "SMITH"}, {"SMITH"}},
      {"before takes ? as it is", kSearchKey, kBefore, kKeyWholeLine, "?", "", false, {"!", "A", "?"}, {"!"}},
      {"not beginning with", kSearchKey, kNotBeginning, kKeyWholeLine, "SM", "", false, {"SMITH", "SIMS", "sm"},
       {"SIMS"}},
      {"not beginning, ? as it is", kSearchKey, kNotBeginning, kKeyWholeLine, "S?", "", false, {"SMITH", "S?X"},
       {"SMITH"}},
      {"range A..C", kSearchRange, 0, kKeyWholeLine, "A", "C", false, {"ADAMS", "BROWN", "CARTER", "DAVIS"},
       {"ADAMS", "BROWN", "CARTER"}},
      {"range by last word", kSearchRange, 0, kKeyLastWord, "b", "d", false, {"Ann Brown", "Bea Adams", "Cy Davis"},
       {"Ann Brown", "Cy Davis"}},
      {"range, case must match", kSearchRange, 0, kKeyWholeLine, "A", "C", true, {"adams", "BROWN"}, {"BROWN"}},
  };
  for (const MatchCase& c : cases) {
    makeLines(c.labels);
    arm(c.kind, c.text, c.comparison, c.mode, c.upper);
    // Set after arm, which does not touch it; otherwise a row would run with the setting of the
    // row before.
    tools.search.matchCase = c.matchCase;
    EXPECT_EQ(matching(), c.want) << c.name;
  }
}

TEST_F(LabelSearch, KeysComeFromTheChosenLineAndColumn) {
  makeDocument({{"Ann", "12 Oak Road", "ZIP 10117"}, {"Bob", "5 Elm Street", "ZIP 90210"}});
  arm(kSearchKey, "9", kBeginsWith, kKeyFromColumn);
  tools.search.searchLine = 3;
  tools.search.searchColumn = 5;
  EXPECT_EQ(matching(), Lines{"Bob"});
  // A text search looks at every line, but never across two.
  arm(kSearchText, "Road");
  EXPECT_EQ(matching(), Lines{"Ann"});
  // The ? would match a single character between the lines if they were searched as one text, so
  // no match shows that they are kept apart.
  arm(kSearchText, "Ann?12");
  EXPECT_EQ(matching(), Lines{});
}

TEST_F(LabelSearch, AnEmptyLabelIsBlank) {
  // The empty label stands between two with text, neither of which sorts before A, so a match can
  // come from its blank key alone.
  makeDocument({{"Zed"}, {}, {"Young"}});
  arm(kSearchKey, "A", kBefore);
  // Only the empty label's blank key sorts before A; it is not read as the
  // label examined before it.
  EXPECT_EQ(matching(), Lines{""});
}

TEST_F(LabelSearch, FindsInARowAndStartLabelMovesOn) {
  makeLines({"Smith", "Jones", "Smithers", "Brown", "Smythe"});
  arm(kSearchText, "SM");
  EXPECT_EQ(findMatchingLabel(kFindMode), 1);
  // A hit leaves startLabel on the label after it, which is what makes a repeated call find the
  // next match: 1, 3, then 5. After the hit on the last label it is 6, one past the end, and the
  // calls that follow find nothing.
  EXPECT_EQ(tools.search.startLabel, 2);
  EXPECT_EQ(findMatchingLabel(kFindMode), 3);
  EXPECT_EQ(findMatchingLabel(kFindMode), 5);
  EXPECT_EQ(tools.search.startLabel, 6);
  EXPECT_EQ(findMatchingLabel(kFindMode), 0);
  EXPECT_EQ(findMatchingLabel(kMarkMode), 0) << "nothing left to examine";
  EXPECT_EQ(doc.markedCount, 0);
}

TEST_F(LabelSearch, MarkActionsOnEveryMatch) {
  // Labels 1 and 3 are marked beforehand, so the matches 1, 2 and 4 include a marked one and the
  // marked Jones is no match. Each action then leaves a different set of marks.
  const struct {
    int action;
    std::set<int> want;
    int count;
  } cases[] = {
      {kMarkMatches, {1, 2, 3, 4}, 4},
      {kUnmarkMatches, {}, 0},
      {kToggleMatches, {2, 3}, 2},  // 3 matches with 1 marked: +1
  };
  for (const auto& c : cases) {
    makeLines({"Smith", "Smithers", "Jones", "Smythe"});
    setLabelMarked(1, true);
    setLabelMarked(3, true);
    arm(kSearchText, "SM");
    tools.search.markAction = static_cast<int16_t>(c.action);
    // The three Sm... labels match; Jones keeps its mark.
    EXPECT_EQ(findMatchingLabel(kMarkMode), 3);
    std::set<int> marked;
    for (int n = 1; n <= labelCount(); ++n)
      if (isLabelMarked(n)) marked.insert(n);
    // Jones is marked and does not match, so 3 belongs to the result whatever the action: for
    // unmarking, {} becomes {3}.
    std::set<int> want = c.want;
    want.insert(3);
    // Toggling takes the mark from 1 and gives one to 2 and 4; with the untouched 3 that makes {2,
    // 3, 4}.
    if (c.action == kToggleMatches) want = {2, 3, 4};
    EXPECT_EQ(marked, want) << c.action;
    // The stored count must agree with the marks found one by one, since a label that is already
    // marked must not be counted again.
    EXPECT_EQ(doc.markedCount, static_cast<int>(want.size())) << c.action;
    // Marking runs through to the end, so startLabel is left one past the four labels.
    EXPECT_EQ(tools.search.startLabel, 5);
  }
}

TEST_F(LabelSearch, EscEndsTheSearch) {
  // Many labels are needed to tell a search cut short from one that ran to its end.
  std::vector<std::string> lines(200, "Smith");
  makeLines(lines);
  arm(kSearchText, "SM");
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  EXPECT_EQ(findMatchingLabel(kMarkMode), 1) << "the first label was examined, then Esc";
  EXPECT_EQ(doc.markedCount, 1);
  // Another key waiting is left for the menus.
  tools.search.startLabel = 1;
  ASSERT_EQ(test::startHeadless("x"), "");
  // The result counts matches and not new marks: label 1 was marked by the search before and is
  // counted all the same.
  EXPECT_EQ(findMatchingLabel(kMarkMode), 200);
  EXPECT_EQ(getKey(), 'x');
  // In find mode Esc means nothing found.
  tools.search.startLabel = 1;
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  // Label 1 matches, so the 0 shows that a waiting Esc wins even over a match at hand.
  EXPECT_EQ(findMatchingLabel(kFindMode), 0);
}

// A linked document: the records come from the data link's hooks.
class LinkedSearch : public LabelSearch {
 protected:
  // Turns the empty document into a linked one with three labels, none of them stored. The hook
  // plays the part of the data link: it puts the label of record n into doc.currentLabel, where n
  // counts from 1 and the vector from 0, and fetched counts how often it was called.
  void SetUp() override {
    LabelSearch::SetUp();
    makeLines({});
    doc.header.linkKind = 2;
    doc.header.labelCount = 3;
    labelHooks.loadRecordLabel = [this](int n) {
      doc.currentLabel = {labels[static_cast<size_t>(n - 1)], "", ""};
      ++fetched;
    };
  }
  // The same three people as labels and as raw records. The telephone numbers and the first byte,
  // * for a deleted record, are in the records alone, so a match on them proves that the record
  // was searched.
  Lines labels = {"Ann Adams", "Bob Brown", "Cy Carter"};
  Lines records = {" ADAMS     ANN  555-0101", " BROWN     BOB  555-0199", "*CARTER    CY   555-0150"};
  int fetched = 0;
};

TEST_F(LinkedSearch, TextSearchLooksThroughTheWholeRecord) {
  labelHooks.readDataRecord = [this](int n, std::string& record) {
    record = records[static_cast<size_t>(n - 1)];
    return true;
  };
  // Of the three numbers just 555-0199 fits, with the ? standing for its first 9; 555-0101 and
  // 555-0150 end in other digits.
  arm(kSearchText, "555-01?9");
  EXPECT_EQ(findMatchingLabel(kFindMode), 2) << "a field the label does not show";
  arm(kSearchText, "*");
  EXPECT_EQ(findMatchingLabel(kMarkMode), 1) << "the deletion mark is part of the record";
  // With the record at hand no label has to be merged for a text search.
  EXPECT_EQ(fetched, 0);
}

TEST_F(LinkedSearch, WithoutRecordsTheLabelsAreSearched) {
  // readDataRecord is not set here, so the search has to load the labels through the other hook,
  // which overwrites doc.currentLabel. The marker text shows whether the old contents are
  // restored.
  doc.currentLabel = {"shown", "", ""};
  arm(kSearchText, "bob");
  EXPECT_EQ(findMatchingLabel(kFindMode), 2);
  EXPECT_EQ(doc.currentLabel[0], "shown") << "the label shown is put back";
}

TEST_F(LinkedSearch, KeysComeFromTheMergedLabels) {
  // Reports success but leaves the record unfilled, so the right matches below can come from the
  // merged labels alone.
  labelHooks.readDataRecord = [](int, std::string&) { return true; };
  arm(kSearchKey, "C", kBeginsWith, kKeyLastWord);
  EXPECT_EQ(findMatchingLabel(kFindMode), 3);
  // kContains just fills its place in the argument list on the way to the mode and the upper
  // bound. The last words Adams and Brown lie within A..B, Carter does not.
  arm(kSearchRange, "A", kContains, kKeyLastWord, "B");
  EXPECT_EQ(findMatchingLabel(kMarkMode), 2);
  // One load for each of the three labels in both searches; a higher count would mean that a label
  // is merged twice for one comparison.
  EXPECT_EQ(fetched, 3 + 3);
}

TEST_F(LabelSearch, ResetOnADocumentKeepsTheTexts) {
  // The fields that the reset must change get values other than their defaults, so that a field
  // left out of it shows up.
  SearchSettings& s = tools.search;
  s.searchKind = kSearchRange;
  s.searchText = "A";
  s.upperText = "C";
  s.matchCase = true;
  s.markAction = kToggleMatches;
  s.searchLine = 3;
  s.searchMode = kKeyLastWord;
  s.searchColumn = 9;
  s.comparison = kAfter;
  s.startLabel = 7;
  // What the user looks for and what happens to a match carry over to the next document: kind,
  // both texts, case and mark action. Where to look starts again: line, column, mode, comparison
  // and first label.
  resetToolsForDocument();
  EXPECT_EQ(s.searchKind, kSearchRange);
  EXPECT_EQ(s.searchText, "A");
  EXPECT_EQ(s.upperText, "C");
  EXPECT_TRUE(s.matchCase);
  EXPECT_EQ(s.markAction, kToggleMatches);
  EXPECT_EQ(s.searchLine, 1);
  EXPECT_EQ(s.searchMode, kKeyWholeLine);
  EXPECT_EQ(s.searchColumn, 1);
  EXPECT_EQ(s.comparison, kContains);
  EXPECT_EQ(s.startLabel, 1);
}

// The dialogs and the two commands, driven by keys.
class SearchCommands : public LabelSearch {
 protected:
  // The dialogs need the overlay. A failed ASSERT in SetUp keeps the test body from running, so
  // the dialogs are not opened without it.
  void SetUp() override {
    LabelSearch::SetUp();
    ASSERT_TRUE(loadOverlay());
  }
};

TEST_F(SearchCommands, EscInTheKindMenuChangesNothing) {
  makeLines({"Smith"});
  // Armed beforehand, so the check below shows that opening the dialog and leaving it disarms an
  // earlier search, and a caller cannot run that one by mistake.
  tools.search.searchArmed = true;
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  searchDialog();
  EXPECT_FALSE(tools.search.searchArmed);
  EXPECT_EQ(tools.search.searchKind, kSearchText);
}

TEST_F(SearchCommands, BlankTextsKeepTheDialogOpen) {
  makeLines({"Adams", "Brown", "Carter"});
  // Range: OK with a blank upper bound, then the bound typed.
  ASSERT_EQ(test::startHeadless("<F3>a<Enter>c<Enter>"), "");
  searchDialog();
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgSearchTextMissing});
  EXPECT_TRUE(tools.search.searchArmed);
  EXPECT_EQ(tools.search.searchKind, kSearchRange);
  EXPECT_EQ(tools.search.searchText, "a");
  EXPECT_EQ(tools.search.upperText, "c");
  // Capitalised names match the small bounds because the case setting was not touched; Carter is
  // still within c.
  EXPECT_EQ(matching(), (Lines{"Adams", "Brown", "Carter"}));
}

TEST_F(SearchCommands, KeyDialogSetsItsFields) {
  makeLines({"Adams", "Brown", "Carter"});
  // Key: the text, "Earlier than" (Alt-E), case must match, from label 2.
  ASSERT_EQ(test::startHeadless("<F2>C  <A-e><A-d><A-g>2<Enter>"), "");
  searchDialog();
  const SearchSettings& s = tools.search;
  EXPECT_TRUE(s.searchArmed);
  EXPECT_EQ(s.searchKind, kSearchKey);
  EXPECT_EQ(s.searchText, "C") << "trailing blanks are not kept";
  EXPECT_EQ(s.comparison, kBefore);
  EXPECT_TRUE(s.matchCase);
  EXPECT_EQ(s.startLabel, 2);
  // Adams also sorts before C but lies ahead of label 2, so Brown is the first hit.
  EXPECT_EQ(findMatchingLabel(kFindMode), 2);
}

TEST_F(SearchCommands, CancelLeavesTheSearchUnarmed) {
  makeLines({"Adams"});
  // The text is complete when Esc comes, so it is the cancelling and not a missing text that
  // leaves the search unarmed.
  ASSERT_EQ(test::startHeadless("<F1>Adams<Esc>"), "");
  searchDialog();
  EXPECT_FALSE(tools.search.searchArmed);
}

TEST_F(SearchCommands, MarkingBySearchTellsTheCount) {
  makeLines({"Smith", "Jones", "Smythe"});
  // The first Enter accepts the search; the last one answers what is shown once the marking is
  // done, without which the command would still be waiting for a key.
  ASSERT_EQ(test::startHeadless("<F1>sm<Enter><Wait 1><Screen><Enter>"), "");
  markLabelsBySearch();
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_TRUE(isLabelMarked(1) && isLabelMarked(3));
}

}  // namespace
}  // namespace vlr
