/*
 * Reads and writes the manual appended to a program file: the pages' data, then an index with one
 * entry per page, then a trailer of fixed size at the very end. Opening works backwards, from the
 * trailer to the index, and checks both against the file length before readPage relies on them.
 * buildPageStore makes the same layout from a ManualText, which parseManualSource fills from a
 * UTF-8 source and formatManualSource turns back into one. Positions in the file count from 1,
 * offsets in the code from 0.
 */
#include "manual/page_store.h"

#include <cstdio>

#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr size_t kTitleOffset = 11;     // trailer bytes 12..46
constexpr size_t kIndexPosOffset = 46;  // bytes 47..50
constexpr size_t kCountOffset = 50;     // bytes 51..52
// The length of a stored line is kept in one byte.
constexpr size_t kMaxStoredLine = 255;
// The size of a page is kept in two bytes of its index entry.
constexpr size_t kMaxStoredPage = 65535;

// Bytes at a file offset, from the file or the image.
int readAt(PageStore& store, int64_t offset, size_t count, std::string& out) {
  out.clear();
  // Checked before reading, so a damaged position gives an error for a file and for an image
  // alike.
  if (offset < 0 || offset + static_cast<int64_t>(count) > store.length) return kErrPastEnd;
  if (store.inMemory) {
    out.assign(store.image, static_cast<size_t>(offset), count);
    return kOk;
  }
  if (int err = seekTo(store.file, offset)) return err;
  return readString(store.file, out, count);
}

int openFrom(PageStore& store) {
  if (store.length < kTrailerSize) return kStoreNoTrailer;
  std::string bytes;
  // The trailer is found by its distance from the end, so the program in front may have any
  // length.
  if (readAt(store, store.length - kTrailerSize, kTrailerSize, bytes) != kOk) return kStoreUnreadable;
  if (int err = parseTrailer(bytes, store.length, store)) return err;
  // parseTrailer has made sure that the index lies within the file, which also bounds the size
  // read here.
  if (readAt(store, store.indexPosition - 1, static_cast<size_t>(store.pageCount) * kIndexEntrySize,
             bytes) != kOk)
    return kStoreUnreadable;
  return parsePageIndex(bytes, store);
}

std::string rtrimmed(std::string_view line) { return rightTrim(line); }

// A line of the source as CP437, or false with the reason.
bool sourceLineToCp437(std::string_view line, std::string& out, std::string& why) {
  // On failure out holds the characters converted so far and why the reason; callers use out only
  // on success.
  out.clear();
  for (size_t i = 0; i < line.size();) {
    char32_t ch = 0;
    bool ok = false;
    size_t used = utf8DecodeOne(line, i, ch, ok);
    if (!ok) {
      why = "the line is not valid UTF-8";
      return false;
    }
    // Tested before the other control characters so that a tab gets advice of its own.
    if (ch == '\t') {
      why = "a tab in the line; use blanks";
      return false;
    }
    if (ch < 0x20 || ch == 0x7F) {
      why = "a control character in the line";
      return false;
    }
    uint8_t b = unicodeToCp437(ch, ok);
    if (!ok) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
      why = std::string("character ") + code + " is not in the PC character set";
      return false;
    }
    out += static_cast<char>(b);
    i += used;
  }
  return true;
}

}  // namespace

std::string pageStoreMessage(int error, const std::string& path) {
  switch (error) {
    case kStoreOk: return "";
    case kStoreUnreadable: return "Unable to read the manual from " + path + ".";
    default: return "The manual in " + path + " is missing or damaged.";
  }
}

// ---------------------------------------------------------------- reading

