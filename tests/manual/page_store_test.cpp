// The page store: built by the same code as the build tool, read back from
// bytes, and refused with a clear reason when its trailer or index is wrong.
#include "manual/page_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/bytes.h"

namespace vlr {
namespace {

// A manual of `pages` pages whose lines say where they are.
ManualText sampleManual(int pages, int linesPerPage = 20) {
  ManualText m;
  m.title = "Sample Manual";
  for (int p = 1; p <= pages; ++p) {
    std::vector<std::string> lines;
    for (int k = 1; k <= linesPerPage; ++k) lines.push_back("page " + std::to_string(p) + " line " + std::to_string(k));
    m.pages.push_back(lines);
  }
  return m;
}

// The literal is split because E is a hex digit and would otherwise be read as part of the \x7F
// escape. 4 + 996 bytes make 1000, so the first page sits at position 1001.
const std::string kProgram = std::string("\x7F" "ELF", 4) + std::string(996, 'x');

// The builder gets only the program's length, which it needs to give positions in the joined file.
// The store therefore fits only behind a program of exactly that length.
std::string imageOf(const ManualText& m, const std::string& program = kProgram) {
  std::string store, error;
  EXPECT_TRUE(buildPageStore(m, static_cast<int64_t>(program.size()), store, error)) << error;
  return program + store;
}

TEST(PageStore, BuiltAndReadBack) {
  ManualText m;
  m.title = "Tallowbrindle IV Label System";
  // These lines cover runs of equal characters, bytes above 0x7F, an empty line, leading blanks
  // and the full 80 columns.
  m.pages.push_back({"\xC9\xCD\xCD\xCD\xBB", "\xBA Box \xBA", "\xC8\xCD\xCD\xCD\xBC", "", "    indented   text",
                     std::string(80, 'W'), std::string(80, '\xC4'), "caf\x82 and \x9C 5"});
  m.pages.push_back({});  // a page without lines
  m.pages.push_back({"", "", "third page, line 3"});
  const std::string image = imageOf(m);

  PageStore store;
  ASSERT_EQ(openPageStoreImage(store, image), kStoreOk);
  EXPECT_EQ(store.pageCount, 3);
  // The stored title is padded to its fixed width; readManualText gives it back without the
  // padding, as the check of back.title shows.
  EXPECT_EQ(store.title, padField(m.title, kTitleLength));
  // Positions are 1-based file positions: the first page starts right after the program.
  EXPECT_EQ(store.index[0].position, kProgram.size() + 1);
  EXPECT_EQ(store.index[1].lineCount, 0);
  for (int p = 1; p <= 3; ++p) {
    std::vector<std::string> lines;
    ASSERT_EQ(readPage(store, p, lines), kStoreOk);
    EXPECT_EQ(lines, m.pages[p - 1]) << "page " << p;
  }

  // The trailer: title at bytes 12..46, index position at 47..50, count at 51..52.
  std::string_view trailer = std::string_view(image).substr(image.size() - kTrailerSize);
  // Offsets count from 0 here, so byte 12 is offset 11 and the 35 characters end at offset 45,
  // just before the index position.
  EXPECT_EQ(trailer.substr(11, 35), padField(m.title, 35));
  EXPECT_EQ(static_cast<uint32_t>(getI32(trailer, 46)), store.indexPosition);
  EXPECT_EQ(getU16(trailer, 50), 3);
  // Page data: the line lengths first, then the stored lines; the index follows the data.
  // "╔═══╗" is stored as escape, a run of three, escape.
  size_t first = store.index[0].position - 1;
  const size_t lineCount = m.pages[0].size();
  // The length byte counts stored bytes, not the 5 characters shown: FC C9, FD 03 CD and FC BB
  // make 7.
  EXPECT_EQ(static_cast<uint8_t>(image[first]), 7);
  // Each line has one length byte, so with 8 lines the first stored line starts at first + 8.
  EXPECT_EQ(image.substr(first + lineCount, 7), "\xFC\xC9\xFD\x03\xCD\xFC\xBB");
  EXPECT_EQ(store.indexPosition - 1, store.index[2].position - 1 + store.index[2].storedSize);

  ManualText back;
  ASSERT_EQ(readManualText(store, back), kStoreOk);
  EXPECT_EQ(back.title, m.title);
  EXPECT_EQ(back.pages, m.pages);
}

TEST(PageStore, RefusesWhatCannotBeBuilt) {
  struct Case {
    const char* name;
    std::function<void(ManualText&)> change;
    const char* reason;
  };
  const Case cases[] = {
      {"no pages", [](ManualText& m) { m.pages.clear(); }, "no pages"},
      {"long title", [](ManualText& m) { m.title = std::string(36, 'T'); }, "title"},
      {"64 lines", [](ManualText& m) { m.pages[0].resize(64, "x"); }, "page 1 has 64 lines"},
      {"81 columns", [](ManualText& m) { m.pages[1][2] = std::string(81, 'x'); }, "page 2, line 3"},
  };
  for (const Case& c : cases) {
    // The change edits the manual in place, so every case starts from a new one.
    ManualText m = sampleManual(2);
    c.change(m);
    std::string store, error;
    EXPECT_FALSE(buildPageStore(m, 100, store, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(PageStore, DamagedTrailerOrIndexIsRefused) {
  const std::string good = imageOf(sampleManual(4));
  const size_t t = good.size() - kTrailerSize;  // trailer offset
  auto setCount = [t](std::string& s, int n) { putI16(s, t + 50, n); };
  // Four bytes are overwritten in place, so the image keeps its length and t still points at the
  // trailer.
  auto setIndex = [t](std::string& s, uint32_t pos) {
    std::string v;
    appendI32(v, static_cast<int32_t>(pos));
    s.replace(t + 46, 4, v);
  };
  struct Case {
    const char* name;
    std::function<std::string()> image;
    int error;
  };
  // The bare program is long enough to have its last bytes taken for a trailer: its count reads
  // 0x7878 = 30840, which is positive, so the index position is what fails. Position t means
  // offset t - 1, and four 8-byte index entries from there run into the trailer. With the last
  // byte cut off, every trailer field is read one byte too early.
  const Case cases[] = {
      {"empty file", [] { return std::string(); }, kStoreNoTrailer},
      {"shorter than a trailer", [&] { return good.substr(good.size() - 56); }, kStoreNoTrailer},
      {"a program without a store", [] { return kProgram; }, kStoreBadIndex},
      {"page count 0", [&] { std::string s = good; setCount(s, 0); return s; }, kStoreNoPages},
      {"negative page count", [&] { std::string s = good; setCount(s, -3); return s; }, kStoreNoPages},
      {"more pages than the index holds", [&] { std::string s = good; setCount(s, 30000); return s; }, kStoreBadIndex},
      {"index position 0", [&] { std::string s = good; setIndex(s, 0); return s; }, kStoreBadIndex},
      {"index inside the trailer", [&] { std::string s = good; setIndex(s, static_cast<uint32_t>(t)); return s; }, kStoreBadIndex},
      {"index past the file", [&] { std::string s = good; setIndex(s, 0xFFFFFFF0u); return s; }, kStoreBadIndex},
      {"last byte cut off", [&] { return good.substr(0, good.size() - 1); }, kStoreBadIndex},
      {"page data past the index",
       [&] {
         // The undamaged image is opened only to learn where its index starts.
         std::string s = good;
         PageStore st;
         openPageStoreImage(st, good);
         putI16(s, st.indexPosition - 1 + 4, 0xFFFF);  // page 1's stored size
         return s;
       },
       kStoreBadPage},
      {"64 lines on a page",
       [&] {
         std::string s = good;
         PageStore st;
         openPageStoreImage(st, good);
         // An index entry takes 8 bytes, with the stored size at offset 4 and the line count at 6.
         // Adding 8 skips page 1's entry; 64 is one more than a page may hold.
         putI16(s, st.indexPosition - 1 + 8 + 6, 64);  // page 2's line count
         return s;
       },
       kStoreBadPage},
  };
  for (const Case& c : cases) {
    PageStore store;
    EXPECT_EQ(openPageStoreImage(store, c.image()), c.error) << c.name;
    EXPECT_EQ(store.pageCount, 0) << c.name;  // nothing half open
  }
  EXPECT_EQ(pageStoreMessage(kStoreBadIndex, "/opt/vlr/vlrdoc"),
            "The manual in /opt/vlr/vlrdoc is missing or damaged.");
}

TEST(PageStore, ADamagedPageKeepsTheLinesItHoldsWhole) {
  // Lengths 3, 200, 2 but only the first line's bytes and a little more.
  std::string data = std::string("\x03\xC8\x02", 3) + "abc" + "xy";
  std::vector<std::string> lines = decodePage(data, 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"abc", "", ""}));
  EXPECT_EQ(decodePage("\x05", 3), std::vector<std::string>(3));  // not even the lengths
  // An expanded line never passes the screen width.
  EXPECT_EQ(decodePage(std::string("\x02\xFF\xC8", 3), 1)[0].size(), 80u);
}

TEST(ManualSource, DirectivesPagesAndCharacters) {
  const std::string source =
      "@title Tallowbrindle IV Label System\n"
      "@# a comment\n"
      "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 Box\r\n"  // ╔═╗ with a CR LF line end
      "\n"
      "@@DATE prints today's date   \n"
      "\n\n"
      "@page\n"
      "# not a comment\n";
  ManualText m;
  std::string error;
  ASSERT_TRUE(parseManualSource(source, "a.txt", m, error)) << error;
  // Parsing adds to the same manual: the second file starts a page of its own and the title from
  // the first one stays.
  ASSERT_TRUE(parseManualSource("second file\n", "b.txt", m, error)) << error;
  EXPECT_EQ(m.title, "Tallowbrindle IV Label System");
  ASSERT_EQ(m.pages.size(), 3u);
  // The title and comment lines leave no text behind, and "@@" stands for one "@" at the line
  // start. Blanks at a line end and blank lines at a page end are dropped, but the blank line
  // between two texts stays.
  EXPECT_EQ(m.pages[0], (std::vector<std::string>{"\xC9\xCD\xBB Box", "", "@DATE prints today's date"}));
  EXPECT_EQ(m.pages[1], (std::vector<std::string>{"# not a comment"}));
  EXPECT_EQ(m.pages[2], (std::vector<std::string>{"second file"}));

  // The dump form reads back to the same manual.
  ManualText again;
  // "@DATE" must be written with its "@" doubled again, or reading the dump would take it for a
  // directive.
  ASSERT_TRUE(parseManualSource(formatManualSource(m), "dump", again, error)) << error;
  EXPECT_EQ(again.title, m.title);
  EXPECT_EQ(again.pages, m.pages);
}

TEST(ManualSource, ErrorsNameTheFileAndLine) {
  struct Case {
    std::string source;
    const char* error;
  };
  std::string full;
  for (int k = 1; k <= 63; ++k) full += "line\n";
  const Case cases[] = {
      {"ok\n" + std::string(81, 'x') + "\n", "m.txt:2: the line is longer than 80"},
      {full + "\n\nmore\n", "m.txt:66: the page has more than 63 lines"},
      {"@chapter One\n", "m.txt:1: unknown directive"},
      {"tab\there\n", "m.txt:1: a tab"},
      {"\xE2\x82\xAC euro\n", "m.txt:1: character U+20AC is not in the PC character set"},
      {"bad \xC3\n", "m.txt:1: the line is not valid UTF-8"},
      {"@title One\n@title Two\n", "m.txt:2: the manual has a title already"},
      {"@title " + std::string(36, 'T') + "\n", "m.txt:1: a title has 1 to 35 characters"},
  };
  for (const Case& c : cases) {
    ManualText m;
    std::string error;
    EXPECT_FALSE(parseManualSource(c.source, "m.txt", m, error)) << c.error;
    // rfind from position 0 can match only at the start, so a message may go on after the expected
    // text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // 63 lines and blank lines behind them are one full page.
  ManualText m;
  std::string error;
  EXPECT_TRUE(parseManualSource(full + "\n\n\n", "m.txt", m, error)) << error;
}

}  // namespace
}  // namespace vlr
