/*
 * Converts help topics between three forms: source text, a map of topics by number, and the binary
 * help file image. parseHelpSource and buildHelpImage lead from text to image; helpTopicsOfImage
 * and formatHelpSource lead back. A reader of single topics calls readHelpHeader first, because
 * readHelpTopic finds everything through the offsets in that header. Reads of an image are checked
 * against its size, and the source and build steps report failure as false with a text in error.
 */
#include "setup/help_file.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/video.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

// These offsets must match the order in which buildHelpImage appends the header: 48 bytes of text,
// tag, topic count, six zero bytes, index offset, reference table offset and marker.
constexpr size_t kTagAt = 48, kCountAt = 50, kIndexAt = 58, kTableAt = 62, kMarkerAt = 66;
// Column, row, width and height (one byte each), the frame (two), four unused bytes, the reference
// count and the continued flag.
constexpr size_t kRecordFixedSize = 12;

uint8_t byteAt(std::string_view s, size_t at) { return at < s.size() ? static_cast<uint8_t>(s[at]) : 0; }

// The bytes [at, at + count) as far as the image holds them.
std::string_view slice(std::string_view s, size_t at, size_t count) {
  // substr throws when the start lies beyond the end, so a bad offset from the file has to be
  // caught first. A count that is too large is merely cut.
  if (at >= s.size()) return {};
  return s.substr(at, count);
}

}  // namespace

bool readHelpHeader(std::string_view image, HelpFileHeader& header) {
  if (image.size() < kHelpHeaderSize || getU16(image, kTagAt) != kHelpFormatTag) return false;
  header.topicCount = getU16(image, kCountAt);
  header.indexOffset = getU32(image, kIndexAt);
  header.referenceTableOffset = getU32(image, kTableAt);
  header.emphasisMarker = byteAt(image, kMarkerAt);
  return true;
}

// The topic is cleared first, so nothing of an earlier topic remains after a failure. Damage
// behind the fixed part does not fail the call; it gives fewer references or shorter lines.
bool readHelpTopic(std::string_view image, const HelpFileHeader& header, int t, StoredHelpTopic& topic) {
  topic = StoredHelpTopic{};
  if (t < 1 || t > header.topicCount) return false;
  // Topics count from 1, so topic 1 has the first index entry. Only its first four bytes, the
  // offset of the record, are used.
  const size_t entry = header.indexOffset + static_cast<size_t>(t - 1) * kHelpIndexEntrySize;
  if (entry + 4 > image.size()) return false;
  const size_t at = getU32(image, entry);
  if (at + kRecordFixedSize > image.size()) return false;
  topic.left = byteAt(image, at);
  topic.top = byteAt(image, at + 1);
  topic.width = byteAt(image, at + 2);
  topic.height = byteAt(image, at + 3);
  topic.frame = getI16(image, at + 4);
  const int count = byteAt(image, at + 10);
  topic.continued = byteAt(image, at + 11) != 0;
  size_t p = at + kRecordFixedSize;
  for (int i = 0; i < count; ++i, p += 4) {
    if (p + 4 > image.size()) break;
    StoredHelpReference r;
    r.position = getU16(image, p);
    r.number = getU16(image, p + 2);
    // Number 0 means no table entry. The reference is still kept, without target and text, and
    // helpTopicsOfImage drops it later.
    if (r.number != 0) {
      // Table entries also count from 1. Each holds the target (2 bytes), the offset of the text
      // (4) and its length (2).
      const size_t e = header.referenceTableOffset + static_cast<size_t>(r.number - 1) * kHelpReferenceEntrySize;
      if (e + kHelpReferenceEntrySize <= image.size()) {
        r.target = getU16(image, e);
        r.text = std::string(slice(image, getU32(image, e + 2), getU16(image, e + 6)));
      }
    }
    topic.references.push_back(std::move(r));
  }
  // Computed from the count again, because the loop above may have stopped early at the end of the
  // image.
  p = at + kRecordFixedSize + static_cast<size_t>(count) * 4;
  // The length bytes of all lines come first, then the texts without gaps. With lengths 5, 0 and 7
  // the texts start at p + 3, p + 8 and p + 8.
  size_t text = p + static_cast<size_t>(topic.height);
  for (int h = 0; h < topic.height; ++h) {
    const size_t length = byteAt(image, p + static_cast<size_t>(h));
    topic.lines.push_back(expandStoredText(slice(image, text, length)));
    text += length;
  }
  return true;
}