int parseTrailer(std::string_view trailer, int64_t fileLength, PageStore& store) {
  if (trailer.size() < static_cast<size_t>(kTrailerSize) || fileLength < kTrailerSize)
    return kStoreNoTrailer;
  // The title is taken over with its padding; whoever shows it trims it.
  store.title.assign(trailer.substr(kTitleOffset, kTitleLength));
  store.indexPosition = getU32(trailer, kIndexPosOffset);
  int count = getI16(trailer, kCountOffset);
  // Refused before the count is used to size the index.
  if (count <= 0) return kStoreNoPages;
  store.pageCount = count;
  const int64_t indexBytes = static_cast<int64_t>(count) * kIndexEntrySize;
  // The whole index must end before the trailer: at position 1001 with 3 pages of 8 bytes each it
  // takes offsets 1000 to 1023.
  if (store.indexPosition < 1 ||
      static_cast<int64_t>(store.indexPosition) - 1 + indexBytes > fileLength - kTrailerSize)
    return kStoreBadIndex;
  return kStoreOk;
}

// Needs store.length and store.pageCount, so it comes after parseTrailer. One bad entry refuses
// the whole store, and readPage can then use any entry without checking it again.
int parsePageIndex(std::string_view bytes, PageStore& store) {
  store.index.clear();
  if (bytes.size() < static_cast<size_t>(store.pageCount) * kIndexEntrySize) return kStoreBadIndex;
  const int64_t dataEnd = store.length - kTrailerSize;
  for (int p = 0; p < store.pageCount; ++p) {
    size_t at = static_cast<size_t>(p) * kIndexEntrySize;
    PageIndexEntry e;
    e.position = getU32(bytes, at);
    e.storedSize = getU16(bytes, at + 4);
    e.lineCount = getU16(bytes, at + 6);
    // Every line has at least its length byte, so a page cannot have more lines than bytes. An
    // empty page with 0 lines and 0 bytes passes.
    if (e.position < 1 || static_cast<int64_t>(e.position) - 1 + e.storedSize > dataEnd ||
        e.lineCount > kMaxPageLines || e.lineCount > e.storedSize)
      return kStoreBadPage;
    store.index.push_back(e);
  }
  return kStoreOk;
}

// The data starts with one length byte per line, followed by the lines' stored texts without
// separators. With 2 lines and lengths 3 and 0, the first text takes offsets 2 to 4 and the second
// is empty. The result has lineCount lines even when the data is too short; those not reached are
// blank.
std::vector<std::string> decodePage(std::string_view data, int lineCount) {
  std::vector<std::string> lines(lineCount > 0 ? static_cast<size_t>(lineCount) : 0);
  if (lineCount <= 0 || data.size() < static_cast<size_t>(lineCount)) return lines;
  size_t at = static_cast<size_t>(lineCount);
  for (int i = 0; i < lineCount; ++i) {
    // Without the cast a length above 127 would turn negative where char is signed, and then into
    // a huge size.
    size_t len = static_cast<uint8_t>(data[i]);
    if (at + len > data.size()) break;  // the rest of a damaged page stays blank
    std::string line = expandStoredText(data.substr(at, len));
    // The width is checked after expanding, since the stored length says nothing about the length
    // of the text.
    if (line.size() > static_cast<size_t>(kManualLineWidth)) line.resize(kManualLineWidth);
    lines[i] = std::move(line);
    at += len;
  }
  return lines;
}

// Whatever was open before is closed first, and a failure leaves an empty store, not a half-filled
// one. openPageStoreImage keeps the same rule for a file held in memory.
int openPageStore(PageStore& store, const std::string& path) {
  closePageStore(store);
  if (openRead(store.file, path) != kOk) return kStoreUnreadable;
  store.length = fileLength(store.file);
  int err = store.length < 0 ? kStoreUnreadable : openFrom(store);
  if (err != kStoreOk) closePageStore(store);
  return err;
}

int openPageStoreImage(PageStore& store, std::string_view fileBytes) {
  closePageStore(store);
  store.inMemory = true;
  store.image.assign(fileBytes);
  store.length = static_cast<int64_t>(store.image.size());
  int err = openFrom(store);
  if (err != kStoreOk) closePageStore(store);
  return err;
}

void closePageStore(PageStore& store) {
  if (store.file.isOpen()) closeFile(store.file);
  // Also drops the image, the index and the page count, so readPage refuses every page until the
  // next open.
  store = PageStore{};
}

