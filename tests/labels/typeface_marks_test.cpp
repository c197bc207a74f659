// Typeface marks: their order in the list, the composed line of the "Edit
// Typeface" screen, and whole runs of that screen on a headless console.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "printer_fixture.h"
#include "labels/label_document.h"
#include "labels/printer_loader.h"
#include "labels/typeface_marks.h"
#include "platform/bytes.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

// Builds a mark by hand with its name blank-filled to the fixed field size, the form
// addTypefaceMark stores. The resize would also cut a longer name.
TypefaceMark mark(const std::string& name, int line, int column) {
  TypefaceMark m;
  m.commandName = name;
  m.commandName.resize(kCommandNameSize, ' ');
  m.line = static_cast<int16_t>(line);
  m.column = static_cast<int16_t>(column);
  return m;
}

// "A@1:3" style: name, line, column.
std::vector<std::string> describe(const std::vector<TypefaceMark>& marks) {
  std::vector<std::string> out;
  for (const TypefaceMark& m : marks)
    out.push_back(markName(m) + "@" + std::to_string(m.line) + ":" + std::to_string(m.column));
  return out;
}

struct AddCase {
  const char* name;
  std::vector<TypefaceMark> marks;
  // Line and column count from 1. markUnderCursor is the number, from 1, of the mark whose marker
  // the cursor stands on, or 0 when it stands on a label character.
  int line, column, markUnderCursor;
  std::vector<std::string> want;
};

// Marks are ordered by line, then column; markUnderCursor decides only between marks at the same
// place. With A and C both at 2:2, a value of 2 puts B before the second mark, giving A B C, while
// 0 puts it behind them all, giving A C B.
const AddCase kAddCases[] = {
    {"into an empty list", {}, 2, 4, 0, {"B@2:4"}},
    {"cursor on A's marker: B goes first", {mark("A", 1, 3)}, 1, 3, 1, {"B@1:3", "A@1:3"}},
    {"cursor on the character behind the markers: B goes last", {mark("A", 1, 3)}, 1, 3, 0, {"A@1:3", "B@1:3"}},
    {"line 1 column 1 sorts before every mark", {mark("A", 1, 5), mark("C", 2, 1)}, 1, 1, 0,
     {"B@1:1", "A@1:5", "C@2:1"}},
    {"between lines", {mark("A", 1, 5), mark("C", 3, 2)}, 2, 7, 0, {"A@1:5", "B@2:7", "C@3:2"}},
    {"behind every mark", {mark("A", 1, 5), mark("C", 3, 2)}, 4, 1, 0, {"A@1:5", "C@3:2", "B@4:1"}},
    {"on the second of two marks at one place", {mark("A", 2, 2), mark("C", 2, 2), mark("D", 2, 9)}, 2, 2, 2,
     {"A@2:2", "B@2:2", "C@2:2", "D@2:9"}},
    {"behind both marks at one place", {mark("A", 2, 2), mark("C", 2, 2), mark("D", 2, 9)}, 2, 2, 0,
     {"A@2:2", "C@2:2", "B@2:2", "D@2:9"}},
};

class AddMark : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddMark, GoesToItsOrderedPlace) {
  const AddCase& c = GetParam();
  // The parameter is const and shared, so the insertion works on a copy.
  std::vector<TypefaceMark> marks = c.marks;
  ASSERT_TRUE(addTypefaceMark(marks, "B", c.line, c.column, c.markUnderCursor));
  EXPECT_EQ(describe(marks), c.want);
  // "B" was passed in short, so in the cases where it lands first this shows that adding a mark
  // fills the name up to the field size.
  EXPECT_EQ(marks[0].commandName.size(), static_cast<size_t>(kCommandNameSize));
}