// ---- the source form --------------------------------------------------------

namespace {

// Dropping the carriage return as well lets source files with either kind of line end through.
std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A whole decimal number (an optional minus sign, then digits), else false.
bool wholeNumber(std::string_view s, int& value) {
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  // At most five digits, so the value cannot overflow. A lone minus sign is empty by now and fails
  // too.
  if (s.empty() || s.size() > 5) return false;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// UTF-8 to CP437 for a piece of a help line; false with why.
bool toCp437(std::string_view utf8, std::string& out, std::string& why) {
  size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<uint8_t>(utf8[i]) < 0x20 || utf8[i] == 0x7F) {
      why = "control character in the line (a tab?); help lines take printable characters only";
      return false;
    }
    uint8_t b = 0;
    // The return value is the number of bytes used up, and a non-empty why signals failure. The
    // caller must therefore pass why in empty. On failure out may already hold the characters
    // before the bad one.
    i += utf8ToCp437One(utf8, i, b, why);
    if (!why.empty()) return false;
    out += static_cast<char>(b);
  }
  return true;
}

// One body line: the line as shown (references' texts in place) and its
// references (line number set by the caller).
bool parseBodyLine(std::string_view raw, std::string& line, std::vector<HelpReference>& refs, std::string& why) {
  // Alternates between plain text and references until no [[ is left. From "See [[the index|1]]
  // now" it makes the line "See the index now" and a reference to topic 1 at column 5.
  raw = trimRight(raw);
  size_t i = 0;
  while (i < raw.size()) {
    const size_t open = raw.find("[[", i);
    if (!toCp437(raw.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i), line, why))
      return false;
    if (open == std::string_view::npos) break;
    const size_t close = raw.find("]]", open + 2);
    if (close == std::string_view::npos) {
      why = "a reference [[ without its closing ]]";
      return false;
    }
    const std::string_view inner = raw.substr(open + 2, close - open - 2);
    // The last bar separates the topic number, so the text may contain bars itself: "a|b|7" shows
    // "a|b" and leads to topic 7.
    const size_t bar = inner.rfind('|');
    int target = 0;
    if (bar == std::string_view::npos || !wholeNumber(inner.substr(bar + 1), target)) {
      why = "a reference is written [[text|topic number]]";
      return false;
    }
    HelpReference r;
    r.target = target;
    // Counted in the converted line, where each character is one byte. In the UTF-8 source the
    // column would be off after any character of several bytes.
    r.column = static_cast<int>(line.size()) + 1;
    if (!toCp437(inner.substr(0, bar), r.text, why)) return false;
    if (r.text.find_first_not_of(' ') == std::string::npos) {
      why = "a reference needs a text to show";
      return false;
    }
    if (r.text.find(static_cast<char>(kHelpEmphasisMarker)) != std::string::npos ||
        r.text.find("[[") != std::string::npos) {
      why = "a reference's text cannot hold ~ or [[";
      return false;
    }
    line += r.text;
    refs.push_back(std::move(r));
    i = close + 2;
  }
  line = rightTrim(line);
  return true;
}

