// VLR.HLP: the topic source, the file the compiler makes of it, the dump back
// to source, and the shipped file.
#include "setup/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the caller goes on with whatever was parsed. The name t.txt turns up again in the error messages
// that tests compare.
std::map<int, HelpTopicSource> parsed(const std::string& source) {
  std::map<int, HelpTopicSource> topics;
  std::string error;
  EXPECT_TRUE(parseHelpSource(source, "t.txt", topics, error)) << error;
  return topics;
}

// Runs the source through both stages, parsing and building, and returns the bytes of the help
// file.
std::string built(const std::string& source) {
  std::string image, error;
  EXPECT_TRUE(buildHelpImage(parsed(source), image, error)) << error;
  return image;
}

// Topic 1 is missing on purpose, so the builder must fill it in. Topic 2 is continued, which
// requires topic 3 to exist, and it refers twice to the same text and target so that sharing can
// be seen. Its last line tests characters beyond ASCII.
const char* const kSample =
    "# two topics, a gap between them\n"
    "@topic 2 col=5 row=3 width=44 continued\n"
    "Editing\n"
    "~Fixed~text is passed over, see [[Marks|4]].\n"
    "\n"
    "Also [[Marks|4]] and [[Ink|3]]. ½ ╔═╗\n"
    "@end\n"
    "\n"
    "@topic 3 frame=2\n"
    "Next page of [[Marks|4]]\n"
    "@end\n"
    "@topic 4\n"
    "Marks\n"
    "@end\n";

TEST(HelpFile, RecordsHoldTheWindowTheReferencesAndTheStoredLines) {
  const std::string image = built(kSample);
  HelpFileHeader h;
  ASSERT_TRUE(readHelpHeader(image, h));
  EXPECT_EQ(getU16(image, 48), 0xFDFC);
  // Counts up to the highest number, not the topics written: three are in the source, and the gap
  // at 1 is included.
  EXPECT_EQ(h.topicCount, 4);
  EXPECT_EQ(h.indexOffset, kHelpHeaderSize);
  EXPECT_EQ(h.emphasisMarker, '~');

  // Topic 2's record, byte by byte.
  const uint32_t at = static_cast<uint32_t>(getI32(image, h.indexOffset + 10));
  EXPECT_EQ(image[at], 5);       // left column
  EXPECT_EQ(image[at + 1], 3);   // top row
  EXPECT_EQ(image[at + 2], 44);  // width
  EXPECT_EQ(image[at + 3], 4);   // lines
  // Topic 2 names no frame, and the default is stored as -1.
  EXPECT_EQ(getI16(image, at + 4), -1);
  EXPECT_EQ(image[at + 10], 3);  // references
  EXPECT_EQ(image[at + 11], 1);  // continued
  // The first reference: line 2, column 33. "Marks" to topic 4 is stored
  // once, as entry 2 (entry 1 is the filler's "help index" of topic 1).
  EXPECT_EQ(getU16(image, at + 12), 2 * 256 + 33);
  // A reference takes four bytes, its position and then its entry in the shared table, so the
  // entries are at 14, 18 and 22. Both references to Marks give 2, and Ink gives 3.
  EXPECT_EQ(getU16(image, at + 14), 2);
  EXPECT_EQ(getU16(image, at + 18), 2);
  EXPECT_EQ(getU16(image, at + 22), 3);
  // Twelve fixed bytes and three references of four bytes precede the line lengths. There is one
  // length byte for each of the four lines, and the stored text begins after them.
  const size_t lengths = at + 12 + 12;
  EXPECT_EQ(image[lengths + 2], 0);  // the empty line
  // The cast keeps a length above 127 from turning negative where char is signed.
  const std::string line1 = image.substr(lengths + 4, static_cast<uint8_t>(image[lengths]));
  EXPECT_EQ(expandStoredText(line1), "Editing");

  StoredHelpTopic t;
  ASSERT_TRUE(readHelpTopic(image, h, 2, t));
  EXPECT_EQ(t.lines[1], "~Fixed~text is passed over, see Marks.");
  // Read back, a reference is only its visible text, and the UTF-8 of the source has become the PC
  // character set, where ½ is the single byte 0xAB.
  EXPECT_EQ(t.lines[3], "Also Marks and Ink. \xAB \xC9\xCD\xBB");
  ASSERT_EQ(t.references.size(), 3u);
  EXPECT_EQ(t.references[2].target, 3);
  EXPECT_EQ(t.references[2].text, "Ink");
  // The cross-reference table holds three entries and their texts.
  EXPECT_EQ(image.size(), h.referenceTableOffset + 3 * kHelpReferenceEntrySize + 10 + 5 + 3);

  // Topic 1 is not written: the filler, leading to the index.
  ASSERT_TRUE(readHelpTopic(image, h, 1, t));
  EXPECT_EQ(t.lines[0], "No help here yet");
  EXPECT_EQ(t.references.at(0).target, 1);
  // The count is 4, so topic 5 lies just past the end.
  EXPECT_FALSE(readHelpTopic(image, h, 5, t));
}