INSTANTIATE_TEST_SUITE_P(Table, AddMark, ::testing::ValuesIn(kAddCases), [](const auto& info) {
  std::string n;
  // Test names may hold only letters, digits and underscores, so "between lines" becomes
  // "between_lines". Two case names must not become equal this way, because names within a suite
  // have to be unique. The cast keeps isalnum defined for bytes above 127.
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(TypefaceMarks, BothOrdersAtOnePosition) {
  // A then B at line 1, column 3, once with the cursor on A's marker and
  // once on the character behind the markers; each as the screen composes it.
  for (bool onMarker : {true, false}) {
    std::vector<TypefaceMark> marks;
    ASSERT_TRUE(addTypefaceMark(marks, "A", 1, 3, 0));
    ComposedLine line = composeLine("abcde", marks, 1);
    int pos = onMarker ? 2 : 3;  // items: a, b, [A], c, ...
    ASSERT_EQ(line.items[static_cast<size_t>(pos)].mark, onMarker ? 1 : 0);
    // Both items report column 3, the marker because A stands there and "c" because markers take
    // up no label column. Only the mark number, 1 or 0, tells the two cursor places apart.
    const ComposedItem& at = line.items[static_cast<size_t>(pos)];
    ASSERT_TRUE(addTypefaceMark(marks, "B", 1, at.column, at.mark));
    EXPECT_EQ(describe(marks), onMarker ? (std::vector<std::string>{"B@1:3", "A@1:3"})
                                        : (std::vector<std::string>{"A@1:3", "B@1:3"}));
  }
}

TEST(TypefaceMarks, RemovalKeepsTheOrder) {
  std::vector<TypefaceMark> marks = {mark("A", 1, 1), mark("B", 1, 3), mark("C", 1, 3), mark("D", 2, 1)};
  // Marks are removed by their number from 1, so 2 takes out B. Three are left, which makes 4 out
  // of range, and 0, meaning no mark under the cursor, is refused as well.
  EXPECT_TRUE(removeTypefaceMark(marks, 2));
  EXPECT_EQ(describe(marks), (std::vector<std::string>{"A@1:1", "C@1:3", "D@2:1"}));
  EXPECT_FALSE(removeTypefaceMark(marks, 4));
  EXPECT_FALSE(removeTypefaceMark(marks, 0));
  EXPECT_EQ(marks.size(), 3u);
}

TEST(TypefaceMarks, AtMostOneHundredTwentyEight) {
  std::vector<TypefaceMark> marks(kMaxTypefaceMarks, mark("A", 1, 1));
  // A full list refuses the mark and stays as it was; nothing is pushed out to make room.
  EXPECT_FALSE(addTypefaceMark(marks, "B", 1, 1, 0));
  EXPECT_EQ(marks.size(), static_cast<size_t>(kMaxTypefaceMarks));
}

TEST(TypefaceMarks, ComposedLine) {
  std::vector<TypefaceMark> marks = {mark("Bold", 1, 2), mark("Wide", 2, 1), mark("Cond", 2, 1), mark("X", 2, 4)};
  ComposedLine first = composeLine("abc", marks, 1);
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // Each marker is that zero byte plus the bracketed name: 1 + 6 = 7 for Bold, so "b" starts at
  // offset 1 + 7 = 8.
  EXPECT_EQ(first.text, std::string("a\0[Bold]bc", 10));
  ASSERT_EQ(first.items.size(), 4u);
  EXPECT_EQ(first.items[1].mark, 1);
  EXPECT_EQ(first.items[1].column, 2);
  EXPECT_EQ(first.items[1].length, 7);
  EXPECT_EQ(first.items[2].column, 2);  // b: one label character before it
  EXPECT_EQ(first.items[2].offset, 8);
  // Marks at one place show in list order; a mark behind the line's end shows at its end.
  ComposedLine second = composeLine("xyz", marks, 2);
  EXPECT_EQ(second.text, std::string("\0[Wide]\0[Cond]xyz\0[X]", 21));
  // Mark numbers count through the whole list, not within the line: X is the third marker shown
  // here but the fourth mark.
  EXPECT_EQ(second.items.back().mark, 4);
}

// ---- the "Edit Typeface" screen ----

class TypefaceScreenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetDocument();
    resetWindows();
    resetLoadedPrinter();
    ASSERT_EQ(loadPrinterDefinitionImage(test::printerImage({{"Bold", "27 69"}, {"Wide", "27 87 49"}})), 0);
    // Stands in for the message box so that no run waits for an answer. Code and buttons are
    // packed into one number: message 103 with buttons 0 is recorded as 103000.
    screenHooks.showMessage = [this](int code, int buttons) {
      messages.push_back(code * 1000 + buttons);
      return 1;
    };
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = 20;
    planCapacity();
    fitLines(doc.labelTemplate, 3, 20);
    // The template needs its lines before one can be written to, so fitLines comes first. Five
    // characters replace five, which keeps the line's length.
    doc.labelTemplate[0].replace(0, 5, "Hello");
    resetLabelToTemplate();
  }
  void TearDown() override {
    test::stopHeadless();
    // The hook holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    screenHooks.showMessage = nullptr;
    resetDocument();
    resetLoadedPrinter();
  }
  // Plays one key script through the screen and returns when the screen is left. A test may call
  // it more than once; the document and its marks carry over between runs.
  void run(const std::string& script) {
    ASSERT_EQ(test::startHeadless(script, dumpPath()), "");
    mouseInit();
    editTypefaces(0);
  }
  std::string dumpPath() { return ::testing::TempDir() + "typeface_dump.txt"; }
  std::vector<test::Dump> dumps() {
    // The file is deleted once read, so a test can fetch its dumps only once.
    auto d = test::parseDumps(test::readFileText(dumpPath()), false);
    ::unlink(dumpPath().c_str());
    return d;
  }
  std::vector<int> messages;
};

