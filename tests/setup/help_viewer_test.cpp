// The help viewer: the keys as a table over a page, and the viewer on the
// screen (headless) with its colours, markers, mouse and damaged files.
#include "setup/help_viewer.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

std::string imageOf(const std::string& source) {
  std::map<int, HelpTopicSource> topics;
  std::string error, image;
  EXPECT_TRUE(parseHelpSource(source, "t.txt", topics, error)) << error;
  EXPECT_TRUE(buildHelpImage(topics, image, error)) << error;
  return image;
}

struct Viewer {
  std::string image;
  HelpFileHeader header;
  HelpView view;
  HelpPage page;
  explicit Viewer(const std::string& source, int topic = 1) : image(imageOf(source)) {
    EXPECT_TRUE(readHelpHeader(image, header));
    view.topicCount = header.topicCount;
    view.topic = topic;
    show();
  }
  void show() { page = openHelpTopic(view, image, header); }
  HelpAction press(int key) {
    HelpAction a = applyHelpKey(view, page, key);
    if (a == HelpAction::show) show();
    return a;
  }
};

// Three topics: 1 with references (two with the hot letter P), 2 without,
// 3 continued onto 4.
const char* const kTopics =
    "@topic 1\n"
    "Index\n"
    "[[Print|2]]     [[Labels|3]]\n"
    "[[Paper|3]]     [[Setup|2]]\n"
    "@end\n"
    "@topic 2\n"
    "No references here.\n"
    "@end\n"
    "@topic 3 continued\n"
    "Page one, see [[Index|1]]\n"
    "@end\n"
    "@topic 4\n"
    "Page two\n"
    "@end\n";

TEST(HelpKeys, ATopicWithoutReferencesTakesOnlyThePageKeysAndEsc) {
  Viewer v(kTopics, 1);
  ASSERT_EQ(v.press(key::kEnter), HelpAction::show);  // Print -> topic 2
  ASSERT_EQ(v.page.topic, 2);
  EXPECT_EQ(v.view.selected, 0);
  for (int k : {key::kTab, key::kSpace, int{'N'}, key::kDown, key::kEnter, key::kPgDn})
    EXPECT_EQ(v.press(k), HelpAction::none) << k;
  EXPECT_EQ(v.press(key::kPgUp), HelpAction::show);
  EXPECT_EQ(v.page.topic, 1);
  EXPECT_EQ(v.view.selected, 1);
  EXPECT_EQ(v.press(key::kEsc), HelpAction::close);
}

TEST(HelpKeys, AContextBeyondTheLastTopicOpensTopicOne) {
  for (int context : {0, 5, 999}) {
    Viewer v(kTopics, context);
    EXPECT_EQ(v.page.topic, 1) << context;
  }
}

TEST(HelpKeys, SixtyFiveJumpsKeepTheLastSixtyFour) {
  Viewer v("@topic 1\n[[Two|2]]\n@end\n@topic 2\n[[One|1]]\n@end\n", 1);
  for (int jump = 1; jump <= 65; ++jump) ASSERT_EQ(v.press(key::kEnter), HelpAction::show);  // 1 <-> 2
  ASSERT_EQ(v.view.history.size(), 64u);
  // Jump 1 was made from topic 1, jump 2 from topic 2: the first was dropped.
  EXPECT_EQ(v.view.history.front().topic, 2);
  EXPECT_EQ(v.view.history.back().topic, 1);  // jump 65 left topic 1
  int back = 0;
  while (v.press(key::kPgUp) == HelpAction::show) ++back;
  EXPECT_EQ(back, 64);
}

TEST(HelpKeys, ReferencesWithTheSameHotLetterTakeTurns) {
  Viewer v(kTopics, 1);
  ASSERT_EQ(v.page.references.size(), 4u);  // Print, Labels, Paper, Setup
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    v.press('P');
    seen.push_back(v.view.selected);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 3, 1}));
  v.press('S');
  EXPECT_EQ(v.view.selected, 4);
  EXPECT_EQ(v.press('X'), HelpAction::none);
  EXPECT_EQ(v.view.selected, 4);
}

