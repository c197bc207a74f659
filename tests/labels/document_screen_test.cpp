// The document screen: browsing keys in both views, typed-ahead paging, the
// attention flash at the ends and the list rows, on a headless console.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Document, view and keyboard are global state, so everything is reset before a test. A test first
// builds its labels with makeDocument, then calls start, which draws them, and then hands keys
// straight to documentKey.
class DocumentScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetDocument();
    resetDocumentScreen();
    resetEditorState();
    resetWindows();
    resetTextOverlay();
  }
  void TearDown() override {
    test::stopHeadless();
    resetDocument();
    resetDocumentScreen();
  }
  // A plain document of `count` labels; line i of label n is "L<n>.<i>".
  void makeDocument(int count, int lines = 3, int width = 20, std::set<int> marked = {}) {
    // storeLabel takes its text from doc.currentLabel, so each label is built there first. The
    // count and the slot follow only after the store has succeeded, and marks are set last, when
    // all the labels exist.
    resetDocument();
    doc.layout.lineCount = static_cast<int16_t>(lines);
    doc.layout.lineWidth = static_cast<int16_t>(width);
    planCapacity();
    doc.labelTemplate.assign(static_cast<size_t>(lines), std::string(static_cast<size_t>(width), ' '));
    for (int n = 1; n <= count; ++n) {
      doc.currentLabel.clear();
      for (int i = 1; i <= lines; ++i) doc.currentLabel.push_back("L" + std::to_string(n) + "." + std::to_string(i));
      fitLines(doc.currentLabel, lines, width);
      ASSERT_TRUE(storeLabel(n));
      doc.header.labelCount = static_cast<int16_t>(n);
      labelSlot(n) = n;
    }
    for (int n : marked) setLabelMarked(n, true);
  }
  // The script holds the keys left waiting for the code under test. The view and the current label
  // must be set before the drawing, and viewsShown is zeroed after it, so that a test counts only
  // the redraws its own keys cause.
  void start(const std::string& script, int current, bool list = false) {
    ASSERT_EQ(test::startHeadless(script), "");
    doc.header.listView = list ? -1 : 0;
    docScreen.currentLabel = current;
    drawDocumentScreen();
    docScreen.viewsShown = 0;
  }
  test::MessageLog log{1};
  std::vector<int>& messages = log.codes;
};

// ---- single-label view paging ----

struct PagingCase {
  const char* name;
  int labels, start;
  int key;
  std::string typedAhead;  // keys waiting when the first one is handled
  int wantCurrent;
  int wantNextKey;  // the key left waiting afterwards (0 none)
};

// The key handled counts as one step and each waiting key of the same kind as another: from 1, one
// and three more reach 5. In the second row 2 goes to 3, one waiting key reaches 4, the last
// label, and the other two stay in the queue instead of flashing.
const PagingCase kPagingCases[] = {
    {"three typed ahead move four, one redraw", 6, 1, key::kPgDn, "<PgDn><PgDn><PgDn>", 5, 0},
    {"typed ahead past the end stay waiting", 4, 2, key::kPgDn, "<PgDn><PgDn><PgDn>", 4, key::kPgDn},
    {"another key ends the run", 6, 1, key::kPgDn, "<PgDn>x<PgDn>", 3, 'x'},
    {"PgUp is the mirror image", 6, 6, key::kPgUp, "<PgUp><PgUp>", 3, 0},
    {"PgUp stops at label 1", 6, 3, key::kPgUp, "<PgUp><PgUp><PgUp>", 1, key::kPgUp},
};

class Paging : public DocumentScreen, public ::testing::WithParamInterface<PagingCase> {};

// The first key goes directly to documentKey, so peekKey afterwards sees just what the run of
// typed-ahead keys left behind.
TEST_P(Paging, TypedAheadKeysMoveWithOneRedraw) {
  const PagingCase& c = GetParam();
  makeDocument(c.labels);
  start(c.typedAhead, c.start);
  documentKey(c.key);
  EXPECT_EQ(docScreen.currentLabel, c.wantCurrent);
  EXPECT_EQ(docScreen.viewsShown, 1);
  EXPECT_EQ(peekKey(), c.wantNextKey);
  // The box shows the label arrived at, not one passed on the way.
  const std::string want = "L" + std::to_string(c.wantCurrent) + ".1";
  bool shown = false;
  for (int row = 2; row <= 18; ++row) shown = shown || test::rowText(row).find(want + " ") != std::string::npos;
  EXPECT_TRUE(shown) << want;
  EXPECT_NE(test::rowText(kLabelStatusRow).find("Label# " + std::to_string(c.wantCurrent) + " / "), std::string::npos);
}

