// The overlay compiler: compression, the source form, the file image, and the
// shipped VLRTXT.OVL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

using namespace std::string_literals;

// True when the stored bytes hold no 13 except as the operand of 0xFC, so a
// reader that only looks for CR still finds the record end.
bool onlyEscapedCr(const std::string& stored) {
  for (size_t i = 0; i < stored.size();) {
    uint8_t b = static_cast<uint8_t>(stored[i]);
    size_t len = b == 0xFD || b == 0xFE ? 3 : b >= 0xFC ? 2 : 1;
    for (size_t k = 1; k < len && i + k < stored.size(); ++k)
      if (stored[i + k] == '\r' && !(b == 0xFC && k == 1)) return false;
    if (b == 13) return false;
    i += len;
  }
  return true;
}

TEST(OverlayCompilerTest, CompressesToTheStoredForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Label", "Label"},
      {" A", "\xC1"},
      {"  A", " \xC1"},
      {"     ", "\xFF\x05"},
      {"   A", "\xFF\x03" "A"},
      {" \xC4", " \xFC\xC4"},  // 0x80 | 0xC4 is no pair
      {" |", " |"},            // 0x80 | '|' would be the escape lead 0xFC
      {"---", "---"},
      {"----", "\xFD\x04-"},
      {"\xC4", "\xFC\xC4"},
      {"\xC4\xC4", "\xFD\x02\xC4"},
      {"\r", "\xFC\r"},
      {"\r\r", "\xFC\r\xFC\r"},
      {std::string(13, '='), "\xFD\x0C==" },  // never a count of 13
      {std::string(13, ' '), "\xFF\x0C "},
      {std::string(300, '.'), "\xFD\xFF.\xFD\x2D."},
  };
  for (const auto& [text, stored] : cases) {
    EXPECT_EQ(compressText(text), stored) << text;
    EXPECT_EQ(expandStoredText(compressText(text)), text) << text;
  }
}

TEST(OverlayCompilerTest, CompressionExpandsBackExactly) {
  std::mt19937 random(1234);
  // Few distinct bytes, so that runs and blank pairs are frequent.
  const std::string alphabet = " \r\n-A|{\x7F\x80\xC4\xFC\xFF\x0D\x00"s;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t length = random() % 400;
    for (size_t k = 0; k < length; ++k)
      text += round % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    std::string stored = compressText(text);
    ASSERT_EQ(expandStoredText(stored), text) << "round " << round;
    ASSERT_TRUE(onlyEscapedCr(stored)) << "round " << round;
    // The whole record comes back through the block's record split.
    std::vector<std::string> texts = {"before", text, "after"};
    std::string image, error;
    ASSERT_TRUE(buildOverlayImage(texts, image, error)) << error;
    std::vector<std::string> read;
    ASSERT_TRUE(overlayTexts(image, read, error)) << error;
    ASSERT_EQ(read, texts) << "round " << round;
  }
}

TEST(OverlayCompilerTest, WritesTheHeaderAndBlock) {
  std::vector<std::string> texts = {"", "Two", "", "Four", "", ""};
  std::string image, error;
  ASSERT_TRUE(buildOverlayImage(texts, image, error)) << error;
  // Trailing empty texts are left out; gaps stay empty records; the odd
  // block gets a CR as pad byte.
  const std::string block = "\r\nTwo\r\n\r\nFour\r"s;
  ASSERT_EQ(image.size(), kOverlayHeaderSize + block.size());
  EXPECT_EQ(image.substr(kOverlayHeaderSize), block);
  EXPECT_EQ(getU16(image, 41), 40);
  EXPECT_EQ(getU16(image, 43), block.size() / 2);
  EXPECT_EQ(getU16(image, 45), 0);
  uint16_t sum = 0;
  for (size_t i = 0; i < block.size(); i += 2) sum ^= getU16(block, i);
  EXPECT_EQ(getU16(image, 47), sum);
  ASSERT_EQ(setTextOverlayImage(image, true), kOverlayLoaded);
  EXPECT_EQ(getText(1), "");
  EXPECT_EQ(getText(2), "Two");
  EXPECT_EQ(getText(4), "Four");
  EXPECT_EQ(textCount(), 4);

  EXPECT_FALSE(buildOverlayImage({std::string(kMaxTextLength + 1, 'x')}, image, error));
  std::vector<std::string> tooMany(30000, "abcdefgh");
  EXPECT_FALSE(buildOverlayImage(tooMany, image, error));
}

