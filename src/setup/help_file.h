// The help file VLR.HLP: its layout, the reader the help viewer uses, and
// the topic source form (data/help/*.txt, see data/help/README.md) that the
// help compiler turns into the file and back.
//
// Layout (little-endian; offsets are 0-based byte offsets in the file):
//   header, 67 bytes: 0 text (48, not read), 48 the tag 0xFDFC, 50 the topic
//     count T, 52 zeros (6), 58 offset of the topic index, 62 offset of the
//     cross-reference table, 66 the emphasis marker character;
//   topic index: T entries of 10 bytes, the first 4 the offset of the topic's
//     record (the other 6 are not read);
//   topic record: 0 left column, 1 top row, 2 text width W, 3 line count H,
//     4 frame style (signed word; negative: with a shadow), 6 zeros (4),
//     10 reference count R, 11 continued flag, 12 R references (a word
//     position: line 1..H in the high byte, column 1..W in the low one, and a
//     word reference number: entry of the cross-reference table, 0 none),
//     then H line lengths (a byte each), then the H lines in the stored form
//     of the text overlay;
//   cross-reference table: entries of 8 bytes: the target topic (word), the
//     offset (4) and length (word) of the reference text, stored plain.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

constexpr const char* kVlrHelpFile = "VLR.HLP";
constexpr size_t kHelpHeaderSize = 67;
constexpr uint16_t kHelpFormatTag = 0xFDFC;
constexpr size_t kHelpIndexEntrySize = 10;
constexpr size_t kHelpReferenceEntrySize = 8;
constexpr uint8_t kHelpEmphasisMarker = '~';
// What the source form allows.
constexpr int kTopicLimit = 999;
constexpr int kMaxHelpLines = 20;
constexpr int kMaxHelpWidth = 76;

struct HelpFileHeader {
  int topicCount = 0;
  uint32_t indexOffset = 0;
  uint32_t referenceTableOffset = 0;
  uint8_t emphasisMarker = kHelpEmphasisMarker;
};
// False when the image is shorter than the header or its tag is not 0xFDFC.
bool readHelpHeader(std::string_view image, HelpFileHeader& header);

// A reference of a stored topic as the file holds it; target and text come
// from its table entry (0 and "" when the entry lies outside the file).
struct StoredHelpReference {
  int position = 0;
  int number = 0;
  int target = 0;
  std::string text;
};

// A topic as stored: its lines expanded, markers kept, neither padded nor
// cut to the width.
struct StoredHelpTopic {
  int left = 0, top = 0, width = 0, height = 0;
  int frame = -1;
  bool continued = false;
  std::vector<std::string> lines;  // height lines; what lies past the file's end reads as empty
  std::vector<StoredHelpReference> references;  // the references the file holds, up to R
};
// Reads topic t. False when t is outside 1..T or its record starts outside
// the image; every other part is read only as far as the image goes.
bool readHelpTopic(std::string_view image, const HelpFileHeader& header, int t, StoredHelpTopic& topic);

// ---- the source form --------------------------------------------------------

// A cross-reference in a topic's line: its text stands at line 1..H,
// column 1.. of the line, and leads to topic target.
struct HelpReference {
  int line = 0;
  int column = 0;
  int target = 0;
  std::string text;  // CP437
  bool operator==(const HelpReference&) const = default;
};

struct HelpTopicSource {
  int col = 0, row = 0, width = 0;  // 0: the default (centred; longest line + 2)
  int frame = -1;
  bool continued = false;
  std::vector<std::string> lines;  // CP437; "~" marks emphasis; references' texts in place
  std::vector<HelpReference> references;  // in line and column order
  std::string origin;  // "file:line" of its @topic line, for messages
  bool sameTopic(const HelpTopicSource& o) const {
    return col == o.col && row == o.row && width == o.width && frame == o.frame && continued == o.continued &&
           lines == o.lines && references == o.references;
  }
};

// Parses one source file into topics; fileName names it in the messages
// ("help.txt:12: ..."). A number that is already in topics is an error.
bool parseHelpSource(std::string_view source, std::string_view fileName,
                     std::map<int, HelpTopicSource>& topics, std::string& error);

// The screen cells a topic's window takes for a text of width columns and
// height lines: the frame on every side and, when frame is negative, the
// shadow's two columns on the right and its row below.
struct HelpWindowSize {
  int columns = 0, rows = 0;
};
inline HelpWindowSize helpWindowSize(int width, int height, int frame) {
  const bool shadow = frame < 0;
  return {width + 2 + (shadow ? 2 : 0), height + 2 + (shadow ? 1 : 0)};
}

// The window of a topic with its defaults filled in: the text width W, the
// left column and the top row.
struct HelpGeometry {
  int col = 0, row = 0, width = 0;
};
HelpGeometry helpGeometry(const HelpTopicSource& topic);

// The topic that stands in for a number no source defines.
HelpTopicSource fillerHelpTopic();

// Checks the topics and makes the file. Numbers up to the highest topic or
// reference target that no source defines get the filler topic.
bool buildHelpImage(const std::map<int, HelpTopicSource>& topics, std::string& image, std::string& error);

// The topics of a file in source form, the filler topics left out. False
// (with the reason) for a bad header.
bool helpTopicsOfImage(std::string_view image, std::map<int, HelpTopicSource>& topics, std::string& error);
// The source text (UTF-8) of topics: "@topic" lines with the attributes that
// differ from the defaults, the lines with their references, "@end".
std::string formatHelpSource(const std::map<int, HelpTopicSource>& topics);

}  // namespace vlr
