#include "screen/windows.h"

#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

class Windows : public WidgetTest {};

WindowRecord record(int row, int col, int width, int height, int frame, int body, int decoration = 0,
                    const std::string& title = "") {
  WindowRecord r;
  r.row = row;
  r.col = col;
  r.width = width;
  r.height = height;
  r.frame = frame;
  r.bodyAttr = body;
  r.decoration = decoration;
  r.title = title;
  return r;
}

TEST_F(Windows, ShadowedWindowFrameShadowAndRestore) {
  patternScreen();
  const auto before = snapshot();
  // row 5, col 10, width 20, height 6 with a shadow: frame 5..10 x 10..28,
  // shadow row 11 (cols 12..30) and cols 29..30 (rows 6..11).
  int h = openWindow(record(5, 10, 20, 6, -1, 0x30));
  ASSERT_EQ(h, 1);
  EXPECT_EQ(charAt(5, 10), 0xDA);
  EXPECT_EQ(charAt(5, 28), 0xBF);
  EXPECT_EQ(charAt(10, 10), 0xC0);
  EXPECT_EQ(charAt(10, 28), 0xD9);
  EXPECT_EQ(charAt(7, 28), 0xB3);
  EXPECT_EQ(cellAt(7, 15), makeCell(' ', 0x30));
  for (int col = 12; col <= 30; ++col) {
    EXPECT_EQ(attrAt(11, col), 8) << col;
    EXPECT_EQ(charAt(11, col), before[(11 - 1) * 80 + col - 1] & 0xFF) << "shadow keeps the characters";
  }
  for (int row = 6; row <= 10; ++row) {
    EXPECT_EQ(attrAt(row, 29), 8);
    EXPECT_EQ(attrAt(row, 30), 8);
  }
  EXPECT_NE(attrAt(11, 11), 8);
  EXPECT_NE(attrAt(12, 20), 8);
  EXPECT_NE(attrAt(5, 29), 8);
  closeWindow(h);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, NegativeBodyAttributeLeavesImage) {
  patternScreen();
  int h = openWindow(record(3, 3, 10, 4, 2, -0x17));
  ASSERT_NE(h, 0);
  EXPECT_EQ(cellAt(4, 5), makeCell(' ', 0x17));
  EXPECT_EQ(charAt(3, 3), 0xC9);
  const auto drawn = snapshot();
  closeWindow(h);
  EXPECT_EQ(snapshot(), drawn);
  EXPECT_FALSE(windows.slots[h].inUse);
}

TEST_F(Windows, TitleDrawnOnlyWhenItFits) {
  struct Case {
    int frame;
    std::string title;
    bool drawn;
    int at;  // column of the blank before the title
  };
  // width 20: the title width is 14 (12 with a shadow).
  const Case cases[] = {
      {1, "AB", true, 18},                  // 10 + (30 - 10 - 2 - 1) / 2
      {1, "ABCDEFGHIJKLMN", true, 12},      // exactly 14
      {1, "ABCDEFGHIJKLMNO", false, 0},     // 15: left out, not cut
      {-1, "ABCDEFGHIJKL", true, 12},       // 12 with a shadow, right edge 28
      {-1, "ABCDEFGHIJKLM", false, 0},
      {1, "AB        ", true, 18},          // trailing blanks do not count
  };
  for (const Case& c : cases) {
    resetVideo();
    resetWindows();
    int h = openWindow(record(5, 10, 20, 6, c.frame, 0x30, 0, c.title));
    std::string top = test::rowText(5);
    std::string trimmed = c.title.substr(0, c.title.find_last_not_of(' ') + 1);
    if (c.drawn) {
      EXPECT_EQ(top.substr(c.at - 1, trimmed.size() + 2), " " + trimmed + " ") << c.title;
    } else {
      EXPECT_EQ(top.find('A'), std::string::npos) << c.title;
    }
    closeWindow(h);
  }
}

TEST_F(Windows, ScrollBarsAndSeparator) {
  const int body = 0x1E, inverse = highlightAttribute(0x1E);
  // Both bars, no shadow: frame 2..12 x 5..25.
  openWindow(record(2, 5, 20, 10, 1, body, 3));
  EXPECT_EQ(cellAt(3, 25), makeCell(0x18, inverse));
  EXPECT_EQ(cellAt(11, 25), makeCell(0x19, inverse));
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(cellAt(row, 25), makeCell(0xB0, body)) << row;
  EXPECT_EQ(cellAt(12, 6), makeCell(0x1B, inverse));
  EXPECT_EQ(cellAt(12, 24), makeCell(0x1A, inverse));
  for (int col = 7; col <= 23; ++col) EXPECT_EQ(cellAt(12, col), makeCell(0xB0, body)) << col;

  // Separator: two rows above the bottom border, joined to the frame.
  openWindow(record(14, 30, 20, 8, -1, 0x30, -1));  // frame 14..21 x 30..48
  std::string row = test::rowText(19);
  EXPECT_EQ(static_cast<uint8_t>(row[29]), 0xC3);
  EXPECT_EQ(row.substr(30, 17), std::string(17, '\xC4'));
  EXPECT_EQ(static_cast<uint8_t>(row[47]), 0xB4);
}

