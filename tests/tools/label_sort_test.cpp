// The label sort: the Shell sort on the slot array by one or two keys, its
// increments and step total, the progress window, the interruption, and the
// sort command with its dialog as the user meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "labels/labels_texts.h"
#include "tools/label_keys.h"
#include "tools/label_sort.h"
#include "tools/tools_texts.h"
#include "tools_fixture.h"

namespace vlr {
namespace {

using test::ToolsTest;

// The Shell sort is checked at two levels. The LabelSort tests build a document, put settings in
// the shared tools.sort, call sortLabelSlots and read the result through the slot array, where
// position n holds the number of the entry shown there. The SortCommand tests run the whole
// command behind scripted keys, which are set up before the command is called, and look at marks,
// the modified flag and messages. Document and tools are global, so the fixture resets them around
// each test.
class LabelSort : public ToolsTest {};

std::vector<int> slots() {
  std::vector<int> s;
  for (int n = 1; n <= labelCount(); ++n) s.push_back(labelSlot(n));
  return s;
}

std::vector<int> storageOrder(int n) {
  std::vector<int> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = i + 1;
  return s;
}

// The increments here have the form 2^k - 1. The step total is a worst case: for five labels
// increment 3 pairs positions 1-4 and 2-5, two steps, and increment 1 adds 5 * 4 / 2 = 10.
TEST(SortIncrements, FirstIncrementAndStepTotal) {
  const struct {
    int n, increment;
    uint32_t total;
  } cases[] = {
      {0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {4, 1, 6}, {5, 3, 2 + 10},
      {12, 3, 0}, {13, 7, 0}, {4914, 255, 0}, {4915, 511, 0}, {9999, 511, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstSortIncrement(c.n), c.increment) << "n = " << c.n;
    // A total of 0 in a row with n above 1 means that only the increment is checked; for n of 0
    // and 1 zero is the real expectation.
    if (c.total != 0 || c.n <= 1) {
      EXPECT_EQ(sortStepTotal(c.n), c.total) << "n = " << c.n;
    }
  }
  // The total of 9999 labels passes what 32-bit percentages could multiply.
  EXPECT_GT(sortStepTotal(9999), 50000000u);
}

struct OrderCase {
  const char* name;
  std::vector<std::string> lines;
  SortSettings settings;
  std::vector<std::string> want;
};

SortSettings settingsWith(int mode, bool descending = false, bool ignoreCase = false, int column = 1) {
  SortSettings s;
  s.keyMode1 = static_cast<int16_t>(mode);
  s.descending = descending;
  s.ignoreCase = ignoreCase;
  s.keyColumn1 = static_cast<int16_t>(column);
  return s;
}

TEST_F(LabelSort, OrdersByTheKey) {
  const OrderCase cases[] = {
      {"two descending, already in order", {"B", "A"}, settingsWith(kKeyWholeLine, true), {"B", "A"}},
      {"two ascending, one swap", {"B", "A"}, settingsWith(kKeyWholeLine), {"A", "B"}},
      {"case counts", {"apple", "Zebra"}, settingsWith(kKeyWholeLine), {"Zebra", "apple"}},
      {"case ignored", {"Zebra", "apple"}, settingsWith(kKeyWholeLine, false, true), {"apple", "Zebra"}},
      {"last word", {"Mary Ann Jones", "Tom Adams", "Smith"}, settingsWith(kKeyLastWord),
       {"Tom Adams", "Mary Ann Jones", "Smith"}},
      {"first word past blanks", {"  Jones Mary", "Brown Ann"}, settingsWith(kKeyFirstWord),
       {"Brown Ann", "  Jones Mary"}},
      {"from column", {"1234ABCD", "0000ZZ", "9999AAAA"}, settingsWith(kKeyFromColumn, false, false, 5),
       {"9999AAAA", "1234ABCD", "0000ZZ"}},
      // Keys of equal width: a trailing blank sorts before any letter.
      {"blank padding", {"AB C", "AB", "A"}, settingsWith(kKeyWholeLine), {"A", "AB", "AB C"}},
      {"blank line first", {"Carter", "", "Adams"}, settingsWith(kKeyWholeLine), {"", "Adams", "Carter"}},
  };
  for (const OrderCase& c : cases) {
    // Rebuilding the document puts the slots back to storage order, and assigning the whole
    // settings struct keeps one row's mode or column from reaching the next.
    makeLines(c.lines);
    tools.sort = c.settings;
    EXPECT_TRUE(sortLabelSlots({}));
    EXPECT_EQ(shownOrder(), c.want) << c.name;
  }
}

TEST_F(LabelSort, TheSecondKeyDecidesOnlyBetweenEqualFirstKeys) {
  makeDocument({{"Smith", "Zoe"}, {"Adams", "Zack"}, {"Smith", "Anna"}, {"Brown", "Bob"}, {"Adams", "Al"}});
  tools.sort.useSecondKey = true;
  tools.sort.keyLine2 = 2;
  ASSERT_TRUE(sortLabelSlots({}));
  std::vector<std::string> got;
  for (int n = 1; n <= labelCount(); ++n) got.push_back(lineOf(n) + " " + lineOf(n, 2));
  EXPECT_EQ(got, (std::vector<std::string>{"Adams Al", "Adams Zack", "Brown Bob", "Smith Anna", "Smith Zoe"}));

  tools.sort.descending = true;
  ASSERT_TRUE(sortLabelSlots({}));
  got.clear();
  for (int n = 1; n <= labelCount(); ++n) got.push_back(lineOf(n) + " " + lineOf(n, 2));
  EXPECT_EQ(got, (std::vector<std::string>{"Smith Zoe", "Smith Anna", "Brown Bob", "Adams Zack", "Adams Al"}));
}

// The sizes start the sort at different increments: 3 labels need only increment 1, 13 begin at 7
// and 5000 at 511. The fixed seed makes a failure repeat with the same labels.
TEST_F(LabelSort, ManyLabelsEndInKeyOrderWhicheverIncrementsRun) {
  std::mt19937 random(18);
  for (int n : {3, 13, 40, 300, 5000}) {
    std::vector<std::vector<std::string>> labels;
    for (int i = 0; i < n; ++i) {
      // One to three letters out of A to D give at most 4 + 16 + 64 = 84 first keys, and with 50
      // numbers 4200 pairs, so 5000 labels are sure to hold ties on both keys.
      std::string first(1 + random() % 3, 'A');
      for (char& ch : first) ch = static_cast<char>('A' + random() % 4);
      // The number is compared as text, so 10 comes before 9.
      labels.push_back({first, std::to_string(random() % 50)});
    }
    makeDocument(labels, 2, 8);
    for (bool descending : {false, true}) {
      tools.sort = SortSettings{};
      tools.sort.descending = descending;
      tools.sort.useSecondKey = true;
      tools.sort.keyLine2 = 2;
      uint32_t last = 0, calls = 0;
      SortCallbacks cb;
      cb.progress = [&](uint32_t counter, uint32_t total) {
        EXPECT_GE(counter, last);
        EXPECT_EQ(total, sortStepTotal(n));
        last = counter;
        ++calls;
      };
      ASSERT_TRUE(sortLabelSlots(cb));
      // The total is a worst case, so steps saved when an insertion finds its place early must
      // still be counted. As last starts at 0, this also fails if progress was never told.
      EXPECT_EQ(last, sortStepTotal(n)) << "the counter ends at the total";
      EXPECT_LE(calls, 101u) << "the progress is told only when its percentage changes";
      std::vector<std::pair<std::string, std::string>> keys;
      for (int p = 1; p <= n; ++p) {
        std::string a = labels[static_cast<size_t>(labelSlot(p) - 1)][0], b = labels[static_cast<size_t>(labelSlot(p) - 1)][1];
        a.resize(8, ' ');
        b.resize(8, ' ');
        keys.emplace_back(a, b);
      }
      // Descending order is ascending order read from the back; equal neighbours pass both ways.
      if (descending)
        EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << n;
      else
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << n;
      // Order alone would not notice one entry shown twice and another lost, so the sorted slots
      // must be exactly 1..n.
      std::vector<int> s = slots();
      std::sort(s.begin(), s.end());
      EXPECT_EQ(s, storageOrder(n)) << "a permutation of the entries";
    }
  }
}

// The first sort leaves the slots at 4, 3, 2, 1, 5, 6. A stop must end at 1..6, so neither a
// half-sorted state nor the order before the call may remain.
TEST_F(LabelSort, AStopPutsTheStorageOrderBackEvenAfterAnEarlierSort) {
  makeLines({"D", "C", "B", "A", "E", "F"});
  ASSERT_TRUE(sortLabelSlots({}));
  ASSERT_EQ(shownOrder(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  int asked = 0;
  SortCallbacks cb;
  cb.keepGoing = [&] {
    ++asked;
    return false;
  };
  tools.sort.descending = true;
  EXPECT_FALSE(sortLabelSlots(cb));
  EXPECT_EQ(asked, 1) << "asked after the first insertion step";
  EXPECT_EQ(slots(), storageOrder(6));

  // Going on when asked finishes the sort.
  cb.keepGoing = [&] { return ++asked > 0; };
  EXPECT_TRUE(sortLabelSlots(cb));
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"F", "E", "D", "C", "B", "A"}));
}

TEST_F(LabelSort, EmptyLabelsSortAsBlankKeys) {
  makeDocument({{"Brown"}, {}, {"Adams"}});
  ASSERT_TRUE(sortLabelSlots({}));
  // Entry 2 has no stored text and comes first as a blank key. If it took over the text of the
  // label before it, it would be keyed as Brown and land behind Adams.
  EXPECT_EQ(slots(), (std::vector<int>{2, 3, 1}));
}

TEST_F(LabelSort, ProgressWindowShowsPercentAndTrack) {
  ASSERT_TRUE(loadOverlay());
  ASSERT_EQ(test::startHeadless(""), "");
  const std::string before = test::rowUtf8(8);
  // Called with 0, 0 the function opens the window if there is none and closes it if there is one,
  // so these calls come in pairs.
  sortProgress(0, 0);
  ASSERT_NE(tools.progress.handle, 0);
  const std::string text = cp437ToUtf8(getText(txt::kSortProgressText));
  EXPECT_NE(test::rowUtf8(8).find(text + " 0%"), std::string::npos) << test::rowUtf8(8);
  EXPECT_EQ(test::rowText(10).substr(27, 25), std::string(25, '\xB1'));
  // The track has 25 cells from column 28: 50 percent gives 50 * 25 / 100 = 12.5, rounded down to
  // 12 blank cells, with 13 still shaded.
  sortProgress(50, 100);
  EXPECT_NE(test::rowUtf8(8).find(text + " 50%"), std::string::npos);
  EXPECT_EQ(test::rowText(10).substr(27, 25), std::string(12, ' ') + std::string(13, '\xB1'));
  EXPECT_EQ(tools.progress.shownCells, 12);
  sortProgress(100, 100);
  EXPECT_EQ(test::rowText(10).substr(27, 25), std::string(25, ' '));
  // The frame: 7 rows from row 6, 40 columns (shadow included) from column 21.
  EXPECT_EQ(static_cast<unsigned char>(test::rowText(6)[20]), 0xDA);
  EXPECT_EQ(static_cast<unsigned char>(test::rowText(12)[20]), 0xC0);
  sortProgress(0, 0);
  EXPECT_EQ(tools.progress.handle, 0);
  EXPECT_EQ(test::rowUtf8(8), before);
}

// The command as the user meets it: the dialog, the sort, the message.
class SortCommand : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(loadOverlay());
  }
};