int readPage(PageStore& store, int page, std::vector<std::string>& lines) {
  // Emptied before any check, so a failed read does not leave the lines of an earlier page behind.
  lines.clear();
  if (page < 1 || page > static_cast<int>(store.index.size())) return kStoreBadPage;
  const PageIndexEntry& e = store.index[page - 1];
  std::string data;
  if (readAt(store, static_cast<int64_t>(e.position) - 1, e.storedSize, data) != kOk)
    return kStoreUnreadable;
  store.pageReads++;
  lines = decodePage(data, e.lineCount);
  return kStoreOk;
}

// ---------------------------------------------------------------- building

std::string encodePage(const std::vector<std::string>& lines) {
  std::string lengths, bodies;
  for (const std::string& line : lines) {
    std::string stored = compressText(rtrimmed(line));
    // Only the low byte is kept, so lines have to be checked against kMaxStoredLine beforehand, as
    // buildPageStore does.
    lengths.push_back(static_cast<char>(stored.size() & 0xFF));
    bodies += stored;
  }
  return lengths + bodies;
}

// programLength is the size of the file the result is appended to, since the positions count from
// the start of the whole file. On false, store may already hold some pages and error names the
// reason.
bool buildPageStore(const ManualText& manual, int64_t programLength, std::string& store,
                    std::string& error) {
  store.clear();
  if (manual.title.size() > static_cast<size_t>(kTitleLength)) {
    error = "the title is longer than " + std::to_string(kTitleLength) + " characters";
    return false;
  }
  if (manual.pages.empty() || manual.pages.size() > static_cast<size_t>(kMaxPages)) {
    error = manual.pages.empty() ? "the manual has no pages" : "the manual has too many pages";
    return false;
  }
  std::string index;
  for (size_t p = 0; p < manual.pages.size(); ++p) {
    const auto& lines = manual.pages[p];
    const std::string where = "page " + std::to_string(p + 1);
    if (lines.size() > static_cast<size_t>(kMaxPageLines)) {
      error = where + " has " + std::to_string(lines.size()) + " lines, more than " +
              std::to_string(kMaxPageLines);
      return false;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
      if (rtrimmed(lines[k]).size() > static_cast<size_t>(kManualLineWidth) ||
          compressText(rtrimmed(lines[k])).size() > kMaxStoredLine) {
        error = where + ", line " + std::to_string(k + 1) + " is longer than " +
                std::to_string(kManualLineWidth) + " characters";
        return false;
      }
    }
    std::string data = encodePage(lines);
    if (data.size() > kMaxStoredPage) {
      error = where + " needs more than " + std::to_string(kMaxStoredPage) + " bytes";
      return false;
    }
    // With a program of 1000 bytes the first page is at 1001; if it takes 300 bytes, the next is
    // at 1301.
    int64_t position = programLength + static_cast<int64_t>(store.size()) + 1;
    // The sum is the position right after this page. For the last page that is the index's
    // position, so this check covers that one too.
    if (position + static_cast<int64_t>(data.size()) > 0x7FFFFFFF) {
      error = "the program file is too big for a page store";
      return false;
    }
    appendI32(index, static_cast<int32_t>(position));
    appendI16(index, static_cast<int>(data.size()));
    appendI16(index, static_cast<int>(lines.size()));
    store += data;
  }
  const int64_t indexPosition = programLength + static_cast<int64_t>(store.size()) + 1;
  store += index;
  // These 11 characters put the title at kTitleOffset. Every part that follows has a fixed length
  // as well, because the reader finds the trailer and its fields by counting.
  std::string trailer = "VLR manual ";  // bytes 1..11 are not read
  trailer += padField(manual.title, kTitleLength);
  appendI32(trailer, static_cast<int32_t>(indexPosition));
  appendI16(trailer, static_cast<int>(manual.pages.size()));
  trailer += "\r\n\x1a  ";
  store += trailer;
  return true;
}

