// The text overlay: stored-byte expansion, record lookup, the loaders.
#include "texts/text_overlay.h"

#include <gtest/gtest.h>

#include "../support/headless.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace vlr {
namespace {

using namespace std::string_literals;

// A whole file around a raw block: 41 header bytes, tag, word count,
// reserved word, checksum.
std::string overlayFile(const std::string& block, int tag = 40) {
  // The 41 filler bytes put the tag at offset 41, the word count at 43, the reserved word at 45
  // and the checksum at 47, so the block starts at offset 49.
  std::string file(41, 'h');
  appendI16(file, tag);
  // The count is in 16-bit words and the division rounds down, so a single byte after the last
  // whole word is not counted.
  appendI16(file, static_cast<int>(block.size() / 2));
  appendI16(file, 0);
  // The checksum covers the block alone. A file made with another tag therefore still carries a
  // matching checksum, which the damage cases below rely on.
  appendI16(file, overlayChecksum(block));
  return file + block;
}

// Both sides are std::string, so a case can hold NUL bytes when its literal has the s suffix.
struct ExpansionCase {
  const char* what;
  std::string stored;
  std::string expanded;
};

TEST(TextOverlayTest, ExpandsStoredBytes) {
  // A byte from 0x80 to 0xFB stands for a blank plus its low seven bits: 0xC1 is 0x80 | 'A', and
  // 0xFB is 0x80 | '{'. Higher values lead an escape or a run. In the mixed case 0xBA gives " :",
  // FF 03 three blanks and FD 02 C4 two box bytes.
  const ExpansionCase cases[] = {
      {"plain bytes", "Label 1", "Label 1"},
      {"space + A", "\xC1", " A"},
      {"space + NUL", "\x80"s, " \0"s},
      {"space + {, the highest pair", "\xFB", " {"},
      {"five spaces", "\xFF\x05", "     "},
      {"run of hyphens", "\xFD\x03-", "---"},
      {"run, second lead byte", "\xFE\x04=", "===="},
      {"run of 255", "\xFD\xFF*", std::string(255, '*')},
      {"escaped box line", "\xFC\xC4", "\xC4"},
      {"escaped CR", "A\xFC\x0D" "B", "A\rB"},
      {"count 0 gives nothing", "a\xFF\x00z"s, "az"},
      {"escape cut off at the end", "AB\xFD\x03", "AB"},
      {"lone escape lead", "AB\xFC", "AB"},
      {"mixed", "Name\xBA\xFF\x03\xFD\x02\xC4|", "Name :   \xC4\xC4|"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expandStoredText(c.stored), c.expanded) << c.what;
    // The same through a loaded overlay, as the last record 2 (no pad byte).
    std::string block = (c.stored.size() % 2 ? "x\r\n" : "xy\r\n") + c.stored;
    // The leading record takes three bytes before an odd stored length and four before an even
    // one, so the block is always whole words: "\xC1" gives 3 + 1 = 4. The cut-off escapes thus
    // end exactly at the end of the block.
    ASSERT_EQ(setTextOverlayImage(overlayFile(block), true), kOverlayLoaded) << c.what;
    EXPECT_EQ(getText(2), c.expanded) << c.what;
  }
}

TEST(TextOverlayTest, ExpansionStopsAtItsBound) {
  std::string stored;
  for (int k = 0; k < 100; ++k) stored += "\xFD\xFF#";  // 25500 characters asked for
  std::string text = expandStoredText(stored);
  // Text that would grow too long is cut at the limit; it is neither refused nor returned empty.
  EXPECT_EQ(text.size(), kMaxTextLength);
  // Finding nothing but '#' shows that no lead or count byte slipped into the text.
  EXPECT_EQ(text.find_first_not_of('#'), std::string::npos);
}

TEST(TextOverlayTest, FindsRecordsByNumber) {
  // Text 1 is empty (the block starts with CR LF), text 3 holds a CR stored as
  // 0xFC 13, the last record has no CR LF and no pad (even length).
  const std::string block = "\r\nFIRST\r\nSEC\xFC\x0DOND\r\nLAST!";
  // The records take 2 + 7 + 10 + 5 = 24 bytes. With an odd length the word count would leave out
  // the last byte, and text 4 would come back short.
  ASSERT_EQ(block.size() % 2, 0u);
  ASSERT_EQ(setTextOverlayImage(overlayFile(block), true), kOverlayLoaded);
  // A number outside 1 to 4 gives the same empty string as the empty record 1, so a caller cannot
  // tell the two apart by the text.
  const std::pair<int, std::string> cases[] = {
      {0, ""}, {1, ""}, {2, "FIRST"}, {3, "SEC\rOND"}, {4, "LAST!"},
      {5, ""}, {-1, ""}, {32767, ""},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(getText(n), text) << "text " << n;
  // The empty first record counts, and so does the last one, although no CR LF follows it.
  EXPECT_EQ(textCount(), 4);
}

TEST(TextOverlayTest, PadCrEndsTheLastRecord) {
  const std::string block = "AB\r\nLAST\r";
  ASSERT_EQ(setTextOverlayImage(overlayFile(block), true), kOverlayLoaded);
  EXPECT_EQ(getText(2), "LAST");
  EXPECT_EQ(getText(3), "");
  EXPECT_EQ(textCount(), 2);
}

TEST(TextOverlayTest, GetTextWithReplacesOnlyTheFirstPlaceholder) {
  const std::string block = "Replace && with &&?\r\nNo placeholder\r\n&&\r\n& &";
  // The CR is added only to make an odd block even; these 44 bytes need none.
  ASSERT_EQ(setTextOverlayImage(overlayFile(block + (block.size() % 2 ? "\r" : "")), true),
            kOverlayLoaded);
  EXPECT_EQ(getTextWith(1, "LABELS.LAB"), "Replace LABELS.LAB with &&?");
  EXPECT_EQ(getTextWith(2, "X"), "No placeholder");
  EXPECT_EQ(getTextWith(3, "A&&B"), "A&&B");  // the value is not searched again
  // The two ampersands must stand next to each other to be a placeholder.
  EXPECT_EQ(getTextWith(4, "X"), "& &");
  // For a text that does not exist the result is empty, and the value is not returned in its
  // place.
  EXPECT_EQ(getTextWith(9, "X"), "");
}

// The damage function gets its own copy of the good file, so the cases do not build on each other
// and their order does not matter.
struct LoadCase {
  const char* what;
  std::function<std::string(std::string)> damage;  // applied to a good file
  int vlrResult;                                   // with the checksum check
  int printerProgramResult;                        // without it
};

TEST(TextOverlayTest, LoaderRefusesDamagedFiles) {
  // Odd useful length: the last byte is the pad byte.
  const std::string block = "Text one\r\nText two\r\n\xC1\xFF\x03" "end!\r";
  ASSERT_EQ(block.size() % 2, 0u);
  const std::string good = overlayFile(block);
  // The expected results show what each check covers. The tag and the length are tested even
  // without the checksum: 48 bytes are one short of the header. Bytes beyond the word count and
  // the first 41 header bytes are covered by neither.
  std::vector<LoadCase> cases = {
      {"good file", [](std::string f) { return f; }, kOverlayLoaded, kOverlayLoaded},
      {"tag 39 with a right checksum", [&](std::string) { return overlayFile(block, 39); },
       kOverlayBadFormat, kOverlayBadFormat},
      {"header cut short", [](std::string f) { return f.substr(0, 48); }, kOverlayBadFormat,
       kOverlayBadFormat},
      {"block shorter than its word count", [](std::string f) { return f.substr(0, f.size() - 2); },
       kOverlayBadFormat, kOverlayBadFormat},
      {"bytes after the block are ignored", [](std::string f) { return f + "junk"; },
       kOverlayLoaded, kOverlayLoaded},
      {"header text changed", [](std::string f) { f[3] ^= 1; return f; }, kOverlayLoaded,
       kOverlayLoaded},
  };
  // The checksum is the XOR of the block's words, so flipping one bit anywhere in the block must
  // change it. The lambda takes i by value because it runs only after this loop has ended.
  for (size_t i = kOverlayHeaderSize; i < good.size(); ++i)
    cases.push_back({"one block byte changed (the last is the pad byte)",
                     [i](std::string f) { f[i] ^= 0x20; return f; }, kOverlayModified,
                     kOverlayLoaded});
  test::TempDir dir("vlr-ovl");
  const std::string path = dir.slash() + "VLRTXT.OVL";
  for (const auto& c : cases) {
    ASSERT_EQ(writeWholeFile(path, c.damage(good)), kOk);
    std::string message;
    // On success the message has to stay empty, which the last branch below checks.
    EXPECT_EQ(loadTextOverlayFrom(path, true, message), c.vlrResult) << c.what;
    if (c.vlrResult == kOverlayModified)
      EXPECT_EQ(message, "Unable to run program.  " + path + " has been modified.") << c.what;
    else if (c.vlrResult != kOverlayLoaded)
      EXPECT_EQ(message, "Error Loading " + path) << c.what;
    else
      EXPECT_EQ(message, "") << c.what;
    EXPECT_EQ(loadTextOverlayFrom(path, false, message), c.printerProgramResult) << c.what;
  }
  std::string message;
  // A missing file has its own result code but shares its message with a badly formed one.
  EXPECT_EQ(loadTextOverlayFrom(dir.slash() + "NONE.OVL", true, message), kOverlayMissing);
  EXPECT_EQ(message, "Error Loading " + dir.slash() + "NONE.OVL");
}

// Runs body in a child process with standard output caught; returns the exit
// status and what it printed.
std::pair<int, std::string> runChild(const std::function<void()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, ""};
  // Output still buffered here would be copied into the child by fork and then turn up in the
  // caught text.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // From here on, everything written to descriptor 1 goes into the pipe, whether through stdio
    // or directly.
    dup2(fds[1], 1);
    // The body may end the process itself, as a failing loader does; its exit status is then the
    // one returned.
    body();
    std::fflush(stdout);
    // _exit skips the exit handlers and static destructors inherited from the parent, and keeps
    // the child from running on into the remaining tests.
    _exit(0);
  }
  // The parent must close its write end, or read would never report the end of the data and the
  // loop would hang.
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading: a child that filled the pipe would block, and the parent would
  // wait for it forever.
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, the same status as a failed pipe.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(TextOverlayTest, StartUpLoadersPrintAndEnd) {
  test::TempDir dir("vlr-ovl");
  const std::string block = "Hello\r\nWorld!\r";
  // Each load runs in a child because a failing loader ends its process, and because the
  // environment and working directory of the test itself must stay as they are.
  auto withHome = [&](const std::function<void()>& load) {
    return runChild([&] {
      setenv("VLR_HOME", dir.path().c_str(), 1);
      // Status 9 keeps a failed chdir apart from the loaders' own status 1.
      if (chdir(dir.path().c_str()) != 0) _exit(9);
      load();
      std::fputs(getText(2) == "World!" ? "loaded" : "wrong", stdout);
    });
  };
  // Missing: both programs stop before anything else.
  EXPECT_EQ(withHome(loadTextOverlay),
            std::make_pair(1, "Error Loading " + dir.slash() + "VLRTXT.OVL\n"));
  EXPECT_EQ(withHome(loadTextOverlayForPrinterProgram),
            std::make_pair(1, "Error Loading " + dir.slash() + "VLRTXT.OVL\n"));
  // Found under a lower-case name; the printer program skips the checksum.
  std::string damaged = overlayFile(block);
  // The checksum was computed for "Hello", so it no longer fits, while record 2 is still "World!".
  // The printer program's loader therefore prints "loaded" below.
  damaged[kOverlayHeaderSize] = 'J';  // "Jello"
  // The message quotes the name as found on disk, in lower case, not the name searched for.
  ASSERT_EQ(writeWholeFile(dir.slash() + "vlrtxt.ovl", damaged), kOk);
  EXPECT_EQ(withHome(loadTextOverlay),
            std::make_pair(1, "Unable to run program.  " + dir.slash() +
                                  "vlrtxt.ovl has been modified.\n"));
  EXPECT_EQ(withHome(loadTextOverlayForPrinterProgram), std::make_pair(0, "loaded"s));
  ASSERT_EQ(writeWholeFile(dir.slash() + "vlrtxt.ovl", overlayFile(block)), kOk);
  EXPECT_EQ(withHome(loadTextOverlay), std::make_pair(0, "loaded"s));
}

}  // namespace
}  // namespace vlr