TEST(HelpKeys, TabArrowsAndVerticalNeighbours) {
  Viewer v(kTopics, 1);
  struct Step {
    int key;
    int selected;
  } steps[] = {
      {key::kTab, 2},       {key::kRight, 3},   {key::kSpace, 4},  {key::kTab, 1},  // after the last the first
      {key::kShiftTab, 4},  {key::kLeft, 3},                                         // before the first the last
      {key::kUp, 1},        // Paper -> Print, straight above
      {key::kDown, 3},      // and back
      {key::kDown, 4},      // nothing lower: the nearest after it
      {key::kDown, 1},      // the last: round to the first
      {key::kUp, 4},        // the first: round to the last
  };
  for (const Step& s : steps) {
    EXPECT_EQ(v.press(s.key), HelpAction::select) << s.key;
    EXPECT_EQ(v.view.selected, s.selected) << s.key;
  }
}

TEST(HelpKeys, PageDownOnlyWhereTheTopicGoesOn) {
  Viewer v(kTopics, 3);
  EXPECT_EQ(v.press(key::kPgDn), HelpAction::show);
  EXPECT_EQ(v.page.topic, 4);
  EXPECT_EQ(v.press(key::kPgDn), HelpAction::none);  // 4 is the last and not continued
  EXPECT_EQ(v.press(key::kPgUp), HelpAction::show);
  EXPECT_EQ(v.page.topic, 3);
}

// ---- damaged files ---------------------------------------------------------------

TEST(HelpPageOfADamagedFile, StaysWithinItsLinesAndTheScreen) {
  std::string image = imageOf(kTopics);
  HelpFileHeader h;
  ASSERT_TRUE(readHelpHeader(image, h));
  const size_t at = static_cast<size_t>(getI32(image, h.indexOffset));
  image[at] = static_cast<char>(200);      // left column
  image[at + 1] = static_cast<char>(30);   // top row
  image[at + 2] = static_cast<char>(250);  // width
  image[at + 3] = static_cast<char>(90);   // lines: more than the record holds
  putI16(image, at + 12, 9 * 256 + 3);     // a reference on a line the topic has no room for
  putI16(image, at + 16, 2 * 256 + 250);   // a reference beyond the width
  putI16(image, at + 22, 77);              // a reference number past the table
  const HelpPage page = loadHelpPage(image, h, 1);
  EXPECT_LE(page.width, 76);
  EXPECT_LE(page.left + page.width + 1 + 2, 80);
  EXPECT_LE(page.top + page.height + 1 + 1, 25);
  EXPECT_EQ(static_cast<int>(page.lines.size()), page.height);
  for (const std::string& line : page.lines) EXPECT_EQ(static_cast<int>(line.size()), page.width);
  for (const HelpPageReference& r : page.references) {
    EXPECT_GE(r.line, 1);
    EXPECT_LE(r.line, page.height);
    EXPECT_GE(r.column, 1);
    EXPECT_LE(r.column + r.length - 1, page.width - 1);
  }

  // An index pointing past the end: an empty topic, and no read beyond.
  putI16(image, h.indexOffset, 0xFFFF);
  const HelpPage lost = loadHelpPage(image, h, 1);
  EXPECT_EQ(lost.lines.size(), 1u);
  EXPECT_TRUE(lost.references.empty());
}