int readManualText(PageStore& store, ManualText& manual) {
  manual = ManualText{};
  // Padding, trailing blanks and blank lines at a page's end are dropped, which gives the form
  // parseManualSource produces. On an error the pages read so far stay in manual.
  manual.title = rtrimmed(store.title);
  for (int p = 1; p <= store.pageCount; ++p) {
    std::vector<std::string> lines;
    if (int err = readPage(store, p, lines)) return err;
    while (!lines.empty() && rtrimmed(lines.back()).empty()) lines.pop_back();
    for (std::string& line : lines) line = rtrimmed(line);
    manual.pages.push_back(std::move(lines));
  }
  return kStoreOk;
}

// ---------------------------------------------------------------- source form

bool parseManualSource(std::string_view source, std::string_view fileName, ManualText& manual,
                       std::string& error) {
  auto newPage = [&] { manual.pages.emplace_back(); };
  // Several sources can be parsed into one manual, each starting on a new page. An empty last page
  // is used as it is, so a source that ended with @page does not leave an extra one. From here on
  // pages.back() exists.
  if (manual.pages.empty() || !manual.pages.back().empty()) newPage();
  int pendingBlanks = 0;  // blank lines count only once a text line follows them
  return forEachSourceLine(source, fileName, error, [&](std::string_view line, auto& fail) {
    if (!line.empty() && line[0] == '@') {
      std::string_view rest = line.substr(1);
      // A comment line leaves the pending blank lines alone, so it does not break up a gap in the
      // text.
      if (rest.substr(0, 1) == "#") return true;
      if (rest == "page") {
        // Blank lines at the end of a page are dropped. A page is opened even if the current one
        // is empty, so two @page lines in a row leave an empty page.
        pendingBlanks = 0;
        newPage();
        return true;
      }
      if (rest.substr(0, 6) == "title ") {
        if (!manual.title.empty()) return fail("the manual has a title already");
        std::string title, why;
        if (!sourceLineToCp437(rest.substr(6), title, why)) return fail(why);
        title = rtrimmed(title);
        if (title.empty() || title.size() > static_cast<size_t>(kTitleLength))
          return fail("a title has 1 to " + std::to_string(kTitleLength) + " characters");
        manual.title = title;
        return true;
      }
      if (rest.substr(0, 1) != "@")
        return fail("unknown directive; use @title, @page, @# for a comment or @@ for a line starting with @");
      // Only the first @ is removed: "@@home" becomes the text "@home".
      line = rest;
    }
    std::string text, why;
    if (!sourceLineToCp437(line, text, why)) return fail(why);
    text = rtrimmed(text);
    // Measured after the conversion, when each character is one byte; in UTF-8 an accented letter
    // would count twice.
    if (text.size() > static_cast<size_t>(kManualLineWidth))
      return fail("the line is longer than " + std::to_string(kManualLineWidth) + " characters");
    if (text.empty()) {
      ++pendingBlanks;
      return true;
    }
    auto& page = manual.pages.back();
    // The blank lines held back count as well: with a limit of 63, a page of 60 lines and 3
    // pending blanks has no room for another text line.
    if (page.size() + pendingBlanks + 1 > static_cast<size_t>(kMaxPageLines))
      return fail("the page has more than " + std::to_string(kMaxPageLines) +
                  " lines; start a new one with @page");
    page.insert(page.end(), pendingBlanks, std::string());
    pendingBlanks = 0;
    page.push_back(std::move(text));
    return true;
  });
}

std::string formatManualSource(const ManualText& manual) {
  std::string out;
  if (!manual.title.empty()) out += "@title " + cp437ToUtf8(manual.title) + "\n";
  for (size_t p = 0; p < manual.pages.size(); ++p) {
    // Written between pages only, as the parser opens the first page itself. An empty page in the
    // middle is kept by the two @page lines around it.
    if (p > 0) out += "@page\n";
    const auto& lines = manual.pages[p];
    size_t used = lines.size();
    while (used > 0 && rtrimmed(lines[used - 1]).empty()) --used;
    for (size_t k = 0; k < used; ++k) {
      std::string line = cp437ToUtf8(rtrimmed(lines[k]));
      // A leading @ is doubled, or the parser would take the line for a directive.
      if (!line.empty() && line[0] == '@') out += '@';
      out += line + "\n";
    }
  }
  return out;
}

}  // namespace vlr
