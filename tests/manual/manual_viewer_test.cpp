// The viewer's logic as tables of keys: the top line and its clamping, the
// page shown, F1, the two-page buffer and the search.
#include "manual/manual_viewer.h"

#include <gtest/gtest.h>

#include "manual_fixture.h"
#include "platform/console.h"

namespace vlr {
namespace {

constexpr int kPages = 5;
constexpr int kLastTop = kPages * 64 - 23;  // 297

TEST(ManualViewer, KeysMoveAndClampTheTopLine) {
  struct Case {
    int top;
    int key;
    int expected;
  };
  const Case cases[] = {
      {1, key::kDown, 2},          {1, key::kUp, 1},          {10, key::kUp, 9},
      {1, key::kPgDn, 23},         {23, key::kPgUp, 1},       {10, key::kPgUp, 1},
      {100, key::kHome, 1},        {1, key::kEnd, kLastTop},  {kLastTop, key::kDown, kLastTop},
      {kLastTop - 5, key::kPgDn, kLastTop},                   {kLastTop, key::kPgUp, kLastTop - 22},
  };
  for (const Case& c : cases) {
    ViewerState view;
    startViewer(view, kPages);
    view.top = c.top;
    EXPECT_TRUE(applyViewerKey(view, c.key)) << c.key;
    EXPECT_EQ(view.top, c.expected) << "top " << c.top << " key " << c.key;
  }
  ViewerState view;
  startViewer(view, kPages);
  view.top = 50;
  EXPECT_FALSE(applyViewerKey(view, 'x'));
  EXPECT_EQ(view.top, 50);
}

TEST(ManualViewer, ThePageShownIsThePageOfTheBottomLine) {
  struct Case {
    int top;
    int page;
  };
  // Rows 2..24 show positions top .. top + 22; page p owns (p - 1) * 64 .. p * 64 - 1.
  const Case cases[] = {{1, 1}, {41, 1}, {42, 2}, {64, 2}, {105, 2}, {106, 3}, {kLastTop, kPages}};
  for (const Case& c : cases) {
    ViewerState view;
    startViewer(view, kPages);
    view.top = c.top;
    EXPECT_EQ(shownPage(view), c.page) << "top " << c.top;
  }
}

TEST(ManualViewer, EndShowsTheLast23PositionsOfTheManual) {
  PageStore store;
  ASSERT_TRUE(test::openSample(store, test::sampleManual(kPages)));
  ViewerState view;
  startViewer(view, store.pageCount);
  PageBuffer buffer;
  applyViewerKey(view, key::kEnd);
  ASSERT_EQ(fillBuffer(buffer, store, view.top), kStoreOk);
  // The last page's lines 41..63: positions (P - 1) * 64 + 41 .. P * 64 - 1.
  for (int row = 0; row < kViewLines; ++row)
    EXPECT_EQ(bufferedLine(buffer, view.top + row), test::sampleLine(kPages, 41 + row));
  EXPECT_EQ(shownPage(view), kPages);
}

TEST(ManualViewer, PageNumberAnswers) {
  struct Case {
    const char* answer;
    int expected;  // top line afterwards, from 150
  };
  const Case cases[] = {
      {"", 150},   {"0", 150},  {"   ", 150}, {"000", 150},  // blank or 0 keeps the position
      {"1", 1},    {"2", 64},   {"  3", 128}, {"5", 256},
      {"6", kLastTop},          {"999", kLastTop},            // past the end: the last top line
  };
  for (const Case& c : cases) {
    ViewerState view;
    startViewer(view, kPages);
    view.top = 150;
    goToPage(view, c.answer);
    EXPECT_EQ(view.top, c.expected) << '"' << c.answer << '"';
  }
}

TEST(ManualViewer, TheBufferMovesAPageInsteadOfReadingItAgain) {
  PageStore store;
  ASSERT_TRUE(test::openSample(store, test::sampleManual(kPages)));
  PageBuffer buffer;
  struct Step {
    int top;
    int first, second;  // pages buffered afterwards
    int reads;          // pages read by this step
  };
  const Step walk[] = {
      {1, 1, 2, 2},         // the first screen: pages 1 and 2
      {100, 1, 2, 0},       // 100..122, all on page 2: buffered
      {120, 2, 3, 1},       // 120..142 reaches page 3: page 2 moves to the front
      {60, 1, 2, 1},        // back up: page 2 moves behind, page 1 is read
      {200, 4, 5, 2},       // a jump: both read
      {kLastTop, 4, 5, 0},  // End: page 5 alone, buffered
      {150, 3, 4, 1},       // page 4 moves behind, page 3 is read
      {260, 5, 0, 1},       // the last page has no page after it
  };
  for (const Step& s : walk) {
    const int before = store.pageReads;
    ASSERT_EQ(fillBuffer(buffer, store, s.top), kStoreOk);
    EXPECT_EQ(buffer.firstPage, s.first) << "top " << s.top;
    EXPECT_EQ(buffer.secondPage, s.second) << "top " << s.top;
    EXPECT_EQ(store.pageReads - before, s.reads) << "top " << s.top;
    for (int row = 0; row < kViewLines; ++row) {
      const int pos = s.top + row, page = pos / 64 + 1, line = pos % 64;
      EXPECT_EQ(bufferedLine(buffer, pos), line == 0 ? "" : test::sampleLine(page, line)) << pos;
    }
  }
}

TEST(ManualViewer, SearchFindsAHitOnALaterPageAndShowsItOnTheThirdRow) {
  ManualText m = test::sampleManual(kPages, 30);
  m.pages[3][9] = "Printing an envelope";   // page 4 line 10
  m.pages[4][0] = "more about ENVELOPES";   // page 5 line 1
  PageStore store;
  ASSERT_TRUE(test::openSample(store, m));
  ViewerState view;
  startViewer(view, store.pageCount);
  PageBuffer buffer;
  fillBuffer(buffer, store, view.top);

  view.searchText = searchUpper("Envelope");
  ASSERT_TRUE(searchManual(view, buffer, store));
  EXPECT_EQ(view.foundPosition, 3 * 64 + 10);
  EXPECT_EQ(view.top, view.foundPosition - 2);
  EXPECT_EQ(view.foundColumn, 13);
  EXPECT_TRUE(view.showingHit);

  // Space goes on from the line below the third row.
  ASSERT_TRUE(searchManual(view, buffer, store));
  EXPECT_EQ(view.foundPosition, 4 * 64 + 1);
  EXPECT_EQ(view.foundColumn, 12);

  // No further hit: the position stays.
  const int top = view.top;
  EXPECT_FALSE(searchManual(view, buffer, store));
  EXPECT_EQ(view.top, top);
  EXPECT_FALSE(view.showingHit);
}

TEST(ManualViewer, SearchStartsBelowTheThirdRowAndKeepsTheTopInRange) {
  ManualText m = test::sampleManual(2, 63);
  m.pages[0][2] = "needle on row 4";  // position 3: the screen's third row from top 1
  m.pages[1][62] = "last needle";     // position 127, the manual's last line
  PageStore store;
  ASSERT_TRUE(test::openSample(store, m));
  ViewerState view;
  startViewer(view, store.pageCount);
  PageBuffer buffer;
  view.searchText = "NEEDLE";
  view.top = 1;
  ASSERT_TRUE(searchManual(view, buffer, store));
  EXPECT_EQ(view.foundPosition, 127);  // position 3 (row 3) was not searched again
  EXPECT_EQ(view.top, view.lastTop);   // 125 would pass the last top line
}

}  // namespace
}  // namespace vlr
