// Old label files: images of both earlier generations built in the test
// from their layouts, converted by the loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "label_fixtures.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

using namespace vlr;
using namespace labelfix;

namespace {

// Builds byte images of two older label file layouts from small descriptions and passes them to
// loadLabelImage, which converts them into the global document. gen3Image and gen2Image write
// header words, filler blocks, template lines and label records in file order, with recognisable
// filler bytes so that a wrong offset shows up in the text read back. The tests then compare the
// document's fields, the labels and the message codes collected by the fixture. Damaged, linked
// and oversized images cover the paths on which the load returns false.
struct Gen3 {
  int linkKind = 0;
  int lineCount = 5, lineWidth = 30;
  int wordCount = 30;
  std::vector<std::string> templ;
  std::vector<std::vector<std::string>> labels;
  std::string linkPart;  // link record and placements of a linked file
};

// Words: w1 linkKind, w2 labelCount, w3 lineWidth, w4 lineCount, w5
// printLines, w6 gapLines, w8 labelsAcross, w9 acrossGap, w16 printMode,
// w27 squeeze, w28 copiesTogether, w29 copies, w30 leftMargin.
std::string gen3Image(const Gen3& g, size_t* recordSize = nullptr) {
  std::string s = "Tallowbrindle Lbl III  ";
  s.push_back(static_cast<char>(g.wordCount));
  // One element more than the 30 words, so that the index equals the word number; element 0 is not
  // written.
  std::vector<int> w(31, 0);
  w[1] = g.linkKind;
  w[2] = static_cast<int>(g.labels.size());
  w[3] = g.lineWidth;
  w[4] = g.lineCount;
  w[5] = 4;
  w[6] = 2;
  w[7] = 77;  // not used
  w[8] = 3;
  w[9] = 4;
  w[16] = 2;
  w[27] = -1;
  w[28] = -1;
  w[29] = 6;
  w[30] = 7;
  for (int k = 1; k <= g.wordCount; ++k) s += w16(k <= 30 ? w[k] : 0);
  // A block of 258 bytes lies between the header words and the lines. The loader has to step over
  // it, or the template and all that follows would be read from the wrong place.
  s += std::string(258, '\x01');
  if (g.linkKind == 3) s += std::string(g.lineCount * g.lineWidth, 'Z');
  for (int i = 0; i < g.lineCount; ++i) s += padded(i < (int)g.templ.size() ? g.templ[i] : "", g.lineWidth);
  // Line text plus two bytes per line, counted in whole words, plus one word. For 5 lines of 30:
  // 32 * 5 = 160, 160 / 2 + 1 = 81 words, 162 bytes. The lines fill only 160 of them, so resize
  // adds two filler bytes.
  size_t size = 2 * (((g.lineWidth + 2) * g.lineCount) / 2 + 1);
  if (recordSize) *recordSize = size;
  if (g.linkKind == 0 || g.linkKind == 3) {
    for (const auto& label : g.labels) {
      std::string record;
      for (int i = 0; i < g.lineCount; ++i) record += padded(i < (int)label.size() ? label[i] : "", g.lineWidth) + "\xB3\xB3";
      record.resize(size, '\xEE');
      s += record;
    }
  } else {
    s += g.linkPart;
  }
  return s;
}

struct Gen2 {
  // 0 and 22 are the marks that load. With 22 the image carries 306 more bytes between the
  // template and the labels; another mark such as 5 ends in message 69.
  int mark = 0;
  int lineCount = 3, lineWidth = 20;
  std::vector<std::string> templ;
  std::vector<std::vector<std::string>> labels;
};

// Words: w1 labelCount, w2 lineWidth, w3 lineCount, w4 gapLines, w5
// labelsAcross, w6 acrossGap, w7 version mark, w8 w9 not used.
std::string gen2Image(const Gen2& g) {
  // This layout has no signature: the file starts directly with the label count. Nine words make
  // an 18-byte header.
  std::string s = w16(static_cast<int>(g.labels.size())) + w16(g.lineWidth) + w16(g.lineCount) + w16(3) + w16(2) +
                  w16(5) + w16(g.mark) + w16(111) + w16(222);
  // Two bytes precede each template line, while the label lines further down follow one another
  // with nothing between them.
  for (int i = 0; i < g.lineCount; ++i) s += "\x07\x07" + padded(i < (int)g.templ.size() ? g.templ[i] : "", g.lineWidth);
  if (g.mark == 22) s += std::string(306, '\x02');
  for (const auto& label : g.labels) {
    for (int i = 0; i < g.lineCount; ++i) s += padded(i < (int)label.size() ? label[i] : "", g.lineWidth);
  }
  return s;
}

class OldLabelFileTest : public ::testing::Test {
 protected:
  test::MessageLog log{2};
  std::vector<int>& messages = log.codes;
  void SetUp() override {
    resetDocument();
    labelHooks = LabelHooks{};
  }
  // Fetching overwrites doc.currentLabel, so expectConverted, which compares that label with the
  // template, has to run before the first call of this helper.
  std::vector<std::string> label(int n) {
    fetchLabel(n);
    return doc.currentLabel;
  }
  void expectConverted() {
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.layout.description, padded("Converted file", 40));
    EXPECT_TRUE(doc.marks.empty());
    EXPECT_EQ(doc.layout.markCount, 0);
    EXPECT_EQ(doc.header.listView, 0);
    EXPECT_EQ(doc.header.printKind, 0);
    EXPECT_EQ(doc.layout.sequencePosition, 0);
    EXPECT_EQ(doc.currentLabel, doc.labelTemplate);
  }
};