// The compiler, its default placing and the viewer agree on how much of the
// screen a window takes: with a shadow two columns and a row more.
TEST(HelpWindow, ReachesTheLastColumnAndRowOfTheScreenAndNoFurther) {
  struct Case {
    int frame, col, row;  // the last place of a window of width 10 with two lines
  } cases[] = {{-1, 67, 21}, {1, 69, 22}};
  for (const Case& c : cases) {
    auto source = [&](int col, int row) {
      return "@topic 1 width=10 frame=" + std::to_string(c.frame) + " col=" + std::to_string(col) +
             " row=" + std::to_string(row) + "\nline one\nline two\n@end\n";
    };
    const std::string image = imageOf(source(c.col, c.row));
    HelpFileHeader h;
    ASSERT_TRUE(readHelpHeader(image, h));
    const HelpPage page = loadHelpPage(image, h, 1);
    EXPECT_EQ(page.left, c.col) << c.frame;
    EXPECT_EQ(page.top, c.row) << c.frame;
    // One column or row further the compiler refuses the topic, and the
    // viewer moves such a stored window back to the edge.
    for (const auto& [right, down] : {std::pair{1, 0}, std::pair{0, 1}}) {
      std::map<int, HelpTopicSource> topics;
      std::string error, refused;
      ASSERT_TRUE(parseHelpSource(source(c.col + right, c.row + down), "t.txt", topics, error)) << error;
      EXPECT_FALSE(buildHelpImage(topics, refused, error)) << c.frame << " " << right << down;
      std::string moved = image;
      const size_t record = static_cast<size_t>(getI32(moved, h.indexOffset));
      moved[record] = static_cast<char>(c.col + right);
      moved[record + 1] = static_cast<char>(c.row + down);
      const HelpPage back = loadHelpPage(moved, h, 1);
      EXPECT_EQ(back.left, c.col) << c.frame << " " << right << down;
      EXPECT_EQ(back.top, c.row) << c.frame << " " << right << down;
    }
  }
}

// ---- on the screen ---------------------------------------------------------------

class HelpScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetWindows();
    dir = test::makeTempDir("vlrhelp");
    path = dir + "/VLR.HLP";
    dump = dir + "/dump.txt";
  }
  void TearDown() override {
    test::stopHeadless();
    std::filesystem::remove_all(dir);
  }
  // Runs the viewer on source with keys; the dumps it wrote.
  std::vector<test::Dump> run(const std::string& source, int topic, const std::string& keys) {
    test::writeFileBytes(path, imageOf(source));
    EXPECT_EQ(test::startHeadless(keys, dump, true), "");
    mouseInit();
    screenHooks.openHelp = [this](int t) { showHelp(path, t); };
    openHelpOn(topic);
    screenHooks.openHelp = nullptr;
    return test::parseDumps(test::readFileText(dump), true);
  }
  static int attr(const test::Dump& d, int row, int col) {
    return std::stoi(d.attrs[row - 1].substr((col - 1) * 2, 2), nullptr, 16);
  }
  // n characters of a dump row from col, as CP437 bytes.
  static std::string text(const test::Dump& d, int row, int col, int n) {
    return utf8ToCp437(d.lines[row - 1]).substr(static_cast<size_t>(col - 1), static_cast<size_t>(n));
  }
  std::string dir, path, dump;
};

// Topic 1: window at column 10, row 5, text width 30, three lines, so the
// lines are on rows 6..8 from column 12 and the right border is column 41.
const char* const kScreenTopics =
    "@topic 1 col=10 row=5 width=30 continued\n"
    "Plain ~loud~ plain\n"
    "Just ~to the end\n"
    "See [[Next|2]] or [[Back|2]]\n"
    "@end\n"
    "@topic 2 col=10 row=5\n"
    "Two\n"
    "@end\n";