// Attributes may come in any order, and a repeated one overrides the earlier. For col, row and
// width a 0 is refused, because 0 stands for "use the default" in HelpTopicSource.
bool parseTopicLine(std::string_view line, int& number, HelpTopicSource& t, std::string& why) {
  std::vector<std::string_view> w = words(line);
  if (w.size() < 2 || !wholeNumber(w[1], number) || number < 1 || number > kTopicLimit) {
    why = "a topic starts with @topic N, N from 1 to " + std::to_string(kTopicLimit);
    return false;
  }
  for (size_t k = 2; k < w.size(); ++k) {
    std::string_view a = w[k];
    if (a == "continued") {
      t.continued = true;
      continue;
    }
    const size_t eq = a.find('=');
    int value = 0;
    if (eq == std::string_view::npos || !wholeNumber(a.substr(eq + 1), value)) {
      why = "unknown attribute \"" + std::string(a) + "\" (col=, row=, width=, frame=, continued)";
      return false;
    }
    std::string_view name = a.substr(0, eq);
    if (name == "col" && value >= 1)
      t.col = value;
    else if (name == "row" && value >= 1)
      t.row = value;
    else if (name == "width" && value >= 1)
      t.width = value;
    else if (name == "frame" && value >= -255 && value <= 255)
      t.frame = value;
    else {
      why = "unknown attribute or value \"" + std::string(a) + "\"";
      return false;
    }
  }
  return true;
}

// The origin is the file and line of the @topic line. Topics taken from an image have none and are
// named by number alone.
std::string topicName(int n, const HelpTopicSource& t) {
  return (t.origin.empty() ? std::string() : t.origin + ": ") + "topic " + std::to_string(n);
}

// The checks that concern one topic alone.
bool checkTopic(int n, const HelpTopicSource& t, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = topicName(n, t) + ": " + why;
    return false;
  };
  const int h = static_cast<int>(t.lines.size());
  if (h < 1) return fail("a topic needs at least one line");
  if (h > kMaxHelpLines) return fail("more than " + std::to_string(kMaxHelpLines) + " lines");
  // The checks use the resolved geometry, the same that buildHelpImage stores, so defaults are
  // tested as well as written values.
  const HelpGeometry g = helpGeometry(t);
  if (g.width < 2 || g.width > kMaxHelpWidth)
    return fail("the width must be 2 to " + std::to_string(kMaxHelpWidth));
  for (int i = 0; i < h; ++i)
    if (static_cast<int>(t.lines[i].size()) > g.width - 1)
      return fail("line " + std::to_string(i + 1) + " is longer than the width less one (" +
                  std::to_string(g.width - 1) + " characters)");
  // Both edges are inclusive: a window of 80 columns fits only at column 1, since 1 + 80 - 1 = 80.
  const HelpWindowSize size = helpWindowSize(g.width, h, t.frame);
  if (g.col < 1 || g.col + size.columns - 1 > kScreenCols || g.row < 1 || g.row + size.rows - 1 > kScreenRows)
    return fail("the window does not fit on the 80 x 25 screen");
  // The record has a single byte for the count.
  if (t.references.size() > 255) return fail("more than 255 references");
  for (const HelpReference& r : t.references)
    if (r.target < 1 || r.target > kTopicLimit)
      return fail("a reference leads to topic " + std::to_string(r.target) + ", outside 1 to " +
                  std::to_string(kTopicLimit));
  return true;
}

// 45 characters and three control bytes give the 48 bytes in front of the tag.
std::string headerText() {
  std::string text = padField("Tallowbrindle IV help file", 45);
  return text + "\r\n\x1a";
}

}  // namespace