TEST_F(OldLabelFileTest, GenerationIIIPlain) {
  Gen3 g;
  g.templ = {"", "", "", "", "Fragile"};
  g.labels = {{"Ann Baker", "12 Long Road", "", "Exeter"}, {"Bo", "", "", "", std::string(30, 'X')}};
  size_t recordSize = 0;
  std::string image = gen3Image(g, &recordSize);
  EXPECT_EQ(recordSize, 162u);  // 81 words
  ASSERT_TRUE(loadLabelImage(image, true));
  EXPECT_TRUE(messages.empty());
  expectConverted();
  EXPECT_EQ(doc.header.linkKind, 0);
  EXPECT_EQ(doc.header.labelCount, 2);
  EXPECT_EQ(lineWidth(), 30);
  EXPECT_EQ(lineCount(), 5);
  EXPECT_EQ(doc.layout.printLines, 4);
  EXPECT_EQ(doc.layout.gapLines, 2);
  EXPECT_EQ(doc.layout.labelsAcross, 3);
  EXPECT_EQ(doc.layout.acrossGap, 4);
  EXPECT_EQ(doc.header.printMode, 2);
  // The file holds -1 as a 16-bit word, so it has to be read as signed; 65535 would fail here and
  // in the next check.
  EXPECT_EQ(doc.header.squeezeBlankLines, -1);
  EXPECT_EQ(doc.header.copiesTogether, -1);
  EXPECT_EQ(doc.header.copies, 6);
  EXPECT_EQ(doc.layout.leftMargin, 7);
  EXPECT_EQ(doc.layout.templateInUse, -1);
  EXPECT_EQ(templateLine(5), padded("Fragile", 30));
  EXPECT_EQ(labelSlot(1), 1);
  EXPECT_EQ(labelSlot(2), 2);
  EXPECT_EQ(label(1)[1], padded("12 Long Road", 30));
  EXPECT_EQ(label(1)[3], padded("Exeter", 30));
  EXPECT_EQ(label(2)[4], std::string(30, 'X'));
}

// Kind 3 puts a second set of lines, here 2 * 16 = 32 bytes of 'Z', ahead of the template. The
// converted document becomes an ordinary one of kind 0, and its blank template leaves
// templateInUse at 0.
TEST_F(OldLabelFileTest, GenerationIIIKind3SkipsItsExtraLines) {
  Gen3 g;
  g.linkKind = 3;
  g.lineCount = 2;
  g.lineWidth = 16;
  g.labels = {{"first", "second"}};
  ASSERT_TRUE(loadLabelImage(gen3Image(g), true));
  EXPECT_EQ(doc.header.linkKind, 0);
  EXPECT_EQ(doc.layout.templateInUse, 0);
  EXPECT_EQ(templateLine(1), std::string(16, ' '));  // not the skipped 'Z' lines
  EXPECT_EQ(label(1)[1], padded("second", 16));
}

TEST_F(OldLabelFileTest, GenerationIIILinkedKeepsItsLinkRecord) {
  Gen3 g;
  g.linkKind = 1;
  g.lineCount = 2;
  g.lineWidth = 20;
  g.labels.resize(12);  // w2: the record count, no label records follow
  g.linkPart = padded("C:\\DATA\\ADDR.DBF", 64) + padded("addr.dbf", 12) + std::string(1, '\x01') + w16(1) +
               w16(1) + w16(1) + w16(20) + std::string(1, '\0');
  // The load returns false with message 850, yet the converted header and the link record stay in
  // the document, which is marked as modified. A false result therefore does not mean here that
  // nothing was loaded.
  ASSERT_FALSE(loadLabelImage(gen3Image(g), true));
  EXPECT_EQ(messages, std::vector<int>{850});
  EXPECT_TRUE(isLinked());
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(doc.link.displayName, padded("addr.dbf", 12));
  ASSERT_EQ(doc.link.placements.size(), 1u);
  EXPECT_EQ(doc.link.placements[0].width, 20);
}