TEST_F(SortCommand, SortsMarksNothingAndSaysItIsDone) {
  makeLines({"Carter", "Adams", "Brown"});
  setLabelMarked(1, true);
  setLabelMarked(3, true);
  // The first Enter accepts the dialog as it stands, the last one answers the closing message.
  ASSERT_EQ(test::startHeadless("<Enter><Wait 1><Screen><Enter>"), "");
  sortLabels();
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"Adams", "Brown", "Carter"}));
  EXPECT_EQ(doc.markedCount, 0);
  EXPECT_FALSE(isLabelMarked(1) || isLabelMarked(3));
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(tools.progress.handle, 0);
}

// With nothing to put in order the command still runs to its end: it clears the marks and sets the
// modified flag as a real sort does.
TEST_F(SortCommand, NoLabelsOrOneStillFinishes) {
  for (int count : {0, 1}) {
    makeLines(std::vector<std::string>(static_cast<size_t>(count), "Only"));
    if (count == 1) setLabelMarked(1, true);
    ASSERT_EQ(test::startHeadless("<Enter><Wait 1><Screen><Enter>", "", false), "");
    sortLabels();
    EXPECT_TRUE(doc.modified) << count;
    EXPECT_EQ(doc.markedCount, 0) << count;
  }
}

TEST_F(SortCommand, AKeyPressAsksAndNoStopsWithTheStorageOrder) {
  makeLines({"D", "C", "B", "A", "E"});
  tools.sort.descending = true;
  // This direct sort shows E, D, C, B, A, so the storage order found at the end can only come from
  // the stop.
  ASSERT_TRUE(sortLabelSlots({}));
  doc.modified = false;
  setLabelMarked(2, true);
  // x arrives during the sort; N answers the question.
  ASSERT_EQ(test::startHeadless("<Enter>x<Wait 1>N"), "");
  sortLabels();
  EXPECT_EQ(slots(), storageOrder(5));
  EXPECT_FALSE(doc.modified) << "an interrupted sort leaves the modified flag";
  EXPECT_EQ(doc.markedCount, 0) << "the selection is cleared in every case";
}