// Test names may hold only letters, digits and underscores and must differ, so "PgUp stops at
// label 1" becomes PgUp_stops_at_label_1. Two case names that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Table, Paging, ::testing::ValuesIn(kPagingCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// ---- the ends: flash, nothing moves, typed-ahead keys dropped ----

struct EndCase {
  const char* name;
  int labels, start;
  std::set<int> marked;
  bool list;
  int key;
  int wantCurrent;
  bool wantFlash;
};

// The search for a marked label doesn't wrap round: from 3 with only 2 marked, Ctrl-PgDn stays at
// 3. Of several marks the nearest in that direction is taken, so from 5 with 2 and 4 marked,
// Ctrl-PgUp stops at 4. Without labels the current label is 0 and stays so.
const EndCase kEndCases[] = {
    {"PgDn on the last label", 3, 3, {}, false, key::kPgDn, 3, true},
    {"PgUp on the first label", 3, 1, {}, false, key::kPgUp, 1, true},
    {"Down on the last label of the list", 3, 3, {}, true, key::kDown, 3, true},
    {"Ctrl-PgDn with no marked label behind", 5, 3, {2}, false, key::kCtrlPgDn, 3, true},
    {"Ctrl-PgUp with no marked label before", 5, 3, {4, 5}, false, key::kCtrlPgUp, 3, true},
    {"Ctrl-PgDn finds the next marked label", 5, 1, {2, 4}, false, key::kCtrlPgDn, 2, false},
    {"Ctrl-PgUp finds the previous marked label", 5, 5, {2, 4}, true, key::kCtrlPgUp, 4, false},
    {"PgDn without labels", 0, 0, {}, false, key::kPgDn, 0, true},
};

class Ends : public DocumentScreen, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, FlashAndStayOrMove) {
  const EndCase& c = GetParam();
  makeDocument(c.labels, 3, 20, c.marked);
  start("", c.start, c.list);
  showStatus("status line text");
  std::vector<uint8_t> before;
  for (int col = 1; col <= kScreenCols; ++col) before.push_back(attrAt(kScreenRows, col));
  // Put in after start, so that only the key under test can use them up or drop them. None of them
  // is a paging key, so a move has to leave all three.
  screen.keyAhead = "abc";  // keys typed ahead
  const uint32_t ticks = tickCount();

  documentKey(c.key);