// Goes from image to source and back, and expects the same bytes. This holds only if the dump
// loses nothing the builder uses: windows, frames, references and the gap at topic 1.
TEST(HelpFile, DumpGivesTheSourceBackAndItBuildsTheSameFile) {
  const std::string image = built(kSample);
  std::map<int, HelpTopicSource> back;
  std::string error;
  ASSERT_TRUE(helpTopicsOfImage(image, back, error)) << error;
  EXPECT_EQ(back.count(1), 0u);  // the filler is left out
  const std::string source = formatHelpSource(back);
  EXPECT_NE(source.find("@topic 2 col=5 row=3 width=44 continued\n"), std::string::npos) << source;
  EXPECT_NE(source.find("Also [[Marks|4]] and [[Ink|3]]. ½ ╔═╗\n"), std::string::npos) << source;
  EXPECT_NE(source.find("@topic 3 frame=2\n"), std::string::npos);
  EXPECT_NE(source.find("@topic 4\nMarks\n@end\n"), std::string::npos);
  EXPECT_EQ(built(source), image);
  std::map<int, HelpTopicSource> again;
  ASSERT_TRUE(helpTopicsOfImage(built(source), again, error));
  // Dumping the rebuilt file gives the same text again, so the format is stable.
  EXPECT_EQ(formatHelpSource(again), source);
}

TEST(HelpFile, DefaultWindowIsCentredAndAsWideAsTheLongestLine) {
  auto topics = parsed("@topic 1\n12345678\nab\n@end\n@topic 2 frame=1\nx\n@end\n");
  const HelpGeometry g = helpGeometry(topics[1]);
  // The longest line has 8 characters, and the width is two more.
  EXPECT_EQ(g.width, 10);
  // 10 + 2 frame columns + 2 of shadow, centred on 80; 2 lines + 2 + 1 on 25.
  EXPECT_EQ(g.col, (80 - 14) / 2 + 1);
  // Gives row 11; the column above works out as 66 / 2 + 1 = 34.
  EXPECT_EQ(g.row, (25 - 5) / 2 + 1);
  const HelpGeometry plain = helpGeometry(topics[2]);
  // With frame=1 there is no shadow: one character gives width 3, two frame columns make 5, and
  // the window starts at column 38.
  EXPECT_EQ(plain.col, (80 - 5) / 2 + 1);
}

// These mistakes are found while parsing. A missing @end is reported at the last line of the
// source, the others at the line that holds the mistake.
TEST(HelpFile, SourceErrorsNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"text\n", "t.txt:1: text outside a topic"},
      {"@topic 1000\nx\n@end\n", "t.txt:1: a topic starts with @topic N"},
      {"@topic 1 colour=3\nx\n@end\n", "t.txt:1: unknown attribute"},
      {"@topic 1\nx\n", "t.txt:2: topic 1 has no @end"},
      {"@topic 1\nx\n@topic 2\n", "t.txt:3: @topic inside topic 1"},
      {"@topic 1\nsee [[there|2\n@end\n", "t.txt:2: a reference [[ without its closing ]]"},
      {"@topic 1\nsee [[there]]\n@end\n", "t.txt:2: a reference is written [[text|topic number]]"},
      {"@topic 1\nsee [[ |2]]\n@end\n", "t.txt:2: a reference needs a text"},
      {"@topic 1\na\tb\n@end\n", "t.txt:2: control character"},
      {"@topic 1\nsnow \xE2\x98\x83\n@end\n", "t.txt:2: character U+2603 is not in the PC character set"},
      {"@topic 1\nx\n@end\n@topic 1\ny\n@end\n", "t.txt:4: topic 1 is defined twice"},
  };
  for (const Case& c : cases) {
    std::map<int, HelpTopicSource> topics;
    std::string error;
    EXPECT_FALSE(parseHelpSource(c.source, "t.txt", topics, error)) << c.source;
    // rfind with position 0 succeeds only at the start, so this is a prefix test: file and line
    // must match exactly, while more words may follow.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

// These sources are well formed, so parsed() accepts them and the refusal has to come from
// buildHelpImage. The window check counts frame and shadow: two lines from row 22 fill rows 22 to
// 25, and the shadow would fall on row 26.
TEST(HelpFile, TopicsThatCannotBeShownAreRefused) {
  std::string twentyOne;
  // One line more than the 20 allowed.
  for (int i = 0; i < 21; ++i) twentyOne += "line\n";
  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {"@topic 1 width=6\nsix ch\n@end\n", "line 1 is longer than the width less one"},
      {"@topic 1\n" + std::string(76, 'x') + "\n@end\n", "line 1 is longer"},
      {"@topic 1\n" + twentyOne + "@end\n", "more than 20 lines"},
      {"@topic 1\n@end\n", "a topic needs at least one line"},
      {"@topic 1 col=60 width=20\nx\n@end\n", "the window does not fit"},
      {"@topic 1 row=22\nx\ny\n@end\n", "the window does not fit"},
      {"@topic 1 continued\nx\n@end\n", "it is continued, but topic 2 is not written"},
  };
  for (const Case& c : cases) {
    std::string image, error;
    EXPECT_FALSE(buildHelpImage(parsed(c.source), image, error)) << c.source;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The builder still knows where a topic was defined and puts that line before the topic
    // number.
    EXPECT_EQ(error.rfind("t.txt:1: topic 1: ", 0), 0u) << error;
  }
}