TEST(OverlayCompilerTest, ParsesTheSourceForm) {
  const std::string source =
      "\xEF\xBB\xBF# comment\n"
      "\n"
      "1 Hello, world\n"
      "2 \" Padded \"\r\n"
      "3 \"\"Quoted\"\"\n"
      "4\n"
      "5 A\\\\B\\rC\\x07\\xff\n"
      "6 \xE2\x94\x80\xC3\xA9\xC2\xBD\n"  // box line, e acute, one half
      "7 \"\n"
      "8 \"\"\n"
      "9 \"a\n"
      "   \t\n"
      "300 Menu,Item description\n";
  std::map<int, std::string> texts;
  std::string error;
  ASSERT_TRUE(parseOverlaySource(source, "t.txt", texts, error)) << error;
  const std::map<int, std::string> expected = {
      {1, "Hello, world"}, {2, " Padded "}, {3, "\"Quoted\""}, {4, ""},
      {5, "A\\B\rC\x07\xFF"}, {6, "\xC4\x82\xAB"}, {7, "\""}, {8, ""},
      {9, "\"a"}, {300, "Menu,Item description"},
  };
  EXPECT_EQ(texts, expected);
}

TEST(OverlayCompilerTest, RefusesBadSourceLines) {
  const std::pair<std::string, int> cases[] = {
      {"5 five\n3 three\n", 2},       // numbers must ascend
      {"5 five\n5 again\n", 2},
      {"0 zero\n", 1},
      {"40000 big\n", 1},
      {"Text without number\n", 1},
      {"  7 indented\n", 1},
      {"7\tTab separated\n", 1},
      {"7  two blanks\n", 1},
      {"7 trailing blank \n", 1},
      {"7 \n", 1},
      {"7 a\tb\n", 1},
      {"1 ok\n7 bad \\q escape\n", 2},
      {"7 short \\x4\n", 1},
      {"7 \xC3\n", 1},                // cut UTF-8
      {"7 \xE2\x82\xAC uro\n", 1},    // U+20AC is not a PC character
  };
  for (const auto& [source, line] : cases) {
    std::map<int, std::string> texts;
    std::string error;
    EXPECT_FALSE(parseOverlaySource(source, "bad.txt", texts, error)) << source;
    EXPECT_EQ(error.rfind("bad.txt:" + std::to_string(line) + ": ", 0), 0u) << error;
  }
}

TEST(OverlayCompilerTest, CanonicalLinesReadBackToTheSameText) {
  const std::pair<std::string, std::string> cases[] = {
      {"Plain", "1 Plain"},
      {" Lead", "1 \" Lead\""},
      {"Trail ", "1 \"Trail \""},
      {"\"Q\"", "1 \"\"Q\"\""},
      {"\"", "1 \""},
      {"a\\b", "1 a\\\\b"},
      {"a\rb", "1 a\\rb"},
      {"\x01\x1F\x7F\xFF", "1 \\x01\\x1F\\x7F\\xFF"},
      {"\xC4\xB3\x81", "1 \xE2\x94\x80\xE2\x94\x82\xC3\xBC"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(formatOverlaySourceLine(1, text), line);
  // Every byte, alone and between letters, survives line -> text.
  for (int b = 0; b < 256; ++b) {
    for (const std::string& text : {std::string(1, char(b)), "a" + std::string(1, char(b)) + "z"}) {
      std::map<int, std::string> texts;
      std::string error;
      std::string line = formatOverlaySourceLine(12, text) + "\n";
      ASSERT_TRUE(parseOverlaySource(line, "x", texts, error)) << error << " byte " << b;
      EXPECT_EQ(texts[12], text) << "byte " << b;
    }
  }
}

// ---- the shipped overlay ----

std::string sourceDir() { return std::string(VLR_SOURCE_DIR) + "/"; }
std::string distDir() {
  const char* env = std::getenv("VLR_DIST_DIR");
  return std::string(env && *env ? env : VLR_DIST_DIR) + "/";
}

// All shipped sources merged by number.
std::vector<std::string> shippedTexts() {
  std::map<int, std::string> merged;
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "data/overlay")) {
    if (entry.path().extension() != ".txt") continue;
    std::string source, error;
    EXPECT_EQ(readWholeFile(entry.path().string(), source), kOk);
    std::map<int, std::string> texts;
    EXPECT_TRUE(parseOverlaySource(source, entry.path().filename().string(), texts, error))
        << error;
    for (auto& [n, t] : texts) {
      EXPECT_EQ(merged.count(n), 0u) << "text " << n << " defined twice";
      merged[n] = t;
    }
  }
  std::vector<std::string> texts(merged.empty() ? 0 : merged.rbegin()->first);
  for (auto& [n, t] : merged) texts[n - 1] = t;
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

// The first text number at which two text lists differ, 0 when equal.
int firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t k = 0; k < std::max(a.size(), b.size()); ++k)
    if (k >= a.size() || k >= b.size() || a[k] != b[k]) return static_cast<int>(k + 1);
  return 0;
}