  EXPECT_EQ(docScreen.currentLabel, c.wantCurrent);
  std::vector<uint8_t> after;
  for (int col = 1; col <= kScreenCols; ++col) after.push_back(attrAt(kScreenRows, col));
  EXPECT_EQ(after, before);  // the flash leaves the status line as it was
  if (c.wantFlash) {
    // The clock has to advance during the flash itself, so the ticks are read just before the key
    // and compared just after it.
    EXPECT_GE(tickCount() - ticks, 6u);  // six inversions, a tick each
    EXPECT_EQ(screen.keyAhead, "");
    EXPECT_EQ(docScreen.viewsShown, 0);
  } else {
    EXPECT_EQ(screen.keyAhead, "abc");
    EXPECT_EQ(docScreen.viewsShown, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Ends, ::testing::ValuesIn(kEndCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// ---- the list view ----

TEST_F(DocumentScreen, ListViewPagesBySixteenClampedAtTheEnds) {
  // Twenty labels are more than the 17 rows the list shows. A page step is 16, one row less, so
  // one row of the old page stays in view: from 1, PgDn goes to 17, the last visible row, and the
  // last full page starts at 20 - 17 + 1 = 4.
  makeDocument(20);
  start("", 1);
  toggleListView();
  EXPECT_EQ(docScreen.listTop, 1);
  struct Step {
    int key;
    int wantCurrent, wantTop;
  } steps[] = {
      {key::kPgDn, 17, 1},   // still on screen: only the bar moves
      {key::kPgDn, 20, 4},   // 33 clamped to the last label, list scrolled to show it
      {key::kPgUp, 4, 4},
      {key::kPgUp, 1, 1},    // -12 clamped to the first
      {key::kEnd, 20, 4},    // a full redraw fills the page
      {key::kHome, 1, 1},
      {key::kDown, 2, 1},
  };
  // The steps build on each other, each starting from the label and list top the one before left,
  // so their order matters.
  for (const Step& s : steps) {
    documentKey(s.key);
    EXPECT_EQ(docScreen.currentLabel, s.wantCurrent) << s.key;
    EXPECT_EQ(docScreen.listTop, s.wantTop) << s.key;
    // The first row shows the list top, and the bar is on the current row.
    EXPECT_NE(test::rowText(kListFirstRow).find("L" + std::to_string(s.wantTop) + ".1 "), std::string::npos) << s.key;
    // With label 17 current and the top at 1 the bar is 16 rows below the first row.
    const int barRow = kListFirstRow + s.wantCurrent - s.wantTop;
    EXPECT_EQ(attrAt(barRow, 10), highlightAttribute(colourOf(kColMainArea))) << s.key;
    // A neighbouring row must have the plain colour, which shows that the bar didn't leave a
    // trail. Above the first row there is no list row, so there the row below is looked at.
    EXPECT_EQ(attrAt(barRow == kListFirstRow ? barRow + 1 : barRow - 1, 10), colourOf(kColMainArea)) << s.key;
  }
}

TEST_F(DocumentScreen, TabCyclesTheListLineOfAThreeLineLabel) {
  makeDocument(4, 3);
  start("", 2, true);
  std::vector<int> shown;
  auto lineShown = [] {
    // Looks for label 1 because it stands in the first row although label 2 is current. The result
    // is 0 if none of its lines is there.
    for (int line = 1; line <= 3; ++line)
      if (test::rowText(kListFirstRow).find("L1." + std::to_string(line)) != std::string::npos) return line;
    return 0;
  };
  shown.push_back(lineShown());
  for (int i = 0; i < 3; ++i) {
    documentKey(key::kTab);
    shown.push_back(lineShown());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1}));
  documentKey(key::kShiftTab);
  EXPECT_EQ(docScreen.listLine, 3);
  EXPECT_EQ(docScreen.currentLabel, 2);
}

TEST_F(DocumentScreen, ListRowsShowMarkNumberAndLine) {
  makeDocument(3, 3, 20, {2});
  start("", 1, true);
  const std::string marked = test::rowText(kListFirstRow + 1);
  // A row starts with the mark in the first column, then the number right-aligned in five columns,
  // a blank and the label's line. An unmarked row has a blank in place of the mark.
  EXPECT_EQ(marked.substr(0, 14), std::string("\xFB") + "    2 L2.1   ");
  EXPECT_EQ(test::rowText(kListFirstRow).substr(0, 8), "     1 L");
  documentKey(key::kSpace);  // marks label 1 and shows it at once
  EXPECT_EQ(test::rowText(kListFirstRow)[0], '\xFB');
  EXPECT_EQ(doc.markedCount, 2);
  // A wholly blank row gives npos, which passes too. Something at index 79 or beyond is allowed.
  EXPECT_TRUE(test::rowText(kListFirstRow + 3).find_first_not_of(' ') >= 79u);  // no label 4
}

TEST_F(DocumentScreen, ToggleListViewAndBack) {
  makeDocument(5);
  start("", 3);
  toggleListView();
  EXPECT_NE(doc.header.listView, 0);
  // All five labels would fit from label 1 on, but switching to the list still starts it at the
  // current one.
  EXPECT_EQ(docScreen.listTop, 3);  // the current label in the first row
  EXPECT_NE(test::rowText(kListFirstRow).find("L3.1"), std::string::npos);
  documentKey(key::altLetter('V'));
  EXPECT_EQ(doc.header.listView, 0);
  const LabelBox box = labelBoxGeometry(3, 20);
  // The box counts columns from 1 and the string from 0, so index box.left is the first column
  // inside the frame.
  EXPECT_EQ(test::rowText(box.top + 1).substr(box.left, 4), "L3.1");
  // The view is kept in the document's header, yet switching it doesn't count as a change to save.
  EXPECT_FALSE(doc.modified);
}

// ---- the single-label view ----

TEST_F(DocumentScreen, UpAndDownScrollOnlyLabelsLongerThanTheBox) {
  struct Case {
    int lines;
    std::vector<int> keys;
    int wantTop;
  } cases[] = {
      {5, {key::kDown, key::kDown}, 1},
      {20, {key::kDown, key::kDown}, 3},
      {20, {key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown}, 6},
      {20, {key::kDown, key::kUp, key::kUp}, 1},
  };
  for (const Case& c : cases) {
    // boxTopLine would otherwise carry over from the case before, as makeDocument resets only the
    // document.
    resetDocumentScreen();
    makeDocument(2, c.lines);
    start("", 1);
    for (int k : c.keys) documentKey(k);
    EXPECT_EQ(docScreen.boxTopLine, c.wantTop) << c.lines;
    EXPECT_EQ(docScreen.currentLabel, 1);
  }
}

TEST_F(DocumentScreen, HomeEndAndScrollBarJump) {
  makeDocument(9);
  start("", 4);
  documentKey(key::kEnd);
  EXPECT_EQ(docScreen.currentLabel, 9);
  documentKey(key::kHome);
  EXPECT_EQ(docScreen.currentLabel, 1);
  jumpToLabel(6);
  EXPECT_EQ(docScreen.currentLabel, 6);
  jumpToLabel(40);  // clamped
  EXPECT_EQ(docScreen.currentLabel, 9);
}

TEST_F(DocumentScreen, NoLabelsShowAnEmptyBox) {
  makeDocument(0);
  doc.labelTemplate[0].replace(0, 5, "Name:");
  // Label 3 is asked for on purpose: with no labels, drawing has to bring the current label down
  // to 0. The template's text must not appear as if it were a label.
  start("", 3);
  EXPECT_EQ(docScreen.currentLabel, 0);
  EXPECT_NE(test::rowText(kLabelStatusRow).find("Label# 0 / 0"), std::string::npos);
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(test::rowText(row).find("Name:"), std::string::npos) << row;
}

TEST_F(DocumentScreen, AltMGoesToTheNumberEntered) {
  makeDocument(12);
  start("7<Enter>", 2);
  documentKey(key::altLetter('M'));
  EXPECT_EQ(docScreen.currentLabel, 7);
  // Only the keys are renewed here. The document and the current label 7 stay, so the cancelled
  // dialog has something to keep.
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  documentKey(key::altLetter('M'));  // cancelled: stays
  EXPECT_EQ(docScreen.currentLabel, 7);
}

TEST_F(DocumentScreen, AltEStoresAChangedLabelInItsSlot) {
  makeDocument(3);
  // Sorted order: position 1 shows entry 3's text.
  std::swap(labelSlot(1), labelSlot(3));
  // X overwrites the first letter, so L3.1 becomes X3.1. The edit must go to the entry that
  // position 1 points to; storing it by position would spoil the text now shown at position 3.
  start("X<Esc>", 1);
  documentKey(key::altLetter('E'));
  EXPECT_TRUE(doc.modified);
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0].substr(0, 4), "X3.1");
  fetchLabel(3);
  EXPECT_EQ(doc.currentLabel[0].substr(0, 4), "L1.1");

  // Cleared so that the second visit to the editor can be judged by itself. An unchanged nextBlock
  // shows as well that no text was stored.
  doc.modified = false;
  ASSERT_EQ(test::startHeadless("<Esc>"), "");
  const int16_t nextBlock = doc.header.nextBlock;
  documentKey(key::altLetter('E'));  // left unchanged: nothing stored
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.header.nextBlock, nextBlock);
}

TEST_F(DocumentScreen, AltEStoresALabelClearedBackToTheTemplate) {
  // Every line blanked (the template is blank): the label is stored empty,
  // not left with its old text.
  makeDocument(2);
  // Ctrl-K empties the line the cursor is on, so it is needed once for each of the three lines,
  // with Down between them.
  start("<C-k><Down><C-k><Down><C-k><Esc>", 2);
  documentKey(key::altLetter('E'));
  EXPECT_TRUE(doc.modified);
  fetchLabel(2);
  // The cleared lines come back at the full width of 20 blanks, not as empty strings.
  for (const std::string& line : doc.currentLabel) EXPECT_EQ(line, std::string(20, ' '));
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0].substr(0, 4), "L1.1");
}

}  // namespace
}  // namespace vlr