// Adds to topics, so several source files can be read into one map, and a number used in two of
// them is reported with the place of the first. After an error the topics completed before it stay
// in the map.
bool parseHelpSource(std::string_view source, std::string_view fileName,
                     std::map<int, HelpTopicSource>& topics, std::string& error) {
  int lineNumber = 0;
  int number = 0;  // the topic being read, 0 outside
  HelpTopicSource topic;
  auto fail = [&](const std::string& why) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  for (const std::string_view line : sourceLines(source)) {
    ++lineNumber;
    const std::string_view bare = trimRight(line);
    if (number == 0) {
      // Comments and blank lines are skipped outside topics only. Inside one, a line starting with
      // # is help text and a blank line is an empty line of the window.
      if (bare.empty() || line[0] == '#') continue;
      if (bare.substr(0, 7) != "@topic " && bare != "@topic") return fail("text outside a topic (start one with @topic N)");
      topic = HelpTopicSource{};
      if (std::string why; !parseTopicLine(bare, number, topic, why)) return fail(why);
      if (topics.count(number)) return fail("topic " + std::to_string(number) + " is defined twice (first at " +
                                            topics[number].origin + ")");
      topic.origin = std::string(fileName) + ":" + std::to_string(lineNumber);
      continue;
    }
    if (bare == "@end") {
      // A topic enters the map only at its @end, so a broken one is never stored half read.
      topics[number] = std::move(topic);
      number = 0;
      continue;
    }
    if (bare.substr(0, 6) == "@topic") return fail("@topic inside topic " + std::to_string(number) + " (its @end is missing)");
    std::string shown;
    std::vector<HelpReference> refs;
    if (std::string why; !parseBodyLine(line, shown, refs, why)) return fail(why);
    // Lines count from 1 and this line is not yet added, hence the size plus one.
    const int lineNo = static_cast<int>(topic.lines.size()) + 1;
    for (HelpReference& r : refs) {
      r.line = lineNo;
      topic.references.push_back(std::move(r));
    }
    topic.lines.push_back(std::move(shown));
  }
  if (number != 0) return fail("topic " + std::to_string(number) + " has no @end");
  return true;
}

// Resolves the zeros of a topic. With a longest line of 40 the width becomes 42; a window of 44
// columns is then centred at (80 - 44) / 2 + 1 = 19. The width has to come first because the
// window size depends on it.
HelpGeometry helpGeometry(const HelpTopicSource& t) {
  HelpGeometry g;
  int longest = 0;
  for (const std::string& l : t.lines) longest = std::max(longest, static_cast<int>(l.size()));
  g.width = t.width != 0 ? t.width : std::min(longest + 2, kMaxHelpWidth);
  const HelpWindowSize size = helpWindowSize(g.width, static_cast<int>(t.lines.size()), t.frame);
  g.col = t.col != 0 ? t.col : (kScreenCols - size.columns) / 2 + 1;
  g.row = t.row != 0 ? t.row : (kScreenRows - size.rows) / 2 + 1;
  return g;
}

// Stands in for topic numbers nobody has written. helpTopicsOfImage recognises it by comparing all
// of it, so after a change here the fillers in images built earlier come back as ordinary topics.
HelpTopicSource fillerHelpTopic() {
  HelpTopicSource t;
  const std::string title = "No help here yet";
  const std::string last = "Press Esc to go back, or Enter for the help index.";
  t.lines = {title, std::string(title.size(), '\xC4'), "No help has been written for this screen yet.", last};
  t.references = {HelpReference{4, static_cast<int>(last.find("help index")) + 1, 1, "help index"}};
  return t;
}