TEST(ShippedOverlayTest, SourceFileDumpRoundTrip) {
  std::vector<std::string> texts = shippedTexts();
  ASSERT_FALSE(texts.empty());
  std::string image, error;
  ASSERT_TRUE(buildOverlayImage(texts, image, error)) << error;
  std::string built;
  ASSERT_EQ(readWholeFile(distDir() + "VLRTXT.OVL", built), kOk) << "VLRTXT.OVL not built";
  EXPECT_TRUE(built == image) << "build/dist/VLRTXT.OVL is not the compiled shipped source";

  // file -> dump -> the same texts, and the dump compiles to the same file.
  std::vector<std::string> dumped;
  bool checksumOk = false;
  ASSERT_TRUE(overlayTexts(built, dumped, error, &checksumOk)) << error;
  EXPECT_TRUE(checksumOk);
  EXPECT_EQ(firstDifference(dumped, texts), 0);
  std::string source = formatOverlaySource(dumped);
  std::map<int, std::string> reread;
  ASSERT_TRUE(parseOverlaySource(source, "dump", reread, error)) << error;
  std::vector<std::string> again(texts.size());
  for (auto& [n, t] : reread) again[n - 1] = t;
  EXPECT_EQ(firstDifference(again, texts), 0);
  std::string image2;
  ASSERT_TRUE(buildOverlayImage(again, image2, error));
  EXPECT_TRUE(image2 == built);

  // The tool itself prints that same canonical source.
  std::string ovlc = distDir() + "../ovlc";
  if (fileExists(ovlc)) {
    FILE* pipe = popen((ovlc + " --dump " + distDir() + "VLRTXT.OVL").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_TRUE(out == source) << "ovlc --dump differs from the canonical source";
  }
}

// Pairs "kName = N" found in text after each occurrence of lead (for
// example "constexpr int "); a name not followed by "= digits" is skipped.
std::map<std::string, int> constantsIn(const std::string& text, const std::string& lead) {
  std::map<std::string, int> found;
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
    size_t p = lead[0] == 'k' ? at : at + lead.size();  // a lead "kErr" is part of the name
    while (p < text.size() && text[p] == ' ') ++p;
    size_t nameStart = p;
    while (p < text.size() && isWord(text[p])) ++p;
    std::string name = text.substr(nameStart, p - nameStart);
    while (p < text.size() && text[p] == ' ') ++p;
    if (name.rfind("k", 0) != 0 || p >= text.size() || text[p] != '=') continue;
    ++p;
    while (p < text.size() && text[p] == ' ') ++p;
    size_t digits = p;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
    if (p == digits) continue;
    found[name] = std::stoi(text.substr(digits, p - digits));
  }
  return found;
}

TEST(ShippedOverlayTest, EveryNamedTextExists) {
  std::string built;
  ASSERT_EQ(readWholeFile(distDir() + "VLRTXT.OVL", built), kOk);
  ASSERT_EQ(setTextOverlayImage(built, true), kOverlayLoaded);

  // Each subsystem names the texts it uses in its <subsystem>_texts.h.
  int headers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "src")) {
    const std::string layer = entry.path().filename().string();
    std::string numbers;
    if (readWholeFile(sourceDir() + "src/" + layer + "/" + layer + "_texts.h", numbers) != kOk) continue;
    ++headers;
    size_t msgAt = std::min(numbers.find("namespace vlr::msg"), numbers.size());
    for (const auto& [name, n] : constantsIn(numbers.substr(0, msgAt), "constexpr int ")) {
      if (name.rfind("kHelp", 0) == 0) continue;  // help topics, not texts
      // A menu number m names the menu's title, text 8m + 1.
      int text = name.rfind("kMenu", 0) == 0 ? 8 * n + 1 : n;
      EXPECT_NE(getText(text), "") << layer << ": vlr::txt::" << name << " = " << n << " has no text " << text;
    }
    for (const auto& [name, code] : constantsIn(numbers.substr(msgAt), "constexpr int "))
      EXPECT_NE(getText(200 + code), "") << layer << ": vlr::msg::" << name << " = " << code << " has no text "
                                         << 200 + code;
  }
  EXPECT_GE(headers, 5);

  // Every run-time error number the platform layer reports has its message.
  std::string errors;
  ASSERT_EQ(readWholeFile(sourceDir() + "src/platform/dos_error.h", errors), kOk);
  int seen = 0;
  for (const auto& [name, code] : constantsIn(errors, "kErr")) {
    ++seen;
    EXPECT_NE(getText(200 + code), "") << name << " = " << code << " has no text";
  }
  EXPECT_GE(seen, 10);
}

}  // namespace
}  // namespace vlr
