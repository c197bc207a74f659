#include "labels/label_document.h"

#include "../support/headless.h"
#include "screen/screen_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "screen/message_box.h"

using namespace vlr;

namespace {

class LabelDocumentTest : public ::testing::Test {
 protected:
  test::MessageLog log{1};
  std::vector<int>& messages = log.codes;
  void SetUp() override {
    resetDocument();
  }

  void setLayout(int lines, int width) {
    doc.layout.lineCount = static_cast<int16_t>(lines);
    doc.layout.lineWidth = static_cast<int16_t>(width);
    planCapacity();
    resetLabelToTemplate();
  }
  // Appends a label whose first line is text, as the label list does.
  void append(const std::string& text, int lines = 1) {
    int n = doc.header.labelCount + 1;
    resetLabelToTemplate();
    for (int i = 1; i <= lines; ++i) labelLine(i).replace(0, text.size(), text);
    doc.store.index[n] = LabelIndexEntry{};
    ASSERT_TRUE(storeLabel(n));
    doc.header.labelCount = static_cast<int16_t>(n);
    labelSlot(n) = n;
  }
  std::string firstLineOf(int n) {
    fetchLabel(n);
    return labelLine(1).substr(0, labelLine(1).find_last_not_of(' ') + 1);
  }
  // Checks that the runs lie one behind the other and nextBlock follows them.
  void expectPacked() {
    int running = 1;
    for (int i = 1; i <= doc.header.labelCount; ++i) {
      EXPECT_EQ(doc.store.index[i].startBlock, running) << "entry " << i;
      running += doc.store.index[i].blockCount;
    }
    EXPECT_EQ(doc.header.nextBlock, running);
  }
};

TEST_F(LabelDocumentTest, NewDocumentDefaults) {
  EXPECT_EQ(lineCount(), 5);
  EXPECT_EQ(lineWidth(), 30);
  EXPECT_EQ(doc.layout.printLines, 5);
  EXPECT_EQ(doc.layout.gapLines, 1);
  EXPECT_EQ(doc.layout.labelsAcross, 1);
  EXPECT_EQ(doc.header.copies, 1);
  EXPECT_EQ(doc.header.labelCount, 0);
  EXPECT_EQ(doc.header.nextBlock, 1);
  ASSERT_EQ(doc.labelTemplate.size(), 5u);
  EXPECT_EQ(templateLine(1), std::string(30, ' '));
  EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
  EXPECT_FALSE(doc.modified);
}

TEST_F(LabelDocumentTest, PlanCapacityFollowsTheBlockArithmetic) {
  struct Case {
    int lines, width, capacity, pool;
  } cases[] = {
      // 150 / 16 = 9, / 2 = 4, + 1 = 5 blocks a label: 32700 / 5 = 6540.
      {5, 30, 6540, 32700 - 6540 * 6 / 16},
      // Small labels reach the cap of 9999.
      {1, 2, 9999, 32700 - 9999 * 6 / 16},
      // 4440 / 16 = 277, / 2 = 138, + 1 = 139: 235 labels.
      {60, 74, 235, 32700 - 235 * 6 / 16},
  };
  for (const Case& c : cases) {
    setLayout(c.lines, c.width);
    EXPECT_EQ(doc.store.capacity, c.capacity) << c.lines << "x" << c.width;
    EXPECT_EQ(doc.store.poolBlocks, c.pool) << c.lines << "x" << c.width;
    EXPECT_EQ(doc.store.selection.size(), static_cast<size_t>(c.capacity / 8 + 1));
    EXPECT_EQ(doc.store.index.size(), static_cast<size_t>(c.capacity + 1));
  }
}

TEST_F(LabelDocumentTest, PackingSizes) {
  struct Case {
    int lines, width;
    bool full;
    size_t bytes;
  } cases[] = {
      {5, 30, false, 16},        // 5 CR LF pairs: one block
      {60, 74, false, 128},      // 120 bytes of CR LF: 8 blocks
      {60, 74, true, 285 * 16},  // 60 x 76 = 4560 bytes = 285 blocks
      {1, 14, true, 16},         // 14 + 2 fills a block exactly
      {1, 15, true, 32},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines(c.lines, std::string(c.width, c.full ? 'x' : ' '));
    std::string p = packLabel(lines, c.lines);
    EXPECT_EQ(p.size(), c.bytes) << c.lines << "x" << c.width;
  }
  std::string p = packLabel({"ab  ", "    ", " c"}, 3);
  EXPECT_EQ(p, std::string("ab\r\n\r\n c\r\n") + std::string(6, '\0'));
  EXPECT_EQ(unpackLabel(p, 3, 4), (std::vector<std::string>{"ab  ", "    ", " c  "}));
}

TEST_F(LabelDocumentTest, FullLargestLabelNeeds285Blocks) {
  setLayout(60, 74);
  for (int i = 1; i <= 60; ++i) labelLine(i) = std::string(74, 'A' + i % 26);
  ASSERT_TRUE(storeLabel(1));
  EXPECT_EQ(doc.store.index[1].blockCount, 285);
  EXPECT_EQ(doc.header.nextBlock, 286);
  resetLabelToTemplate();
  doc.header.labelCount = 1;
  labelSlot(1) = 1;
  fetchLabel(1);
  EXPECT_EQ(labelLine(60), std::string(74, 'A' + 60 % 26));
}

TEST_F(LabelDocumentTest, StoreGrowsAndShrinksInTheMiddle) {
  append("one");
  append("two");
  append("three");
  ASSERT_EQ(doc.header.nextBlock, 4);
  // Label 2 grows to three blocks: the text of label 3 moves up.
  fetchLabel(2);
  labelLine(1) = std::string(30, 'W');
  labelLine(2) = std::string(14, 'X');
  ASSERT_TRUE(storeLabel(labelSlot(2)));
  EXPECT_EQ(doc.store.index[2].blockCount, 4);  // 32 + 16 + 6 = 54 bytes
  expectPacked();
  EXPECT_EQ(firstLineOf(1), "one");
  EXPECT_EQ(firstLineOf(2), std::string(30, 'W'));
  EXPECT_EQ(firstLineOf(3), "three");
  // And shrinks back: label 3 moves down again.
  resetLabelToTemplate();
  labelLine(1).replace(0, 3, "two");
  ASSERT_TRUE(storeLabel(2));
  EXPECT_EQ(doc.store.index[2].blockCount, 1);
  expectPacked();
  EXPECT_EQ(firstLineOf(2), "two");
  EXPECT_EQ(firstLineOf(3), "three");
}

TEST_F(LabelDocumentTest, FullStoreReportsAndKeepsTheEntry) {
  setLayout(60, 74);  // 235 labels, 32612 blocks, 285 blocks per full label
  for (int i = 1; i <= 60; ++i) labelLine(i) = std::string(74, 'z');
  int n = 0;
  while (messages.empty() && n < doc.store.capacity) {
    doc.store.index[n + 1] = LabelIndexEntry{};
    if (!storeLabel(n + 1)) break;
    ++n;
    doc.header.labelCount = static_cast<int16_t>(n);
    labelSlot(n) = n;
  }
  EXPECT_EQ(n, (32612 - 51) / 285);  // 114 full labels fit; 50 blocks stay free
  EXPECT_EQ(messages, std::vector<int>{14});
  EXPECT_EQ(doc.store.index[n + 1].startBlock, 0);
  EXPECT_EQ(doc.store.index[n + 1].blockCount, 0);
  // Growing label 1 from a small one fails too and leaves it as it was.
  int next = doc.header.nextBlock;
  resetLabelToTemplate();
  ASSERT_TRUE(storeLabel(1));  // shrinks to 8 blocks
  int freed = 285 - 8;
  EXPECT_EQ(doc.header.nextBlock, next - freed);
  for (int i = 1; i <= 60; ++i) labelLine(i) = std::string(74, 'z');
  ASSERT_TRUE(storeLabel(1));  // grows back: the room is there
  doc.store.index[n + 1] = LabelIndexEntry{};
  messages.clear();
  EXPECT_FALSE(storeLabel(n + 1));
  EXPECT_EQ(messages, std::vector<int>{14});
  EXPECT_EQ(doc.header.nextBlock, next);
  expectPacked();
}

TEST_F(LabelDocumentTest, GrowingPastThePoolEndFailsUnchanged) {
  setLayout(60, 74);
  for (int i = 1; i <= 60; ++i) labelLine(i) = std::string(74, 'z');
  int n = 0;
  while (true) {
    doc.store.index[n + 1] = LabelIndexEntry{};
    if (!storeLabel(n + 1)) break;
    ++n;
    doc.header.labelCount = static_cast<int16_t>(n);
    labelSlot(n) = n;
  }
  // Fill the rest with one blank label (8 blocks) per free 8 blocks.
  resetLabelToTemplate();
  while (freeBlocks() >= 8) {
    doc.store.index[n + 1] = LabelIndexEntry{};
    ASSERT_TRUE(storeLabel(n + 1));
    ++n;
    doc.header.labelCount = static_cast<int16_t>(n);
    labelSlot(n) = n;
  }
  messages.clear();
  LabelIndexEntry before = doc.store.index[n];
  std::string text(packedTextOfEntry(n));
  for (int i = 1; i <= 60; ++i) labelLine(i) = std::string(74, 'q');
  EXPECT_FALSE(storeLabel(n));
  EXPECT_EQ(messages, std::vector<int>{14});
  EXPECT_EQ(doc.store.index[n].blockCount, before.blockCount);
  EXPECT_EQ(doc.store.index[n].startBlock, before.startBlock);
  EXPECT_EQ(std::string(packedTextOfEntry(n)), text);
}

TEST_F(LabelDocumentTest, SelectionBitOrder) {
  setLabelMarked(9, true);
  EXPECT_EQ(doc.store.selection[0], 0x00);
  EXPECT_EQ(doc.store.selection[1], 0x80);
  setLabelMarked(1, true);
  setLabelMarked(8, true);
  EXPECT_EQ(doc.store.selection[0], 0x81);
  EXPECT_TRUE(isLabelMarked(9));
  EXPECT_FALSE(isLabelMarked(10));
  EXPECT_EQ(doc.markedCount, 3);
  setLabelMarked(8, true);  // already set: the count stays
  EXPECT_EQ(doc.markedCount, 3);
  setLabelMarked(8, false);
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_FALSE(isLabelMarked(0));
  EXPECT_FALSE(isLabelMarked(doc.store.capacity + 100));
}

TEST_F(LabelDocumentTest, FetchOfAnEmptyLabelLeavesTheCurrentOne) {
  labelLine(1).replace(0, 4, "keep");
  doc.header.labelCount = 1;
  labelSlot(1) = 1;  // entry 1 has no blocks
  fetchLabel(1);
  EXPECT_EQ(labelLine(1).substr(0, 4), "keep");
}

// Sorted order: position i shows entry labelSlot(i), and storing the label
// edited at position i writes that entry back.
TEST_F(LabelDocumentTest, SlotsDecoupleOrderFromStorage) {
  append("a");
  append("b");
  append("c");
  labelSlot(1) = 3;
  labelSlot(2) = 1;
  labelSlot(3) = 2;
  EXPECT_EQ(firstLineOf(1), "c");
  EXPECT_EQ(firstLineOf(2), "a");
  fetchLabel(1);
  labelLine(1) = padField("c changed and longer than one block", 30);
  ASSERT_TRUE(storeLabel(labelSlot(1)));
  EXPECT_EQ(firstLineOf(1), "c changed and longer than one");
  EXPECT_EQ(firstLineOf(2), "a");
  EXPECT_EQ(firstLineOf(3), "b");
  expectPacked();
}

TEST_F(LabelDocumentTest, DeleteShiftsEntriesSlotsAndBits) {
  // Storage a b c d e; shown in the order e a d b c.
  for (const char* t : {"a", "b", "c", "d", "e"}) append(t);
  int order[] = {5, 1, 4, 2, 3};
  for (int i = 1; i <= 5; ++i) labelSlot(i) = order[i - 1];
  // Mark positions 2 (a) and 4 (b) and 5 (c).
  setLabelMarked(2, true);
  setLabelMarked(4, true);
  setLabelMarked(5, true);
  // Make d bigger so that the moved blocks are seen.
  fetchLabel(3);
  labelLine(2) = std::string(30, 'D');
  ASSERT_TRUE(storeLabel(labelSlot(3)));

  deleteLabel(2);  // the marked "a" (entry 1)
  EXPECT_EQ(doc.header.labelCount, 4);
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_TRUE(doc.modified);
  std::vector<std::string> shown;
  for (int i = 1; i <= 4; ++i) shown.push_back(firstLineOf(i));
  EXPECT_EQ(shown, (std::vector<std::string>{"e", "d", "b", "c"}));
  EXPECT_FALSE(isLabelMarked(1));
  EXPECT_FALSE(isLabelMarked(2));
  EXPECT_TRUE(isLabelMarked(3));
  EXPECT_TRUE(isLabelMarked(4));
  EXPECT_FALSE(isLabelMarked(5));
  expectPacked();
  fetchLabel(2);
  EXPECT_EQ(labelLine(2), std::string(30, 'D'));

  // Deleting the marked labels from the last down keeps the rest valid.
  for (int n = doc.header.labelCount; n >= 1; --n) {
    if (isLabelMarked(n)) deleteLabel(n);
  }
  EXPECT_EQ(doc.header.labelCount, 2);
  EXPECT_EQ(doc.markedCount, 0);
  EXPECT_EQ(firstLineOf(1), "e");
  EXPECT_EQ(firstLineOf(2), "d");
  expectPacked();
  deleteLabel(1);
  deleteLabel(1);
  EXPECT_EQ(doc.header.labelCount, 0);
  EXPECT_EQ(doc.header.nextBlock, 1);
}

TEST_F(LabelDocumentTest, LinesAreKeptAtLineWidth) {
  doc.currentLabel[0] = "short";
  doc.currentLabel.resize(2);
  ASSERT_TRUE(storeLabel(1));
  doc.header.labelCount = 1;
  labelSlot(1) = 1;
  fetchLabel(1);
  ASSERT_EQ(doc.currentLabel.size(), 5u);
  EXPECT_EQ(labelLine(1), padField("short", 30));
  EXPECT_EQ(labelLine(5), std::string(30, ' '));
  EXPECT_EQ(labelLine(6), "");  // outside the label
}

}  // namespace
