// The manual's page store, appended to the vlrdoc program file behind the
// executable image, so that a copied or installed vlrdoc always carries its
// manual. File positions in the store are 1-based (file offset + 1);
// integers are little-endian.
//
//   page data   per page: n bytes with the stored length of each line
//               (0 = an empty line), then the lines' stored bytes, each line
//               compressed like an overlay text
//   page index  P entries of 8 bytes: 32-bit position of the page's data,
//               16-bit stored size, 16-bit line count (at most 63)
//   trailer     the last 57 bytes of the file: bytes 12..46 the manual's
//               title (blank padded), 47..50 the 32-bit position of the page
//               index, 51..52 the page count P; the other bytes are not read
//
// For the display, page p owns the 64 line positions (p - 1) * 64 + 0 ..
// (p - 1) * 64 + 63, its lines 1..n at (p - 1) * 64 + 1 ...; a position
// without a line is a blank line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"

namespace vlr {

constexpr int kTrailerSize = 57;
constexpr int kTitleLength = 35;
constexpr int kIndexEntrySize = 8;
constexpr int kMaxPageLines = 63;
constexpr int kPositionsPerPage = 64;
constexpr int kManualLineWidth = 80;   // a line fits the screen
constexpr int kMaxPages = 32767;

struct PageIndexEntry {
  uint32_t position = 0;   // 1-based file position of the page's data
  uint16_t storedSize = 0;
  uint16_t lineCount = 0;
};

// Why a store cannot be used (0 = it can).
enum PageStoreError : int {
  kStoreOk = 0,
  kStoreUnreadable = 1,  // the file cannot be opened or read
  kStoreNoTrailer = 2,   // shorter than a trailer
  kStoreNoPages = 3,     // page count 0 (or negative)
  kStoreBadIndex = 4,    // the page index lies outside the file
  kStoreBadPage = 5,     // an index entry points outside the page data
};
// One line for the user: what is wrong with the manual in the named file.
std::string pageStoreMessage(int error, const std::string& path);

// An open page store: read from the program file, or from bytes in memory
// (the tests, the builder's dump).
struct PageStore {
  std::string title;  // as stored: 35 characters, blank padded
  int pageCount = 0;
  uint32_t indexPosition = 0;
  std::vector<PageIndexEntry> index;  // entry p - 1 is page p
  // Where the bytes come from.
  DosFile file;
  std::string image;
  bool inMemory = false;
  int64_t length = 0;
  int pageReads = 0;  // pages read so far (the viewer's buffer moves save rereads)
};

// Reads and checks the trailer and the page index: the page count is above
// 0, the index lies between the start of the file and the trailer, and every
// page's data lies before the index with at most 63 lines.
int openPageStore(PageStore& store, const std::string& path);
int openPageStoreImage(PageStore& store, std::string_view fileBytes);
void closePageStore(PageStore& store);
// The lines 1..n of page 1..P, expanded. A damaged page gives the lines
// that it holds whole; an error only when its bytes cannot be read.
int readPage(PageStore& store, int page, std::vector<std::string>& lines);

// ---- the pure parts, over bytes ----

// The trailer (the last 57 bytes of a file of fileLength bytes).
int parseTrailer(std::string_view trailer, int64_t fileLength, PageStore& store);
// The index bytes (P x 8) against the file: see openPageStore.
int parsePageIndex(std::string_view bytes, PageStore& store);
// Line lengths then lines; lines cut short by the end of data are dropped.
std::vector<std::string> decodePage(std::string_view data, int lineCount);
// The stored form of one page's lines (each at most 255 stored bytes).
std::string encodePage(const std::vector<std::string>& lines);

// ---- building ----

struct ManualText {
  std::string title;                            // CP437, at most 35 characters
  std::vector<std::vector<std::string>> pages;  // CP437 lines, at most 63 a page
};
// The bytes to append to a program file of programLength bytes: page data,
// index, trailer. False (with the reason) when a page or line is too big.
bool buildPageStore(const ManualText& manual, int64_t programLength, std::string& store,
                    std::string& error);
// The manual held in a store (dump, tests).
int readManualText(PageStore& store, ManualText& manual);

// The manual's source (data/manual/*.txt): UTF-8 lines; "@title TEXT" names
// the manual (once), "@page" starts a new page, "@@" at the start of a line
// stands for a literal "@", "#" at the start of a line is a comment. Every
// file starts on a new page. Lines longer than 80 characters, pages of more
// than 63 lines and characters the PC character set lacks are refused with
// "file:line: reason".
bool parseManualSource(std::string_view source, std::string_view fileName, ManualText& manual,
                       std::string& error);
// The source form of a manual: parseManualSource reads it back the same.
std::string formatManualSource(const ManualText& manual);

}  // namespace vlr