TEST_F(Windows, ThumbPositions) {
  // Horizontal bar, no shadow: track from col 7 over width - 3 = 17 cells.
  struct Case {
    int position, total, col;
  };
  const Case cases[] = {
      {0, 10, 7}, {5, 10, 15}, {10, 10, 23}, {9, 10, 22}, {3, 0, 7}, {3, -4, 7}, {30000, 30000, 23}, {20000, 30000, 18},
  };
  for (const Case& c : cases) {
    resetVideo();
    resetWindows();
    int h = openWindow(record(2, 5, 20, 10, 1, 0x1E, 2));
    setHorizontalThumb(h, c.position, c.total);
    EXPECT_EQ(charAt(12, c.col), 0xDB) << c.position << "/" << c.total;
    EXPECT_EQ(windows.slots[h].record.thumb >> 8, c.col);
  }

  // Moving redraws the old cell as track; a negative position removes it;
  // a bar that the window lacks is left alone.
  resetVideo();
  resetWindows();
  int h = openWindow(record(2, 5, 20, 10, -1, 0x1E, 1));  // vertical, shadow: rows 4.., height - 4 = 6
  setVerticalThumb(h, 0, 5);
  EXPECT_EQ(charAt(4, 23), 0xDB);
  setVerticalThumb(h, 5, 5);
  EXPECT_EQ(charAt(4, 23), 0xB0);
  EXPECT_EQ(charAt(9, 23), 0xDB);
  EXPECT_EQ(windows.slots[h].record.thumb & 0xFF, 9);
  setVerticalThumb(h, -1, 5);
  EXPECT_EQ(charAt(9, 23), 0xB0);
  EXPECT_EQ(windows.slots[h].record.thumb, 0);
  setHorizontalThumb(h, 1, 2);
  EXPECT_EQ(windows.slots[h].record.thumb, 0);
}

TEST_F(Windows, EleventhWindowRefused) {
  for (int i = 1; i <= kWindowSlots; ++i) ASSERT_EQ(openWindow(record(i, i, 10, 3, 1, 0x07)), i);
  const auto before = snapshot();
  EXPECT_EQ(openWindow(record(15, 50, 10, 3, 1, 0x70, 0, "Late")), 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(windows.slots[10].record.row, 10);
  closeWindow(4);
  EXPECT_EQ(openWindow(record(15, 50, 10, 3, 1, 0x70)), 4);
}

TEST_F(Windows, ClearAndPrint) {
  int h = openWindow(record(5, 10, 20, 6, -1, 0x30));
  windowPrint(h, 2, 3, "Hi", 0x3F);
  EXPECT_EQ(cellAt(7, 13), makeCell('H', 0x3F));
  clearWindow(h);
  EXPECT_EQ(cellAt(7, 13), makeCell(' ', 0x30));
  EXPECT_EQ(charAt(10, 28), 0xD9);  // the frame stays
}

TEST_F(Windows, MouseToScrollKey) {
  struct Case {
    int row, col, key, zone;
  };
  // Vertical bar, no shadow: frame 4..14 x 10..40, thumb at row 9.
  const Case cases[] = {
      {4, 20, key::kUp, 1},     // anywhere on the top border
      {5, 40, key::kUp, 1},     // the up arrow
      {14, 12, key::kDown, 1},  // the bottom border
      {13, 40, key::kDown, 1},  // the down arrow
      {11, 40, key::kPgDn, 1},  // track below the thumb
      {6, 40, key::kPgUp, 1},   // track above it
      {9, 40, 0, 1},            // the thumb itself
      {8, 20, 0, 2},            // inside
      {8, 10, 0, 1},            // left border
      {4, 50, 0, 0},            // beside the window, on its top row
      {20, 20, 0, 0},
  };
  for (const Case& c : cases) {
    resetWindows();
    start("<Click " + std::to_string(c.row) + " " + std::to_string(c.col) + ">");
    int h = openWindow(record(4, 10, 30, 10, 1, 0x1E, 1));
    setVerticalThumb(h, 3, 6);  // row 6 + 3 * 7 / 6 = 9
    ASSERT_EQ(windows.slots[h].record.thumb & 0xFF, 9);
    MouseHit hit;
    EXPECT_EQ(mouseToScrollKey(h, hit), c.key) << c.row << "," << c.col;
    EXPECT_EQ(hit.zone, c.zone) << c.row << "," << c.col;
    EXPECT_EQ(hit.row, c.row);
    EXPECT_EQ(hit.col, c.col);
  }
}

TEST_F(Windows, MouseToScrollKeyHorizontalBar) {
  struct Case {
    int row, col, key;
  };
  // Horizontal bar with a shadow: frame 4..13 x 10..38, thumb at col 12.
  const Case cases[] = {
      {8, 10, key::kLeft}, {13, 11, key::kLeft}, {8, 38, key::kRight}, {13, 37, key::kRight},
      {13, 30, key::kPgDn}, {13, 12, 0}, {8, 20, 0},
  };
  for (const Case& c : cases) {
    resetWindows();
    start("<Click " + std::to_string(c.row) + " " + std::to_string(c.col) + ">");
    int h = openWindow(record(4, 10, 30, 10, -1, 0x1E, 2));
    setHorizontalThumb(h, 0, 5);
    MouseHit hit;
    EXPECT_EQ(mouseToScrollKey(h, hit), c.key) << c.row << "," << c.col;
  }
}

TEST_F(Windows, HighlightAttribute) {
  struct Case {
    int attr, expected;
  };
  const Case cases[] = {{0x1F, 0x71}, {0x30, 0x03}, {0x47, 0x74}, {0x70, 0x07}, {0x8F, 0x78}, {0x0E, 0x60}};
  for (const Case& c : cases) EXPECT_EQ(highlightAttribute(c.attr), c.expected) << std::hex << c.attr;
}

}  // namespace
}  // namespace vlr
