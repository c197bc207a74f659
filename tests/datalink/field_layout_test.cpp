// The field layout: the list's texts and operations as tables, and the
// screen (menu 17) driven by key scripts on a headless console.
#include "datalink/field_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datalink/datalink_texts.h"
#include "datalink_fixtures.h"

namespace vlr {
namespace {


// The casts are required: braces refuse to narrow a plain int to int16_t. With them the tables
// below can use bare literals, and the fifth member is left at 0.
FieldPlacement place(int field, int line, int column, int width) {
  return FieldPlacement{static_cast<int16_t>(field), static_cast<int16_t>(line), static_cast<int16_t>(column),
                        static_cast<int16_t>(width), 0};
}

// Reduces a list to its field numbers, so one comparison checks both what is left and in which
// order. It tells entries apart only while each placement has a field number of its own, as in the
// lists compared here.
std::vector<int> fieldsOf(const std::vector<FieldPlacement>& list) {
  std::vector<int> out;
  for (const FieldPlacement& p : list) out.push_back(p.fieldNumber);
  return out;
}

TEST(FieldLayoutTexts, SlotRows) {
  // Entry 0 is an empty descriptor, so that field numbers, which count from 1, index the vector
  // directly. The third placement names field 9, which has no entry; its row shows "?" and keeps
  // its numbers.
  const std::vector<FieldDescriptor> fields = {{}, {"LASTNAME    ", 'C', 16, 0}, {"ZIP         ", 'C', 10, 0}};
  const std::vector<FieldPlacement> list = {place(1, 1, 14, 16), place(2, 12, 3, 5), place(9, 2, 1, 4)};
  //                                       1234567890123456789012345678 9
  EXPECT_EQ(placementSlotText(1, list, fields), " 1   LASTNAME      1   14  16");
  EXPECT_EQ(placementSlotText(2, list, fields), " 2   ZIP           12  3   5 ");
  EXPECT_EQ(placementSlotText(3, list, fields), " 3   ?             2   1   4 ");  // its field is gone
  EXPECT_EQ(placementSlotText(19, list, fields), " 19                          ");
  // Slot 4 lies behind the three placements. Its row still has the full 29 characters, so empty
  // and filled rows line up on the screen.
  EXPECT_EQ(placementSlotText(4, list, fields).size(), 29u);
}

TEST(FieldLayoutTexts, FieldEntries) {
  // The length is left-aligned in three columns: 5 is followed by two blanks, 16 by one, and 254
  // fills them.
  EXPECT_EQ(fieldEntryText({"CITY        ", 'C', 16, 0}), "CITY        C   16 ");
  EXPECT_EQ(fieldEntryText({"ORDERS      ", 'N', 5, 0}), "ORDERS      N   5  ");
  EXPECT_EQ(fieldEntryText({"NOTE        ", 'C', 254, 0}), "NOTE        C   254");
}

TEST(FieldLayoutTexts, DefaultWidth) {
  const struct {
    const char* line;
    int column, fieldLength, want;
  } cases[] = {
      {"Name:                ", 7, 30, 15},  // the blanks up to the line end
      {"Name:                ", 7, 10, 10},  // no wider than the field
      {"    :      ", 1, 30, 4},             // up to the fixed text
      {"ab", 3, 30, 1},                      // never below 1
  };
  // The smaller of free cells and field length wins. In the first row the line has 21 characters,
  // so column 7 leaves cells 7 to 21, which is 15 and less than the field's 30; with a field of 10
  // the field decides. In the last row column 3 is already behind the line, and the zero blanks
  // become 1.
  for (const auto& c : cases) EXPECT_EQ(defaultPlacementWidth(c.line, c.column, c.fieldLength), c.want) << c.line;
}

// Positions count from 1, and the target of a move is the place where the entry ends up: moving 1
// to 3 turns 1 2 3 4 into 2 3 1 4. A position behind the list leaves it unchanged, for a removal
// as for a move.
TEST(FieldLayoutTexts, RemoveAndMove) {
  const std::vector<FieldPlacement> four = {place(1, 1, 1, 1), place(2, 1, 1, 1), place(3, 1, 1, 1), place(4, 1, 1, 1)};
  const struct {
    const char* name;
    int from, to;  // to 0: remove from
    std::vector<int> want;
  } cases[] = {
      {"remove the first", 1, 0, {2, 3, 4}},  {"remove the last", 4, 0, {1, 2, 3}},
      {"remove behind the list", 5, 0, {1, 2, 3, 4}},
      {"move down", 1, 3, {2, 3, 1, 4}},      {"move up", 4, 2, {1, 4, 2, 3}},
      {"move to the end", 2, 4, {1, 3, 4, 2}}, {"move onto itself", 3, 3, {1, 2, 3, 4}},
      {"move to a slot behind the list", 1, 5, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    // Both calls edit the list in place, so each case starts from a fresh copy.
    std::vector<FieldPlacement> list = four;
    if (c.to == 0)
      removePlacement(list, c.from);
    else
      movePlacement(list, c.from, c.to);
    EXPECT_EQ(fieldsOf(list), c.want) << c.name;
  }
}

// ---- the screen ----

class FieldLayoutScreen : public test::DataLinkTest {
 protected:
  void SetUp() override {
    DataLinkTest::SetUp();
    // A table of three fields on a label of 3 lines of 20 characters whose
    // second line starts with fixed text.
    test::writeFileBytes(dir + "t.dbf", test::dbfBytes({{"FIRST", 'C', 8}, {"LAST", 'C', 12}, {"CITY", 'C', 6}},
                                                       {"Ada     Okafor      Lagos"}));
    resetDocument();
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = 20;
    doc.header.linkKind = kLinkDbf;
    doc.labelTemplate = {std::string(20, ' '), padField("City:", 20), std::string(20, ' ')};
    doc.layout.templateInUse = -1;
    planCapacity();
    // The name has to be set before openDataFile() is called, which takes no argument.
    dataLink.info.dataFileName = dir + "t.dbf";
    ASSERT_TRUE(openDataFile());
    doc.open = true;
    docScreen.currentLabel = 1;
    // Cleared last, so that a set flag after run() comes from the edits on the screen and not from
    // this setup.
    doc.modified = false;
  }
  // Plays the script into the menu and returns once the menu is left, so a script has to end with
  // the Esc that leaves it. A failed ASSERT returns from this helper only; the calling test goes
  // on with its own checks.
  void run(const std::string& script, const std::string& dump = "") {
    ASSERT_EQ(test::startHeadless(script, dump), "");
    editFieldLayout();
  }
};

TEST_F(FieldLayoutScreen, AddPlacesAFieldWhereTheCursorIs) {
  // Add; the second field (LAST); right three cells on line 1; width 6.
  run("<F1><Down><Enter><Right><Right><Right><Enter>6<Enter><Esc>");
  ASSERT_EQ(doc.link.placements.size(), 1u);
  const FieldPlacement& p = doc.link.placements[0];
  EXPECT_EQ(p.fieldNumber, 2);
  EXPECT_EQ(p.line, 1);
  // The cursor starts in column 1, and three steps to the right make 4.
  EXPECT_EQ(p.column, 4);
  EXPECT_EQ(p.width, 6);
  EXPECT_TRUE(doc.modified);
  EXPECT_TRUE(messages.empty());
  // Fetching the label merges the record again with the new placement: three blanks, then the six
  // letters of Okafor from column 4, just as many as the width typed.
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0], padField("   Okafor", 20));
}

TEST_F(FieldLayoutScreen, TheWidthIsOfferedAndLimited) {
  // CITY (6 wide) after "City:" on line 2: the room is 15, the field 6.
  run("<F1><Down><Down><Enter><Down><Enter><Enter><F1><Enter><Down><Enter>99<Enter><Esc>");
  ASSERT_EQ(doc.link.placements.size(), 2u);
  EXPECT_EQ(doc.link.placements[0].line, 2);
  EXPECT_EQ(doc.link.placements[0].column, 6);  // the first free cell behind "City:"
  EXPECT_EQ(doc.link.placements[0].width, 6);
  // The second one starts where the first was put, and cannot be wider than
  // the field of 8.
  EXPECT_EQ(doc.link.placements[1].line, 3);
  EXPECT_EQ(doc.link.placements[1].column, 6);
  // From column 6 a line of 20 has 15 cells, so it is the field's length that brings the typed 99
  // down to 8.
  EXPECT_EQ(doc.link.placements[1].width, 8);
}

TEST_F(FieldLayoutScreen, CancelledPicksChangeNothing) {
  // With an empty list F2, F3 and F4 end at their message without opening a pick, so the one Esc
  // at the end is enough to leave the menu.
  run("<F1><Esc><F2><F3><F4><Esc>");
  EXPECT_TRUE(doc.link.placements.empty());
  EXPECT_FALSE(doc.modified);
  // Delete, move and change have nothing to work on yet.
  EXPECT_EQ(messages, (std::vector<int>{msg::kMsgNoPlacements, msg::kMsgNoPlacements, msg::kMsgNoPlacements}));
}

// One edit of the three placements that the test below sets up, with the order and the changed
// flag it must leave.
struct ListCase {
  const char* name;
  std::string keys;  // in menu 17, before its Esc
  std::vector<int> wantFields;
  bool modified;
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class FieldLayoutLists : public FieldLayoutScreen, public ::testing::WithParamInterface<ListCase> {};

TEST_P(FieldLayoutLists, Edits) {
  const ListCase& c = GetParam();
  // Slot and field number agree at the start, so wantFields can be read as the old slot numbers in
  // their new order. The slots from 4 on are empty, which the cases that pick behind the list
  // depend on.
  doc.link.placements = {place(1, 1, 1, 8), place(2, 1, 2, 12), place(3, 3, 1, 6)};
  run(c.keys + "<Esc>");
  EXPECT_EQ(fieldsOf(doc.link.placements), c.wantFields);
  EXPECT_EQ(doc.modified, c.modified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLayoutLists,
    ::testing::Values(ListCase{"delete the second", "<F2><Down><Enter>", {1, 3}, true},
                      ListCase{"delete: a slot behind the list counts as Esc", "<F2><End><Enter>", {1, 2, 3}, false},
                      ListCase{"move the first to the third slot", "<F3><Enter><Down><Down><Enter>", {2, 3, 1}, true},
                      ListCase{"move the third to the first slot", "<F3><Down><Down><Enter><Enter>", {3, 1, 2}, true},
                      ListCase{"move: Esc at the target", "<F3><Enter><Esc>", {1, 2, 3}, false},
                      ListCase{"move: the target behind the list", "<F3><Enter><Right><Enter>", {1, 2, 3}, false},
                      ListCase{"change keeps the order", "<F4><Down><Enter><Enter><Enter>", {1, 2, 3}, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must stay
      // distinct after the replacement: "move: Esc" becomes "move__Esc".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FieldLayoutScreen, EighteenPlacementsAreTheMost) {
  doc.link.placements.assign(kMaxPlacements, place(1, 1, 1, 1));
  // On a list with room these keys would pick the first field, accept the cell and accept the
  // width. Here neither the count nor the changed flag may move.
  run("<F1><Enter><Enter><Enter><Esc>");
  EXPECT_EQ(doc.link.placements.size(), static_cast<size_t>(kMaxPlacements));
  EXPECT_FALSE(doc.modified);
}

TEST_F(FieldLayoutScreen, TheScreenShowsTheSlots) {
  doc.link.placements = {place(2, 1, 4, 6)};
  const std::string dump = dir + "screen.txt";
  run("<Screen><Esc>", dump);
  test::stopHeadless();
  const std::string screen = test::readFileText(dump);
  EXPECT_NE(screen.find("Fields on the Label"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" No. Field         Ln  Col Wd        No. Field         Ln  Col Wd"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find(" 1   LAST          1   4   6         9 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("F1 Add  F2 Delete  F3 Move  F4 Change  F10 Return"), std::string::npos) << screen;
}

TEST_F(FieldLayoutScreen, ALabelWithoutAFreeCellTakesNoField) {
  // All 60 cells carry fixed text, so the field can be picked but no cell can be offered for it.
  doc.labelTemplate.assign(3, std::string(20, '#'));
  run("<F1><Enter><Esc>");
  EXPECT_TRUE(doc.link.placements.empty());
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgNoFreeCell});
}

}  // namespace
}  // namespace vlr