bool buildHelpImage(const std::map<int, HelpTopicSource>& topics, std::string& image, std::string& error) {
  // The map is sorted, so its last key is the highest topic number.
  int count = topics.empty() ? 0 : topics.rbegin()->first;
  for (const auto& [n, t] : topics) {
    if (!checkTopic(n, t, error)) return false;
    if (t.continued && !topics.count(n + 1)) {
      error = topicName(n, t) + ": it is continued, but topic " + std::to_string(n + 1) + " is not written";
      return false;
    }
    // A reference may lead to an unwritten topic; the count then grows to cover it. Topics 1 and 3
    // with a reference to 7 give seven topics, of which 2 and 4 to 7 are fillers.
    for (const HelpReference& r : t.references) count = std::max(count, r.target);
  }
  if (count == 0) {
    error = "no topics";
    return false;
  }
  const HelpTopicSource filler = fillerHelpTopic();

  // The cross-reference table: one entry for each text and target.
  std::map<std::pair<int, std::string>, int> entryOf;
  // Points into topics and filler, so the topics must be used by reference below; a local copy
  // would leave dangling pointers once its loop pass ends.
  std::vector<const HelpReference*> entries;
  std::string records;
  std::vector<uint32_t> recordAt;
  const size_t indexAt = kHelpHeaderSize;
  // The index has a fixed size once count is known, so record offsets can be final before the
  // index itself is written.
  const size_t recordsAt = indexAt + static_cast<size_t>(count) * kHelpIndexEntrySize;
  for (int n = 1; n <= count; ++n) {
    auto it = topics.find(n);
    const HelpTopicSource& t = it != topics.end() ? it->second : filler;
    const HelpGeometry g = helpGeometry(t);
    recordAt.push_back(static_cast<uint32_t>(recordsAt + records.size()));
    std::string r;
    r += static_cast<char>(g.col);
    r += static_cast<char>(g.row);
    r += static_cast<char>(g.width);
    r += static_cast<char>(t.lines.size());
    appendI16(r, t.frame);
    r.append(4, '\0');
    r += static_cast<char>(t.references.size());
    r += static_cast<char>(t.continued ? 1 : 0);
    for (const HelpReference& ref : t.references) {
      // Equal pairs of target and text share one entry. Numbers start at 1 because readHelpTopic
      // takes 0 as no entry.
      auto [e, added] = entryOf.try_emplace({ref.target, ref.text}, static_cast<int>(entries.size()) + 1);
      if (added) entries.push_back(&ref);
      appendI16(r, ref.line * 256 + ref.column);
      appendI16(r, e->second);
    }
    std::string lines;
    for (const std::string& l : t.lines) {
      std::string stored = compressText(l);
      // The limit applies to the compressed line, whose length is stored in one byte.
      if (stored.size() > 255) {
        error = topicName(n, t) + ": a line is too long to store";
        return false;
      }
      r += static_cast<char>(stored.size());
      lines += stored;
    }
    records += r + lines;
  }

  // The reference table follows the records and the texts follow the table. The image must be put
  // together in exactly this order, or the stored offsets point to the wrong places.
  const size_t tableAt = recordsAt + records.size();
  size_t textAt = tableAt + entries.size() * kHelpReferenceEntrySize;
  std::string table, texts;
  for (const HelpReference* ref : entries) {
    appendI16(table, ref->target);
    // Taken before the text is appended, so it is the offset where this text begins.
    appendI32(table, static_cast<int32_t>(textAt + texts.size()));
    appendI16(table, static_cast<int>(ref->text.size()));
    texts += ref->text;
  }

  image = headerText();
  appendI16(image, kHelpFormatTag);
  appendI16(image, count);
  image.append(6, '\0');
  appendI32(image, static_cast<int32_t>(indexAt));
  appendI32(image, static_cast<int32_t>(tableAt));
  image += static_cast<char>(kHelpEmphasisMarker);
  for (uint32_t at : recordAt) {
    appendI32(image, static_cast<int32_t>(at));
    // Fills up the index entry behind the four bytes of the offset.
    image.append(6, '\0');
  }
  image += records + table + texts;
  return true;
}