TEST_F(SortCommand, YesGoesOnSorting) {
  makeLines({"D", "C", "B", "A", "E"});
  ASSERT_EQ(test::startHeadless("<Enter>x<Wait 1>Y<Wait 1><Enter>"), "");
  sortLabels();
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(doc.modified);
}

TEST_F(SortCommand, CancelSortsNothingButKeepsWhatWasEdited) {
  makeLines({"B x", "A y"});
  // Last word (Alt-L), the line field set to 9 (limited to 3), then Cancel.
  ASSERT_EQ(test::startHeadless("<A-l><A-k>9<Tab><A-c>"), "");
  sortLabels();
  EXPECT_EQ(slots(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(tools.sort.keyMode1, kKeyLastWord);
  EXPECT_EQ(tools.sort.keyLine1, 3);

  // The dialog shows them again; with line 1 back, OK sorts by the last
  // words x and y, so the order stays.
  ASSERT_EQ(test::startHeadless("<A-k>1<Enter><Wait 1><Enter>"), "");
  sortLabels();
  EXPECT_EQ(tools.sort.keyMode1, kKeyLastWord);
  // By whole lines "A y" would come first; the unchanged order shows that the last-word mode kept
  // from the cancelled dialog was used.
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"B x", "A y"}));
}

TEST_F(SortCommand, HelpOpensOnTheDialogAndTheDialogGoesOn) {
  makeLines({"B", "A"});
  std::vector<int> topics;
  screenHooks.openHelp = [&](int topic) { topics.push_back(topic); };
  ASSERT_EQ(test::startHeadless("<A-h><Esc>"), "");
  EXPECT_FALSE(sortDialog());
  EXPECT_EQ(topics, std::vector<int>{txt::kHelpSortDialog});
}

TEST_F(SortCommand, LinkedDocumentsAreNotSorted) {
  makeLines({"B", "A"});
  doc.header.linkKind = 1;
  // No keys are scripted here: the refusal has to come before the dialog, with the recorded
  // message as its sign.
  sortLabels();
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgNotForLinked});
  doc.header.linkKind = 0;
  EXPECT_EQ(slots(), (std::vector<int>{1, 2}));
}

TEST_F(SortCommand, ResetOnADocumentGivesTheDefaults) {
  tools.sort.keyMode1 = kKeyFromColumn;
  tools.sort.keyColumn1 = 7;
  tools.sort.ignoreCase = true;
  resetToolsForDocument();
  EXPECT_EQ(tools.sort.keyMode1, kKeyWholeLine);
  EXPECT_EQ(tools.sort.keyColumn1, 1);
  EXPECT_FALSE(tools.sort.ignoreCase);
}

}  // namespace
}  // namespace vlr
