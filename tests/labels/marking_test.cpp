// Marking labels: the actions over ranges, menus 4 and 7, the range dialog
// 465 and the toggle of the current label, with the marked count in step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/marking.h"
#include "platform/dos_file.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Drives label marking from three sides: applyMarkAction called directly, the toggle of the
// current label, and the complete menu path fed with scripted keys. The Marking fixture clears the
// global document, screen and menu state, and makeDocument then fills in numbered labels and a
// starting selection. After an action the tests read the selection back label by label and compare
// its size with doc.markedCount, because the count is kept apart from the marks and could drift
// from them. The last test checks the range dialog's template without running it.
std::set<int> markedLabels() {
  std::set<int> s;
  for (int n = 1; n <= labelCount(); ++n)
    if (isLabelMarked(n)) s.insert(n);
  return s;
}

class Marking : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetDocument();
    resetDocumentScreen();
    resetWindows();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
  }
  void TearDown() override {
    test::stopHeadless();
    resetDocument();
    resetTextOverlay();
  }
  static bool loadOverlay() { return test::loadShippedOverlay(); }
  void makeDocument(int count, std::set<int> marked) {
    resetDocument();
    for (int n = 1; n <= count; ++n) {
      doc.currentLabel = {"Label " + std::to_string(n)};
      ASSERT_TRUE(storeLabel(n));
      doc.header.labelCount = static_cast<int16_t>(n);
      labelSlot(n) = n;
    }
    // The marks come last, when all labels are stored and the header count already covers their
    // numbers.
    for (int n : marked) setLabelMarked(n, true);
  }
  test::MessageLog log{1};
  // A reference into log, so log has to stay declared before it: members are initialised in the
  // order of declaration.
  std::vector<int>& messages = log.codes;
};

struct ActionCase {
  const char* name;
  std::set<int> marked;
  MarkAction action;
  int first, last;
  std::set<int> want;
};

// All rows start from six labels. In the backwards row 4 to 2 is taken as 2 to 4, so 2 and 4 gain
// a mark and 3 loses its own. In the row 5 to 99 the end is cut to 6.
const ActionCase kActionCases[] = {
    {"mark all", {2}, MarkAction::mark, 1, 6, {1, 2, 3, 4, 5, 6}},
    {"unmark all", {2, 5}, MarkAction::unmark, 1, 6, {}},
    {"invert all", {2, 5}, MarkAction::invert, 1, 6, {1, 3, 4, 6}},
    {"mark a range", {6}, MarkAction::mark, 2, 4, {2, 3, 4, 6}},
    {"unmark a range", {1, 2, 3, 4, 5, 6}, MarkAction::unmark, 3, 5, {1, 2, 6}},
    {"invert a range given backwards", {3}, MarkAction::invert, 4, 2, {2, 4}},
    {"a range past the end stops at the last label", {}, MarkAction::mark, 5, 99, {5, 6}},
    {"nothing", {1}, MarkAction::none, 1, 6, {1}},
};

class MarkActions : public Marking, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MarkActions, ChangeTheSelectionAndTheCount) {
  const ActionCase& c = GetParam();
  makeDocument(6, c.marked);
  applyMarkAction(c.action, c.first, c.last);
  EXPECT_EQ(markedLabels(), c.want);
  EXPECT_EQ(doc.markedCount, static_cast<int>(c.want.size()));
  // markedLabels stops at labelCount, so a stray mark on label 7 would not show up in the set and
  // is asked for by itself.
  EXPECT_FALSE(isLabelMarked(7));  // never beyond the last label
}

