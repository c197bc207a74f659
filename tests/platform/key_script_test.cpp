/*
 * Checks the parser that turns a key script into a list of items, and the function that prints a
 * key code in the same notation. Plain characters stand for themselves, while key names and
 * commands go in angle brackets. A good script fills the list with keys, mouse actions, waits and
 * screen requests; a bad one makes parseKeyScript return false and describe the fault in a
 * KeyScriptError. Extended keys have negative codes, and Alt is a separate flag.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace vlr {
namespace {

using K = ScriptItemKind;

struct KeyCase {
  const char* script;
  std::vector<std::pair<int, bool>> keys;  // code, alt
};

class KeyScriptKeys : public ::testing::TestWithParam<KeyCase> {};

// The count is checked with ASSERT because the lists are then compared by index. An empty script
// is valid and gives no items.
TEST_P(KeyScriptKeys, ParsesToKeyCodes) {
  const KeyCase& c = GetParam();
  std::vector<ScriptItem> items;
  KeyScriptError error;
  ASSERT_TRUE(parseKeyScript(c.script, items, error)) << error.message;
  ASSERT_EQ(items.size(), c.keys.size()) << c.script;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].kind, K::Key) << c.script << " item " << i;
    EXPECT_EQ(items[i].code, c.keys[i].first) << c.script << " item " << i;
    EXPECT_EQ(items[i].alt, c.keys[i].second) << c.script << " item " << i;
  }
}

// Ctrl with a letter gives its place in the alphabet, so <C-Z> is 26. Alt ignores the case of its
// letter: <A-m> is -50, the code of Alt-M. "<<a>b" gives four keys, because the doubled bracket is
// taken first and the later > then stands alone.
INSTANTIATE_TEST_SUITE_P(
    Notation, KeyScriptKeys,
    ::testing::Values(
        KeyCase{"aZ9 ", {{'a', false}, {'Z', false}, {'9', false}, {' ', false}}},
        KeyCase{"<Enter><Esc><Tab><S-Tab><BS><Space>", {{13, false}, {27, false}, {9, false}, {-15, false}, {8, false}, {32, false}}},
        KeyCase{"<Up><Down><Left><Right>", {{-72, false}, {-80, false}, {-75, false}, {-77, false}}},
        KeyCase{"<PgUp><PgDn><Home><End><Ins><Del>", {{-73, false}, {-81, false}, {-71, false}, {-79, false}, {-82, false}, {-83, false}}},
        KeyCase{"<F1><F10><S-F1><S-F10><C-F1><C-F10><A-F1><A-F10>",
                {{-59, false}, {-68, false}, {-84, false}, {-93, false}, {-94, false}, {-103, false}, {-104, true}, {-113, true}}},
        KeyCase{"<A-Q><A-m><A-a><A-Z><A-0><A-1><A-9>",
                {{-16, true}, {-50, true}, {-30, true}, {-44, true}, {-129, true}, {-120, true}, {-128, true}}},
        KeyCase{"<C-a><C-Z><C-c>", {{1, false}, {26, false}, {3, false}}},
        KeyCase{"<C-Left><C-Right><C-Home><C-End><C-PgUp><C-PgDn>",
                {{-115, false}, {-116, false}, {-119, false}, {-117, false}, {-132, false}, {-118, false}}},
        // Names ignore case; "<<" is a "<"; ">" alone is itself.
        KeyCase{"<enter><ESC><pgdn>", {{13, false}, {27, false}, {-81, false}}},
        KeyCase{"<<a>b", {{'<', false}, {'a', false}, {'>', false}, {'b', false}}},
        // Line breaks only lay the script out.
        KeyCase{"ab\ncd\r\n<Enter>\n", {{'a', false}, {'b', false}, {'c', false}, {'d', false}, {13, false}}},
        // UTF-8 becomes CP437: e acute 0x82, box corner 0xC9, pound 0x9C, smiley 0x01.
        KeyCase{"\xC3\xA9\xE2\x95\x94\xC2\xA3\xE2\x98\xBA", {{0x82, false}, {0xC9, false}, {0x9C, false}, {0x01, false}}},
        KeyCase{"", {}}));

// Row 25 and column 80 are the largest position accepted, and a wait of 0 ticks is allowed.
// Arguments may have several spaces between them, and command names ignore case.
TEST(KeyScript, CommandsCarryTheirArguments) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  ASSERT_TRUE(parseKeyScript("<Click 3 40><RClick 25 80><Press 1 1><Release  2  7><Wait 18><Screen><wait 0>", items,
                             error))
      << error.message;
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].kind, K::Click);
  EXPECT_EQ(items[0].row, 3);
  EXPECT_EQ(items[0].col, 40);
  EXPECT_EQ(items[1].kind, K::RClick);
  EXPECT_EQ(items[1].row, 25);
  EXPECT_EQ(items[1].col, 80);
  EXPECT_EQ(items[2].kind, K::Press);
  EXPECT_EQ(items[3].kind, K::Release);
  EXPECT_EQ(items[3].row, 2);
  EXPECT_EQ(items[3].col, 7);
  EXPECT_EQ(items[4].kind, K::Wait);
  EXPECT_EQ(items[4].ticks, 18);
  EXPECT_EQ(items[5].kind, K::Screen);
  EXPECT_EQ(items[6].kind, K::Wait);
  EXPECT_EQ(items[6].ticks, 0);
}

struct BadCase {
  const char* script;
  size_t offset;
  int line, column;
  const char* mentions;  // part of the message
};

class KeyScriptErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(KeyScriptErrors, NamesTheFaultAndItsPosition) {
  const BadCase& c = GetParam();
  std::vector<ScriptItem> items;
  KeyScriptError error;
  EXPECT_FALSE(parseKeyScript(c.script, items, error));
  EXPECT_EQ(error.offset, c.offset) << error.message;
  EXPECT_EQ(error.line, c.line) << error.message;
  EXPECT_EQ(error.column, c.column) << error.message;
  EXPECT_NE(error.message.find(c.mentions), std::string::npos) << error.message;
  // The message has to carry the offset as well, so that the text alone is enough to find the
  // fault.
  EXPECT_NE(error.message.find("offset " + std::to_string(c.offset)), std::string::npos) << error.message;
}

// A fault inside a tag is reported at its opening bracket, even when the wrong part comes later,
// as in <Click 1 81>. A tag can't run over a line break, so "<Up\n>" counts as unclosed. Arguments
// on a key that takes none, as in <Enter 2>, are refused, and so is a negative wait.
INSTANTIATE_TEST_SUITE_P(
    Faults, KeyScriptErrors,
    ::testing::Values(BadCase{"ab<Foo>", 2, 1, 3, "\"<Foo>\""},
                      BadCase{"x\n  <F11>", 4, 2, 3, "\"<F11>\""},
                      BadCase{"<A-F0>", 0, 1, 1, "\"<A-F0>\""},
                      BadCase{"<C-1>", 0, 1, 1, "\"<C-1>\""},
                      BadCase{"<A-%>", 0, 1, 1, "\"<A-%>\""},
                      BadCase{"<Enter 2>", 0, 1, 1, "\"<Enter 2>\""},
                      BadCase{"<>", 0, 1, 1, "empty"},
                      BadCase{"abc<Enter", 3, 1, 4, "closing"},
                      BadCase{"<Up\n>", 0, 1, 1, "closing"},
                      BadCase{"<Click 3>", 0, 1, 1, "row and a column"},
                      BadCase{"<Click 26 1>", 0, 1, 1, "off the"},
                      BadCase{"<Click 1 81>", 0, 1, 1, "off the"},
                      BadCase{"<Wait x>", 0, 1, 1, "ticks"},
                      BadCase{"<Wait -1>", 0, 1, 1, "ticks"},
                      BadCase{"ok\xFF", 2, 1, 3, "UTF-8"},
                      BadCase{"\xE2\x82\xAC", 0, 1, 1, "code page 437"}));  // the euro sign

TEST(KeyScript, ViewerNamesReadBack) {
  // Every code the notation can express comes back from its printed name.
  std::vector<int> codes = {'a', '<', ' ', 13, 27, 9, 8, 1, 26, 0x82, 0xC9, 0xFF, -15, -72, -80, -75, -77,
                            -73, -81, -71, -79, -82, -83, -59, -68, -84, -93, -94, -103, -104, -113, -115,
                            -116, -117, -118, -119, -132, -16, -50, -129, -120, -128};
  for (int code : codes) {
    // The Alt flag is given as false even for Alt keys, and only the code is compared afterwards:
    // <A-Q> parses to -16 with alt set, which this loop does not look at.
    std::string name = keyScriptName(code, false);
    std::vector<ScriptItem> items;
    KeyScriptError error;
    ASSERT_TRUE(parseKeyScript(name, items, error)) << code << " " << name << ": " << error.message;
    // The printed name has to read back as exactly one key. For the code of "<" a lone bracket
    // would not do, as it would be taken for an unclosed tag.
    ASSERT_EQ(items.size(), 1u) << name;
    EXPECT_EQ(items[0].code, code) << name;
  }
}

}  // namespace
}  // namespace vlr