TEST_F(HelpScreen, EmphasisReferencesAndMarkers) {
  auto dumps = run(kScreenTopics, 1, "<Screen><Tab><Screen><Enter><Screen><Esc>");
  ASSERT_GE(dumps.size(), 3u);
  const auto& d = dumps[0];
  EXPECT_EQ(text(d, 6, 12, 18), "Plain  loud  plain");  // markers show as blanks
  EXPECT_EQ(attr(d, 6, 17), 0x03);                      // the body
  EXPECT_EQ(attr(d, 6, 18), 0x0E);                      // from the first marker ...
  EXPECT_EQ(attr(d, 6, 23), 0x0E);                      // ... to the second, included
  EXPECT_EQ(attr(d, 6, 24), 0x03);
  // One marker: emphasised to the end of the line, the last shown column.
  EXPECT_EQ(attr(d, 7, 16), 0x03);
  EXPECT_EQ(attr(d, 7, 17), 0x0E);
  EXPECT_EQ(attr(d, 7, 40), 0x0E);
  // Reference 1 selected (0x70, as the reference colour has a black
  // background), reference 2 in the reference colour.
  EXPECT_EQ(text(d, 8, 16, 4), "Next");
  EXPECT_EQ(attr(d, 8, 16), 0x70);
  EXPECT_EQ(attr(d, 8, 24), 0x0C);
  // The more marker at the bottom right, in the inverse body colour; no back
  // marker while the history is empty.
  EXPECT_EQ(text(d, 8, 41, 1), "\x19");
  EXPECT_EQ(attr(d, 8, 41), highlightAttribute(0x03));
  EXPECT_NE(text(d, 6, 41, 1), "\x18");
  EXPECT_EQ(attr(dumps[1], 8, 16), 0x0C);  // Tab selects the second
  EXPECT_EQ(attr(dumps[1], 8, 24), 0x70);
  // Enter opened topic 2: the back marker is there.
  EXPECT_EQ(text(dumps[2], 6, 12, 3), "Two");
  EXPECT_EQ(text(dumps[2], 6, 16, 1), "\x18");
  // Esc put the screen back.
  EXPECT_EQ(test::rowText(6), std::string(80, ' '));
}

TEST_F(HelpScreen, TheMouseFollowsReferencesAndPagesAtTheBorder) {
  // A click on "Back" follows it; a click on the back marker comes back; a
  // click on the more marker goes on to topic 2 as well.
  auto dumps = run(kScreenTopics, 1,
                   "<Click 8 25><Wait 2><Screen><Click 6 16><Wait 2><Screen><Click 8 41><Wait 2><Screen><RClick 1 1>");
  ASSERT_GE(dumps.size(), 3u);
  EXPECT_EQ(text(dumps[0], 6, 12, 3), "Two");
  EXPECT_EQ(text(dumps[1], 6, 12, 5), "Plain");
  EXPECT_EQ(attr(dumps[1], 8, 24), 0x70);  // back with the reference that was followed
  EXPECT_EQ(text(dumps[2], 6, 12, 3), "Two");
  EXPECT_EQ(test::rowText(6), std::string(80, ' '));  // the right click was Esc
}

TEST_F(HelpScreen, HelpInsideHelpGivesTheAttentionSignal) {
  const int before = bellsRung();
  run(kScreenTopics, 1, "<S-F1><A-F1><Esc>");
  EXPECT_EQ(bellsRung() - before, 2);
}

TEST_F(HelpScreen, AMissingOrForeignFileIsReportedInAnErrorBox) {
  ASSERT_TRUE(test::loadShippedOverlay());
  for (const bool present : {false, true}) {
    if (present) test::writeFileBytes(path, std::string(100, 'x'));  // no 0xFDFC at 48
    else std::filesystem::remove(path);
    std::filesystem::remove(dump);
    ASSERT_EQ(test::startHeadless("<Screen><Enter>", dump, true), "");
    showHelp(path, 1);
    const auto dumps = test::parseDumps(test::readFileText(dump), true);
    ASSERT_FALSE(dumps.empty());
    std::string all;
    for (const auto& line : dumps[0].lines) all += line + "\n";
    EXPECT_NE(all.find(" Error "), std::string::npos) << all;
    EXPECT_NE(all.find("the help file is missing or damaged"), std::string::npos) << all;
    EXPECT_NE(all.find(path), std::string::npos) << all;
  }
  resetTextOverlay();
}

}  // namespace
}  // namespace vlr