TEST_F(TypefaceScreenRun, InsAddsAMarkAtTheCursor) {
  // Two steps right reach column 3, Ins opens the list of commands, and Down moves from Bold to
  // Wide. The Esc at the end leaves the screen but does not take back the added mark.
  run("<Right><Right><Ins><Down><Enter><Wait 1><Screen><Esc>");
  ASSERT_EQ(doc.marks.size(), 1u);
  EXPECT_EQ(describe(doc.marks), (std::vector<std::string>{"Wide@1:3"}));
  EXPECT_EQ(doc.layout.markCount, 1);
  EXPECT_TRUE(doc.modified);
  auto d = dumps();
  ASSERT_EQ(d.size(), 1u);
  bool shown = false, ruler = false, title = false;
  for (const std::string& row : d[0].lines) {
    shown |= row.find("He [Wide]llo") != std::string::npos;  // the marker shows as a blank
    ruler |= row.find(" Ins ── Del ───── Lin: 1 Pos: 3") != std::string::npos;
    title |= row.find(" Edit Typeface ") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ruler);
  EXPECT_TRUE(title);
}

TEST_F(TypefaceScreenRun, RightPassesOverAMarkAsOneStep) {
  doc.marks = {mark("Bold", 1, 2)};
  // The count is kept beside the list, so a test that assigns the marks directly has to set both.
  doc.layout.markCount = 1;
  // Right, Right lands on "e" (text column 2) behind the marker; Del there does nothing.
  run("<Right><Right><Del><Left><Del><Esc>");
  EXPECT_TRUE(doc.marks.empty());
  EXPECT_EQ(doc.layout.markCount, 0);
  EXPECT_TRUE(doc.modified);
}

TEST_F(TypefaceScreenRun, DelWithoutAMarkDoesNothing) {
  doc.marks = {mark("Bold", 2, 1)};
  doc.layout.markCount = 1;
  run("<Del><End><Del><Enter>");
  EXPECT_EQ(doc.marks.size(), 1u);
  EXPECT_FALSE(doc.modified);
}

TEST_F(TypefaceScreenRun, RulerClicksActAsInsAndDel) {
  // The window is centred in the work area; its bottom border holds the ruler.
  const int shown = 3;
  // With 3 lines shown, top is 2 + (17 - 5) / 2 = 8 and bottom is 8 + 3 + 1 = 12. On that row
  // column 4 falls on "Ins" and column 11 on "Del".
  const int top = 2 + (17 - (shown + 2)) / 2, bottom = top + shown + 1;
  run("<Click " + std::to_string(bottom) + " 4><Enter><Wait 1><Click " + std::to_string(bottom) + " 11><Esc>");
  EXPECT_TRUE(doc.marks.empty());
  EXPECT_TRUE(doc.modified);
  // The first run ends with an empty list, so this one stops after the Ins click to show that it
  // really added a mark.
  run("<Click " + std::to_string(bottom) + " 4><Enter><Esc>");
  EXPECT_EQ(describe(doc.marks), (std::vector<std::string>{"Bold@1:1"}));
}

TEST_F(TypefaceScreenRun, FullListShowsMessage103) {
  doc.marks.assign(kMaxTypefaceMarks, mark("Bold", 3, 1));
  doc.layout.markCount = kMaxTypefaceMarks;
  // The limit is checked before the command list opens; otherwise Esc would only close that list
  // and no message would be recorded.
  run("<Ins><Esc>");
  EXPECT_EQ(messages, (std::vector<int>{103000}));
  EXPECT_EQ(doc.marks.size(), static_cast<size_t>(kMaxTypefaceMarks));
  EXPECT_FALSE(doc.modified);
}

TEST_F(TypefaceScreenRun, CancelledPickChangesNothing) {
  // The first Esc closes the command list, the second leaves the screen.
  run("<Ins><Esc><Esc>");
  EXPECT_TRUE(doc.marks.empty());
  EXPECT_FALSE(doc.modified);
}

}  // namespace
}  // namespace vlr
