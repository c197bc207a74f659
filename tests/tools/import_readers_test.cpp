// The readers of an import source: plain blocks, delimited lines, fixed-
// length records and records of lines, each turned into the lines of one
// label; the source read in pieces, and UTF-8 sources decoded to CP437.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "tools/import_readers.h"
#include "tools/import_source.h"

namespace vlr {
namespace {

// Every label a reader makes from bytes, its lines without trailing blanks
// ("|" between lines, blank labels' lines as empty texts).
template <typename Read>
std::vector<std::string> labelsOf(const std::string& bytes, int lines, int width, Read read) {
  // The end of the source is the only way out of the loop that passes; another error fails the
  // test and ends the loop too, so a reader that keeps failing cannot hang the run.
  ImportSource source;
  openMemorySource(source, bytes);
  std::vector<std::string> out;
  while (true) {
    // A fresh blank label for each round keeps text of the label before from showing through where
    // the reader writes nothing.
    LabelLines label(static_cast<size_t>(lines), std::string(static_cast<size_t>(width), ' '));
    const int err = read(source, label);
    if (err == kErrPastEnd) break;
    EXPECT_EQ(err, kOk);
    if (err) break;
    std::string joined;
    for (size_t i = 0; i < label.size(); ++i) {
      // A reader must keep the width it was given: it lays text into the blanks and may neither
      // shorten nor lengthen a line.
      EXPECT_EQ(label[i].size(), static_cast<size_t>(width));
      // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the text becomes
      // empty. A three-line label holding just "Ann" thus reads "Ann||".
      joined += (i ? "|" : "") + label[i].substr(0, label[i].find_last_not_of(' ') + 1);
    }
    out.push_back(joined);
  }
  return out;
}

std::vector<std::string> plain(const std::string& bytes, int lines = 3, int width = 12) {
  return labelsOf(bytes, lines, width, [](ImportSource& s, LabelLines& l) { return readPlainLabel(s, l); });
}

// The options are captured by reference, which is fine because labelsOf has finished with the
// lambda before this function returns.
std::vector<std::string> delimited(const std::string& bytes, DelimitedOptions o = {}, int lines = 3,
                                   int width = 20) {
  return labelsOf(bytes, lines, width, [&](ImportSource& s, LabelLines& l) { return readDelimitedLabel(s, o, l); });
}

using Labels = std::vector<std::string>;

TEST(PlainText, OneLabelForEachBlockOfLines) {
  // The literal "A\tB\x01""C\n" is in two parts because C is a hex digit and would otherwise be
  // taken into the \x01 escape. With width 12 the long line keeps "A very long " and loses its
  // last blank in labelsOf.
  const struct {
    const char* name;
    std::string bytes;
    Labels want;
  } cases[] = {
      {"blocks apart by several blank lines", "Ann\r\nStreet 1\r\n\r\n\r\n\r\nBob\r\nRoad 2\r\n",
       {"Ann|Street 1|", "Bob|Road 2|"}},
      {"line-feed, form-feed and blank lines count as blank", "\n\f\n  \nAnn\n\f\nBob\n\n",
       {"Ann||", "Bob||"}},
      {"no line end at the end", "Ann\nBob", {"Ann|Bob|"}},
      {"CR alone ends a line", "Ann\rBob\r\rCid", {"Ann|Bob|", "Cid||"}},
      {"lines cut to the width", "A very long first line\n", {"A very long||"}},
      // Three lines fill the label; the fourth is read and dropped, the
      // fifth starts the next label.
      {"a block longer than the label", "1\n2\n3\n4\n5\n6\n\n7\n", {"1|2|3", "5|6|", "7||"}},
      {"tabs and control bytes become blanks", "A\tB\x01""C\n", {"A B C||"}},
      {"nothing but blank lines", "\n\n\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(plain(c.bytes), c.want) << c.name;
}

TEST(DelimitedText, FieldsBecomeLabelLines) {
  DelimitedOptions keep;
  keep.removeQuotes = false;
  DelimitedOptions semicolon;
  semicolon.separator = ';';
  DelimitedOptions tab;
  // A blank here stands for the tab, so "Ann Lee\tMain Street" splits once and the blanks inside
  // the two fields stay.
  tab.separator = ' ';
  // With three lines to a label, a missing third field and an empty one both read "a|b|"; the
  // number of fields is therefore checked on delimitedFields itself in the next test. In
  // "\"ab\"cd" the second quote has text behind it, so it does not close the field and stays as a
  // character, while the opening quote goes.
  const struct {
    const char* name;
    std::string bytes;
    DelimitedOptions options;
    Labels want;
  } cases[] = {
      {"a quoted field holds the separator", "\"Smith, John\",Main Street\r\n", {}, {"Smith, John|Main Street|"}},
      {"quotes kept when asked", "\"Smith, John\",Main Street\r\n", keep, {"\"Smith, John\"|Main Street|"}},
      {"more fields than lines are dropped", "a,b,c,d,e\n", {}, {"a|b|c"}},
      {"the rest of the line blank ends the fields", "a,b,  \n", {}, {"a|b|"}},
      {"an empty field is an empty line", "a,,c\n", {}, {"a||c"}},
      {"blank lines give no label", "a\n\n   \nb\n", {}, {"a||", "b||"}},
      {"two quotes inside quotes are one", "\"He said \"\"hi\"\", then\",x\n", {}, {"He said \"hi\", then|x|"}},
      {"blanks before an opening quote", "a, \"b, c\"\n", {}, {"a|b, c|"}},
      {"text behind the closing quote", "\"ab\"cd,e\n", {}, {"ab\"cd|e|"}},
      {"a quote never closed runs to the end", "\"ab,cd\n", {}, {"ab,cd||"}},
      {"another separator", "1;\"2;3\";4\n", semicolon, {"1|2;3|4"}},
      {"a blank separator is the tab", "Ann Lee\tMain Street\n", tab, {"Ann Lee|Main Street|"}},
      {"fields cut to the width", "0123456789012345678901234\n", {}, {"01234567890123456789||"}},
  };
  for (const auto& c : cases) EXPECT_EQ(delimited(c.bytes, c.options), c.want) << c.name;
}

TEST(DelimitedText, FieldList) {
  // Empty text gives no field at all, not one empty field. A separator at the end adds nothing, so
  // "x," is one field, but one at the front does count: ",x" is an empty field and "x".
  EXPECT_EQ(delimitedFields("", {}), std::vector<std::string>{});
  EXPECT_EQ(delimitedFields("x,", {}), std::vector<std::string>{"x"});
  EXPECT_EQ(delimitedFields(",x", {}), (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(delimitedFields("abc\",x", {}), (std::vector<std::string>{"abc", "x"}));  // one trailing quote goes
}

ImportField field(int start, int length, int line, int column) {
  ImportField f;
  f.start = static_cast<int16_t>(start);
  f.length = static_cast<int16_t>(length);
  f.line = static_cast<int16_t>(line);
  f.column = static_cast<int16_t>(column);
  return f;
}

Labels fixedRecords(const std::string& bytes, const FixedImportDefinition& d, int lines = 3, int width = 12) {
  return labelsOf(bytes, lines, width, [&](ImportSource& s, LabelLines& l) { return readFixedLabel(s, d, l); });
}

TEST(FixedRecords, FieldsCutFromEachRecord) {
  FixedImportDefinition d;
  d.headerLength = 4;
  d.recordLength = 10;
  d.fields[0] = field(1, 5, 1, 1);  // name
  d.fields[1] = field(6, 3, 2, 3);  // code, from column 3 of line 2
  d.fields[2] = field(1, 5, 0, 1);  // line 0: not used
  d.fields[3] = field(9, 2, 2, 11); // runs past the line: cut
  d.fields[4] = field(1, 4, 9, 1);  // line 9 is not on the label
  EXPECT_EQ(fixedRecords("HEADAnna 123XYBob  456\r\n", d), (Labels{"Anna|  123     XY|", "Bob|  456|"}))
      << "the CR LF of a record are blanks";
}

TEST(FixedRecords, ShortLastRecord) {
  // "Anna\r\n" is exactly one record of 6 bytes, line end included. What follows is shorter than a
  // record: "Bob" has text and makes a label, while CR, LF and 0x1A hold nothing to print and must
  // not add a blank label.
  FixedImportDefinition d;
  d.recordLength = 6;
  d.fields[0] = field(1, 6, 1, 1);
  EXPECT_EQ(fixedRecords("Anna\r\nBob", d), (Labels{"Anna||", "Bob||"})) << "a short record with text is taken";
  EXPECT_EQ(fixedRecords("Anna\r\n\r\n\x1a", d), (Labels{"Anna||"})) << "line ends and the end mark are not";
  // The source has just 6 bytes, so skipping 100 must end as past the end, which labelsOf takes as
  // no labels, and not as some other error.
  d.headerLength = 100;
  EXPECT_EQ(fixedRecords("Anna\r\n", d), Labels{}) << "a header past the end";
}

TEST(LineRecords, FieldsCutFromTheirSourceLines) {
  LineImportDefinition d;
  d.linesPerRecord = 3;
  d.sourceLine[0] = 2;
  d.fields[0] = field(1, 10, 1, 1);
  d.sourceLine[1] = 1;
  d.fields[1] = field(3, 4, 2, 1);
  d.sourceLine[2] = 0;  // no line of the record: not used
  d.fields[2] = field(1, 10, 3, 1);
  auto read = [&](const std::string& bytes) {
    return labelsOf(bytes, 3, 12, [&](ImportSource& s, LabelLines& l) { return readLineRecordLabel(s, d, l); });
  };
  EXPECT_EQ(read("# 0042\nAnn Lee\nx\n# 0043\nBob Ray\ny\n"), (Labels{"Ann Lee|0042|", "Bob Ray|0043|"}));
  // The second record has just its first line, so the number is there and the name line stays
  // blank. In the next case the two blank lines left over also form a short record, but without
  // text it gives no label.
  EXPECT_EQ(read("# 0042\nAnn Lee\nx\n# 0043\n"), (Labels{"Ann Lee|0042|", "|0043|"})) << "a short last record";
  EXPECT_EQ(read("# 0042\nAnn Lee\nx\n\n\n"), (Labels{"Ann Lee|0042|"})) << "blank lines at the end";
}

TEST(LabelFill, TemplateTextLaidOver) {
  LabelLines lines = {"John Smith  ", "12 Main     "};
  const LabelLines labelTemplate = {"Attn:       ", "            "};
  // A template character that is not blank replaces the one below it, and a blank lets the text
  // through. "Attn:" covers the five characters "John " and leaves "Smith" where it was.
  layTemplateOver(lines, labelTemplate);
  EXPECT_EQ(lines, (LabelLines{"Attn:Smith  ", "12 Main     "}));
}

TEST(SourceEncoding, Utf8SourcesAreDecoded) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf8;
    std::string text;
  } cases[] = {
      {"accented names", "Jos\xC3\xA9 M\xC3\xBCller\n", true, "Jos\x82 M\x81ller"},
      {"a character code page 437 lacks", "\xE2\x82\xAC 5\n", true, "? 5"},
      {"the byte-order mark goes", "\xEF\xBB\xBFJos\xC3\xA9\n", true, "Jos\x82"},
      {"code page 437 unchanged", "Jos\x82 M\x81ller\n", false, "Jos\x82 M\x81ller"},
      {"plain ASCII", "Jones\n", false, "Jones"},
      {"UTF-8 cut off at the end", "Jos\xC3", false, "Jos\xC3"},
  };
  // The encoding is settled when the source is opened, before a line is read, so the flag is
  // checked first. Plain ASCII and a source with an unfinished character both count as not UTF-8,
  // and their bytes come through unchanged.
  for (const auto& c : cases) {
    ImportSource source;
    openMemorySource(source, c.bytes);
    EXPECT_EQ(source.utf8, c.utf8) << c.name;
    std::string line;
    EXPECT_EQ(readSourceLine(source, line), kOk) << c.name;
    EXPECT_EQ(line, c.text) << c.name;
  }
  // The result is the length up to the last whole character: E2 82 is the start of a three-byte
  // character, so just "ab" counts, and with AC added all 5 bytes do.
  EXPECT_EQ(completeUtf8Length("ab\xE2\x82"), 2u);
  EXPECT_EQ(completeUtf8Length("ab\xE2\x82\xAC"), 5u);
  EXPECT_EQ(completeUtf8Length("ab\xC3"), 2u);
}

// A file read in pieces gives what the same bytes in memory give, also when
// a UTF-8 character or a CR LF falls on the border of two pieces.
TEST(SourceFile, PiecesJoinSeamlessly) {
  test::TempDir dir;
  for (const bool utf8 : {false, true}) {
    std::string bytes;
    // The source has to be larger than one piece, or no border would be crossed. The running
    // number makes the lines differ, so a lost or doubled line shows up, and the three kinds of
    // line end take turns.
    for (int i = 0; bytes.size() < 3 * 65536 + 100; ++i) {
      // The literal is split before "e" because e is a hex digit and would be taken into the \x9F
      // escape.
      bytes += utf8 ? "Stra\xC3\x9F" "e " : "Street ";
      bytes += std::to_string(i);
      bytes += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
    }
    const std::string path = dir.file(utf8 ? "utf8.txt" : "plain.txt");
    ASSERT_EQ(writeWholeFile(path, bytes), kOk);
    // Each extra x moves the contents one byte along against the borders of the pieces, so over
    // the four rounds a border meets different places in the characters and line ends.
    for (size_t shift = 0; shift < 4; ++shift) {
      const std::string shifted = std::string(shift, 'x') + bytes;
      ASSERT_EQ(writeWholeFile(path, shifted), kOk);
      ImportSource fromFile, inMemory;
      ASSERT_EQ(openImportSource(fromFile, path), kOk);
      openMemorySource(inMemory, shifted);
      EXPECT_EQ(fromFile.utf8, utf8);
      std::string a, b;
      int lines = 0;
      while (true) {
        const int ea = readSourceLine(fromFile, a);
        const int eb = readSourceLine(inMemory, b);
        // Both sources must end on the same line; comparing the results before the texts catches
        // one that stops early.
        ASSERT_EQ(ea, eb) << "line " << lines;
        if (ea) break;
        ASSERT_EQ(a, b) << "line " << lines;
        ++lines;
      }
      // Guards against both sources failing at once, which would pass the comparison. Lines are at
      // most 15 bytes long, so more than 196000 bytes hold over 13000 of them.
      EXPECT_GT(lines, 10000);
      // The next round writes the same path again, so the file is closed first.
      closeImportSource(fromFile);
    }
  }
}

TEST(SourceFile, RecordsAcrossPieces) {
  test::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 30000; ++i) bytes += "R" + std::to_string(10000 + i) + "\r\n";  // 8 bytes each
  ASSERT_EQ(writeWholeFile(dir.file("r.dat"), bytes), kOk);
  ImportSource source;
  ASSERT_EQ(openImportSource(source, dir.file("r.dat")), kOk);
  // The skip of 72000 bytes must land exactly on record 9000, "R19000"; one byte off would spoil
  // the comparisons that follow.
  ASSERT_EQ(skipSourceBytes(source, 8 * 9000), kOk);
  std::string record;
  for (int i = 9000; i < 30000; ++i) {
    ASSERT_EQ(readSourceBytes(source, record, 8), kOk);
    ASSERT_EQ(record, "R" + std::to_string(10000 + i) + "\r\n");
  }
  // Past the last record the text is emptied, so a caller cannot take the record before for a new
  // one.
  EXPECT_EQ(readSourceBytes(source, record, 8), kErrPastEnd);
  EXPECT_EQ(record, "");
  EXPECT_EQ(openImportSource(source, dir.file("none.dat")), kErrFileNotFound);
}

TEST(SourceFile, VeryLongLinesAreCut) {
  ImportSource source;
  openMemorySource(source, std::string(kMaxSourceLine + 500, 'a') + "\nb\n");
  std::string line;
  ASSERT_EQ(readSourceLine(source, line), kOk);
  // The 500 characters over the limit are dropped up to the line end; they must not come back as a
  // line of their own, so the next read gives "b".
  EXPECT_EQ(line.size(), kMaxSourceLine);
  ASSERT_EQ(readSourceLine(source, line), kOk);
  EXPECT_EQ(line, "b");
}

}  // namespace
}  // namespace vlr