INSTANTIATE_TEST_SUITE_P(Table, MarkActions, ::testing::ValuesIn(kActionCases), [](const auto& info) {
  std::string n = info.param.name;
  // GoogleTest accepts only letters, digits and underscores here, so "mark all" becomes mark_all.
  // Names must also stay distinct after the replacement. The cast matters because isalnum is
  // undefined for negative char values.
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST_F(Marking, ToggleCurrentLabelKeepsTheCountInStep) {
  makeDocument(4, {1});
  ASSERT_EQ(test::startHeadless(""), "");
  docScreen.currentLabel = 3;
  toggleCurrentMark();
  EXPECT_EQ(markedLabels(), (std::set<int>{1, 3}));
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_EQ(test::rowText(19).substr(0, 2), " \xFB");  // the status line shows the mark at once
  toggleCurrentMark();
  EXPECT_EQ(markedLabels(), (std::set<int>{1}));
  EXPECT_EQ(doc.markedCount, 1);
  EXPECT_FALSE(doc.modified);  // marks are not saved with the labels
}

struct MenuCase {
  const char* name;
  std::set<int> marked;
  int current;
  std::string keys;
  std::set<int> want;
  std::vector<int> wantMessages;
};

// The first key picks the labels (F1 all, F2 a range, F3 search), and the key after that choice
// picks the action (F1 mark, F2 unmark, F3 invert). A typed digit replaces the preset number: with
// label 1 current, "2" gives 2 and not 12. With label 4 current the untouched preset is 4 to 6, so
// unmarking leaves 1, 2 and 3.
const MenuCase kMenuCases[] = {
    {"all, invert", {2, 5}, 1, "<F1><F3>", {1, 3, 4, 6}, {}},
    {"all, mark", {}, 1, "<F1><F1>", {1, 2, 3, 4, 5, 6}, {}},
    {"all, Esc changes nothing", {2}, 1, "<F1><Esc>", {2}, {}},
    {"range 2 to 4, mark", {}, 1, "<F2>2<Tab>4<Enter><F1>", {2, 3, 4}, {}},
    {"range preset from the current label to the last, unmark", {1, 2, 3, 4, 5, 6}, 4, "<F2><Enter><F2>", {1, 2, 3},
     {}},
    {"range through the OK button, invert", {3}, 1, "<F2>3<Tab>5<A-O><F3>", {4, 5}, {}},
    {"range cancelled", {}, 1, "<F2>2<Esc>", {}, {}},
    {"search with nothing wired to it", {1}, 1, "<F3>", {1}, {}},
    {"Esc", {1}, 1, "<Esc>", {1}, {}},
};

class MarkMenus : public Marking, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MarkMenus, Menu4Menu7AndTheRangeDialog) {
  ASSERT_TRUE(loadOverlay()) << "VLRTXT.OVL not built";
  const MenuCase& c = GetParam();
  makeDocument(6, c.marked);
  ASSERT_EQ(test::startHeadless(c.keys), "");
  docScreen.currentLabel = c.current;
  markLabelsMenu();
  EXPECT_EQ(markedLabels(), c.want);
  EXPECT_EQ(doc.markedCount, static_cast<int>(c.want.size()));
  EXPECT_EQ(messages, c.wantMessages);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkMenus, ::testing::ValuesIn(kMenuCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST_F(Marking, RangeDialogTemplateHasItsFourFields) {
  ASSERT_TRUE(loadOverlay()) << "VLRTXT.OVL not built";
  Dialog d;
  buildDialog(d, txt::kRangeDialog, 4);
  ASSERT_EQ(d.count(), 4);
  const int kinds[] = {kEntryField, kEntryField, kPushButton, kPushButton};
  const WindowEdges e = windowEdges(d.window);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(d.field(k).kind, kinds[k - 1]) << k;
    EXPECT_GT(d.field(k).row, e.top) << k;
    EXPECT_LT(d.field(k).row, e.bottom) << k;
    EXPECT_GT(d.field(k).col, e.left) << k;
    // Fields count from 1 but captions and kinds from 0, hence k - 1. A caption of 4 characters at
    // column 10 ends at 13, and the test asks for a right edge of 15 or more.
    EXPECT_LT(d.field(k).col + static_cast<int>(d.captions[static_cast<size_t>(k - 1)].size()), e.right) << k;
  }
  EXPECT_EQ(d.field(1).width, 5);
  EXPECT_EQ(d.field(1).bracketCol, d.field(2).bracketCol);  // the two numbers line up
}

}  // namespace
}  // namespace vlr