TEST_F(OldLabelFileTest, FewerHeaderWordsKeepTheDefaults) {
  Gen3 g;
  // Word 9, the gap across, is the last one in the file. Words 29 and 30 are absent, so copies
  // stays at 1 and the left margin at 0 instead of the 6 and 7 that gen3Image would write.
  g.wordCount = 9;  // no print options
  g.labels = {{"x"}};
  ASSERT_TRUE(loadLabelImage(gen3Image(g), true));
  EXPECT_EQ(doc.header.copies, 1);
  EXPECT_EQ(doc.layout.leftMargin, 0);
  EXPECT_EQ(doc.layout.acrossGap, 4);
  EXPECT_EQ(label(1)[0], padded("x", 30));
}

TEST_F(OldLabelFileTest, Generation2BothVersions) {
  for (int mark : {0, 22}) {
    Gen2 g;
    g.mark = mark;
    g.templ = {"Attn:"};
    g.labels = {{"Attn: Ann", "Main St", "Leeds"}, {"Attn: Bo"}};
    messages.clear();
    ASSERT_TRUE(loadLabelImage(gen2Image(g), true)) << mark;
    EXPECT_TRUE(messages.empty());
    expectConverted();
    EXPECT_EQ(doc.header.labelCount, 2);
    EXPECT_EQ(lineWidth(), 20);
    EXPECT_EQ(lineCount(), 3);
    // The generation 2 header has no word of its own for the printed lines; the value expected is
    // the line count.
    EXPECT_EQ(doc.layout.printLines, 3);
    EXPECT_EQ(doc.layout.gapLines, 3);
    EXPECT_EQ(doc.layout.labelsAcross, 2);
    EXPECT_EQ(doc.layout.acrossGap, 5);
    EXPECT_EQ(doc.layout.templateInUse, -1);
    EXPECT_EQ(templateLine(1), padded("Attn:", 20));
    EXPECT_EQ(label(1)[2], padded("Leeds", 20));
    EXPECT_EQ(label(2)[0], padded("Attn: Bo", 20));
    EXPECT_EQ(label(2)[1], std::string(20, ' '));
  }
}

TEST_F(OldLabelFileTest, ConvertedFileSavesInTheCurrentFormat) {
  Gen2 g;
  g.labels = {{"one"}};
  ASSERT_TRUE(loadLabelImage(gen2Image(g), true));
  std::string saved = labelFileImage(false);
  // Stops the test before byte 40 is read from a string that may be too short.
  ASSERT_GT(saved.size(), 136u);
  EXPECT_EQ(saved[40], 26);
  ASSERT_TRUE(loadLabelImage(saved, true));
  EXPECT_EQ(label(1)[0], padded("one", 20));
  EXPECT_EQ(doc.layout.description, padded("Converted file", 40));
}

// Unusable header values give 69 and missing data gives 62. The bad sizes lie one step outside the
// limits: generation III images of 2 and 15 lines, and of 16 and 74 columns, get past the size
// check in other tests. The generation 2 image cut to 70 bytes ends inside its third template
// line, which starts at 18 + 2 * 22 = 62. The generation III one lacks only a filler byte of its
// last record, which is still an error.
TEST_F(OldLabelFileTest, Errors) {
  struct Case {
    const char* what;
    std::string image;
    int error;
  } cases[] = {
      {"version mark 5", [] { Gen2 g; g.mark = 5; return gen2Image(g); }(), 69},
      {"gen 2 one line", [] { Gen2 g; g.lineCount = 1; return gen2Image(g); }(), 69},
      {"gen 2 16 lines", [] { Gen2 g; g.lineCount = 16; return gen2Image(g); }(), 69},
      {"gen 2 width 15", [] { Gen2 g; g.lineWidth = 15; return gen2Image(g); }(), 69},
      {"gen 2 short", [] { Gen2 g; g.labels = {{"a"}}; return gen2Image(g).substr(0, 70); }(), 62},
      {"gen III width 75", [] { Gen3 g; g.lineWidth = 75; return gen3Image(g); }(), 69},
      {"gen III short", [] { Gen3 g; g.labels = {{"a"}}; std::string s = gen3Image(g); return s.substr(0, s.size() - 1); }(), 62},
      {"tiny file", std::string(10, 'x'), 62},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_FALSE(loadLabelImage(c.image, true)) << c.what;
    EXPECT_EQ(messages, std::vector<int>{c.error}) << c.what;
    EXPECT_FALSE(doc.modified) << c.what;
  }
}

TEST_F(OldLabelFileTest, AFullStoreStopsTheConversion) {
  Gen3 g;
  g.lineCount = 15;
  g.lineWidth = 74;  // 934 labels of capacity, but 72 blocks each when full
  std::vector<std::string> full(15, std::string(74, 'F'));
  // 500 labels are fewer than the capacity of 934, so the count alone does not stop the load. The
  // text does: each label has 15 * 74 = 1110 characters and takes 72 blocks, 36000 for all. The
  // load fails partway with message 14, and the labels already stored are dropped from the count.
  g.labels.assign(500, full);
  EXPECT_FALSE(loadLabelImage(gen3Image(g), true));
  EXPECT_EQ(messages, std::vector<int>{14});
  EXPECT_EQ(doc.header.labelCount, 0);
}

}  // namespace
