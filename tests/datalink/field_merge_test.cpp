// The merge: the template with the values of one record written in by the
// field placements, in list order, each value cut to its width, never over
// fixed template text, pushing a later placement on the same line.
#include "datalink/field_merge.h"

#include <gtest/gtest.h>

namespace vlr {
namespace {

FieldPlacement place(int field, int line, int column, int width) {
  FieldPlacement p;
  p.fieldNumber = static_cast<int16_t>(field);
  p.line = static_cast<int16_t>(line);
  p.column = static_cast<int16_t>(column);
  p.width = static_cast<int16_t>(width);
  return p;
}

struct MergeCase {
  const char* name;
  std::vector<std::string> templ;  // lineCount lines; blank padded to the width
  int width;
  std::vector<FieldPlacement> placements;
  std::vector<std::string> values;  // 1..n (the deletion mark is added)
  std::vector<std::string> want;    // right-trimmed lines
};

class MergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCases, Lines) {
  const MergeCase& c = GetParam();
  // Entry 0 is the deletion mark, so a placement's field number n finds its value at values[n].
  std::vector<std::string> values = {" "};
  values.insert(values.end(), c.values.begin(), c.values.end());
  const int lines = static_cast<int>(c.templ.size());
  const std::vector<std::string> merged = mergeFields(c.templ, lines, c.width, c.placements, values);
  // Stops here on a wrong count, before the lines are compared one by one.
  ASSERT_EQ(static_cast<int>(merged.size()), lines);
  std::vector<std::string> got;
  for (const std::string& line : merged) {
    // The width is checked before trimming, since the trimmed text would hide a line that is too
    // short or too long.
    EXPECT_EQ(static_cast<int>(line.size()), c.width);
    // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // an empty string. Only blanks are trimmed; a zero byte left in the line would show up as a
    // difference.
    got.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  EXPECT_EQ(got, c.want);
}

// Its 29 characters all differ, so a cut at the wrong place cannot go unnoticed; the first 20 are
// A to T.
const std::string k29 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";

// A later value on a line starts at its own column or one blank behind the previous value,
// whichever is further right. "Maximilianusss" fills columns 1 to 14, so Smith moves from 10 to
// 16; "Jo" ends at 2, and Smith stays at 10. With the small columns Fenwick ends at 7, OH takes 9
// and 10, and 44109 starts at 12. The colon in column 11 leaves cells 3 to 10, eight letters of
// Washington. The template with zero bytes needs its explicit length of 8, or it would end after
// "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeCases,
    ::testing::Values(
        // Five fixed characters, 25 blanks: a 29-character value at column 7,
        // width 20, places its first 20 characters.
        MergeCase{"cut to the width", {"Name:"}, 30, {place(1, 1, 7, 20)}, {k29}, {"Name: " + k29.substr(0, 20)}},
        MergeCase{"a short first name leaves the surname at its column", {""}, 30,
                  {place(1, 1, 1, 15), place(2, 1, 10, 15)}, {"Jo", "Smith"}, {"Jo       Smith"}},
        MergeCase{"a long first name pushes the surname to column 16", {""}, 30,
                  {place(1, 1, 1, 15), place(2, 1, 10, 15)}, {"Maximilianusss", "Smith"},
                  {"Maximilianusss Smith"}},
        MergeCase{"fixed text at the column: nothing placed", {"Fixed text"}, 30, {place(1, 1, 1, 10)}, {"Value"},
                  {"Fixed text"}},
        MergeCase{"an empty value does not push", {""}, 30, {place(1, 1, 1, 15), place(2, 1, 3, 15)}, {"", "Smith"},
                  {"  Smith"}},
        MergeCase{"a value stops at fixed template text", {"          :"}, 20, {place(1, 1, 3, 15)}, {"Washington"},
                  {"  Washingt:"}},
        MergeCase{"small columns pack values with one blank", {""}, 30,
                  {place(1, 1, 1, 15), place(2, 1, 2, 2), place(3, 1, 3, 10)}, {"Fenwick", "OH", "44109"},
                  {"Fenwick OH 44109"}},
        MergeCase{"the last column is never a start", {""}, 10, {place(1, 1, 10, 5), place(2, 1, 11, 5)}, {"X", "Y"},
                  {""}},
        MergeCase{"a push beyond the line places nothing", {""}, 10, {place(1, 1, 1, 10), place(2, 1, 2, 5)},
                  {"ABCDEFGHIJ", "Y"}, {"ABCDEFGHIJ"}},
        MergeCase{"placements of missing fields and lines are skipped", {"", ""}, 20,
                  {place(7, 1, 1, 5), place(1, 3, 1, 5), place(1, 0, 1, 5), place(0, 1, 1, 5), place(1, 2, 0, 5),
                   place(1, 2, 4, 5)},
                  {"Value"}, {"", "   Value"}},
        MergeCase{"the same field twice, on two lines", {"", ""}, 20, {place(1, 1, 1, 3), place(1, 2, 5, 20)},
                  {"Value"}, {"Val", "    Value"}},
        MergeCase{"a template blank run counts zero bytes as blanks", {std::string("ab\0\0\0\0cd", 8)}, 8,
                  {place(1, 1, 3, 10)}, {"XYZWVU"}, {"abXYZWcd"}}),
    [](const auto& info) {
      // The case names are sentences with blanks, commas and colons, none of which GoogleTest
      // allows in a test name, so each becomes an underscore.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Merged into the lines of the record before, which may be more, longer or
// shorter: every line becomes the template's, cut or padded to the width,
// with this record's values.
TEST(MergeInto, ReplacesTheLinesOfTheRecordBefore) {
  const std::vector<std::string> templ = {"AB", "0123456789XYZ"};  // line 3 missing
  const std::vector<FieldPlacement> placements = {place(1, 1, 4, 5), place(2, 3, 1, 10), place(2, 2, 5, 3)};
  const std::vector<std::string> values = {" ", "Value", "Second"};
  const std::vector<std::string> want = {"AB Value  ", "0123456789", "Second    "};
  std::vector<std::string> lines = {"a record before this one", "", "zz", "a fourth line"};
  mergeFieldsInto(templ, 3, 10, placements, values, lines);
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mergeFields(templ, 3, 10, placements, values), want);
}

}  // namespace
}  // namespace vlr