// ---- the shipped file ----------------------------------------------------------

std::string sourceDir() { return std::string(VLR_SOURCE_DIR) + "/"; }

// Every help topic the programs set or open: constants named kHelp... (or
// ...HelpTopic, or inside a "namespace help" block), and numbers written
// straight into helpContext = N or openHelpOn(N).
std::map<int, std::string> topicsUsedByTheCode() {
  // Keyed by topic number, so a topic used in several places keeps just the last place found; that
  // is enough for a failure message.
  std::map<int, std::string> used;
  const std::regex named(R"(constexpr int (kHelp\w*|k\w*HelpTopic)\s*=\s*(\d+))");
  // The block ends at the first closing brace, so a constant placed after a nested pair of braces
  // would not be found.
  const std::regex helpBlock(R"(namespace help \{([^}]*)\})");
  const std::regex inBlock(R"(constexpr int (k\w+)\s*=\s*(\d+))");
  const std::regex literal(R"((helpContext\s*=|openHelpOn\()\s*(\d+))");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() + "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string text;
    if (readWholeFile(entry.path().string(), text) != kOk) continue;
    const std::string where = entry.path().filename().string();
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
      used[std::stoi((*m)[2])] = where + ": " + (*m)[1].str();
    for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
      used[std::stoi((*m)[2])] = where + ": " + (*m)[0].str();
    for (std::sregex_iterator b(text.begin(), text.end(), helpBlock), end; b != end; ++b) {
      // The iterators below point into this string, so it needs a name and must live as long as
      // they do.
      const std::string block = (*b)[1];
      for (std::sregex_iterator m(block.begin(), block.end(), inBlock); m != end; ++m)
        used[std::stoi((*m)[2])] = where + ": help::" + (*m)[1].str();
    }
  }
  return used;
}

// Loads the built help file once for each test and takes it apart into topics. If either step
// fails, the ASSERT in SetUp keeps the test body from running on empty data.
class ShippedHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(readWholeFile(std::string(VLR_DIST_DIR) + "/" + kVlrHelpFile, image), kOk);
    std::string error;
    ASSERT_TRUE(helpTopicsOfImage(image, written, error)) << error;
  }
  std::string image;
  std::map<int, HelpTopicSource> written;  // the fillers left out
};

TEST_F(ShippedHelp, EveryTopicTheCodeUsesIsWritten) {
  const auto used = topicsUsedByTheCode();
  // Without a lower limit, a scan that found nothing would let the loop below pass without
  // checking a single topic.
  EXPECT_GE(used.size(), 15u);  // the scan finds the program's topics at all
  for (int must : {1, 6, 7, 18, 20, 24, 133, 241})
    EXPECT_TRUE(used.count(must)) << "the scan misses topic " << must;
  for (const auto& [topic, where] : used) EXPECT_TRUE(written.count(topic)) << where << " = " << topic << " has no help";
}

// Since fillers are left out of the map, a reference to a topic that exists only as a filler fails
// here too.
TEST_F(ShippedHelp, EveryReferenceLeadsToAWrittenTopic) {
  for (const auto& [n, t] : written)
    for (const HelpReference& r : t.references)
      EXPECT_TRUE(written.count(r.target)) << "topic " << n << ": \"" << r.text << "\" leads to " << r.target;
}

// Does for the real file what the sample test does for a small one, so the dump can serve as its
// source without changing a byte.
TEST_F(ShippedHelp, DumpsAndBuildsAgainToTheSameBytes) {
  std::map<int, HelpTopicSource> again;
  std::string error, rebuilt;
  ASSERT_TRUE(parseHelpSource(formatHelpSource(written), "dump", again, error)) << error;
  ASSERT_TRUE(buildHelpImage(again, rebuilt, error)) << error;
  EXPECT_EQ(rebuilt, image);
}

}  // namespace
}  // namespace vlr