// Recovers topics in a form that formatHelpSource can write. Topics that cannot be read are passed
// over without an error; only a bad header fails the call.
bool helpTopicsOfImage(std::string_view image, std::map<int, HelpTopicSource>& topics, std::string& error) {
  HelpFileHeader header;
  if (!readHelpHeader(image, header)) {
    error = "not a help file (no tag FDFC at offset 48)";
    return false;
  }
  const HelpTopicSource filler = fillerHelpTopic();
  for (int n = 1; n <= header.topicCount; ++n) {
    StoredHelpTopic stored;
    if (!readHelpTopic(image, header, n, stored)) continue;
    HelpTopicSource t;
    t.frame = stored.frame;
    t.continued = stored.continued;
    for (std::string line : stored.lines) {
      // An image may name another emphasis marker. The lines are changed to the one the source
      // form uses.
      if (header.emphasisMarker != kHelpEmphasisMarker)
        std::replace(line.begin(), line.end(), static_cast<char>(header.emphasisMarker),
                     static_cast<char>(kHelpEmphasisMarker));
      t.lines.push_back(rightTrim(line));
    }
    for (const StoredHelpReference& s : stored.references) {
      if (s.number == 0 || s.text.empty()) continue;
      t.references.push_back(HelpReference{s.position >> 8, s.position & 0xFF, s.target, s.text});
    }
    // Attributes equal to the defaults are left to the defaults.
    t.col = stored.left;
    t.row = stored.top;
    t.width = stored.width;
    HelpTopicSource plain = t;
    plain.col = plain.row = plain.width = 0;
    // The width is compared first, with all three values left to their defaults. Column and row
    // are then compared under the width that remains, because centring depends on it; a topic with
    // its own width but a centred window thus keeps only the width.
    const HelpGeometry g = helpGeometry(plain);
    if (t.width == g.width) t.width = 0;
    plain.width = t.width;
    const HelpGeometry g2 = helpGeometry(plain);
    if (t.col == g2.col) t.col = 0;
    if (t.row == g2.row) t.row = 0;
    // Fillers are left out, since buildHelpImage creates them again for the gaps.
    if (t.sameTopic(filler)) continue;
    topics[n] = std::move(t);
  }
  return true;
}

// Writes topics in ascending order, in the syntax parseHelpSource reads, converting the text back
// to UTF-8.
std::string formatHelpSource(const std::map<int, HelpTopicSource>& topics) {
  std::string out;
  for (const auto& [n, t] : topics) {
    if (!out.empty()) out += '\n';
    out += "@topic " + std::to_string(n);
    if (t.col) out += " col=" + std::to_string(t.col);
    if (t.row) out += " row=" + std::to_string(t.row);
    if (t.width) out += " width=" + std::to_string(t.width);
    if (t.frame != -1) out += " frame=" + std::to_string(t.frame);
    if (t.continued) out += " continued";
    out += '\n';
    for (size_t i = 0; i < t.lines.size(); ++i) {
      std::string line = t.lines[i];
      std::vector<const HelpReference*> refs;
      for (const HelpReference& r : t.references)
        if (r.line == static_cast<int>(i) + 1 && r.column >= 1) refs.push_back(&r);
      // The line is written from left to right and pos only moves forward, so the references must
      // come in column order.
      std::stable_sort(refs.begin(), refs.end(), [](auto* a, auto* b) { return a->column < b->column; });
      std::string utf8;
      size_t pos = 0;  // the line is written up to here
      for (const HelpReference* r : refs) {
        const size_t at = static_cast<size_t>(r->column - 1);
        if (at < pos) continue;  // overlaps the one before (only in a damaged file)
        // A reference beyond the end of the line gets blanks in front, which also keeps the substr
        // calls within the line.
        if (at > line.size()) line.resize(at, ' ');
        utf8 += cp437ToUtf8(std::string_view(line).substr(pos, at - pos));
        utf8 += "[[" + cp437ToUtf8(r->text) + "|" + std::to_string(r->target) + "]]";
        // Steps over the reference's text in the line, which the [[...]] form has just replaced.
        // This can pass the end of the line, so the rest is written only when there is some.
        pos = at + r->text.size();
      }
      if (pos < line.size()) utf8 += cp437ToUtf8(std::string_view(line).substr(pos));
      out += utf8 + '\n';
    }
    out += "@end\n";
  }
  return out;
}

}  // namespace vlr
