// The manual viewer's logic, apart from the screen: the top line and its
// moves, the page shown, the two-page buffer and the search. The screen
// (manual_program.cpp) draws what this state says.
#pragma once
#include <array>
#include <string>

#include "manual/page_store.h"
#include "platform/text.h"

namespace vlr {

constexpr int kViewLines = 23;      // screen rows 2..24
constexpr int kPageStep = 22;       // PgUp / PgDn
constexpr int kSearchLength = 25;   // characters of a search text
constexpr int kPageDigits = 3;      // the page number asked by F1
constexpr int kBufferSlots = 2 * kPositionsPerPage;

// Two consecutive pages: the first page's lines in slots 1..63, the
// second's in slots 65..127 (slots 0 and 64 are the pages' blank position 0).
struct PageBuffer {
  int firstPage = 0;   // 0: none loaded
  int secondPage = 0;  // 0: none (past the last page)
  std::array<std::string, kBufferSlots> slots;
};

struct ViewerState {
  int pageCount = 1;
  int lastTop = 1;         // pageCount * 64 - 23
  int top = 1;             // the line position on screen row 2
  std::string searchText;  // upper-cased
  int foundPosition = 0;   // the last hit (0: none)
  int foundColumn = 0;     // 1-based column of the hit in its line
  bool showingHit = false; // the hit is marked and the key line offers Space
};

void startViewer(ViewerState& view, int pageCount);  // top line 1, no search
int clampTop(const ViewerState& view, int top);      // into 1 .. lastTop
// The page of the bottom line on the screen.
int shownPage(const ViewerState& view);
// Up/Down one line, PgUp/PgDn 22, Home the first line, End the last top
// line. False for any other key (the position stays).
bool applyViewerKey(ViewerState& view, int key);
// F1's answer: the top line goes to the start of that page; a blank answer
// or 0 keeps the position.
void goToPage(ViewerState& view, const std::string& answer);

// The line at a position, when its page is in the buffer ("" otherwise).
const std::string& bufferedLine(const PageBuffer& buffer, int position);
// Makes the buffer hold every line the screen shows from top: when they
// are not all buffered, loads the page of top and the next one; a page that
// is buffered already moves within the buffer instead of being read again.
int fillBuffer(PageBuffer& buffer, PageStore& store, int top);

// Upper case as the search compares (a..z only).
inline std::string searchUpper(std::string_view text) { return upperAscii(text); }
// Looks for view.searchText from the line below the third screen row to the
// end of the manual, reading pages two at a time into the buffer. On a hit
// the top line becomes the hit line - 2 (the hit on the third row) and the
// hit is marked; without one the position stays. True for a hit.
bool searchManual(ViewerState& view, PageBuffer& buffer, PageStore& store);

}  // namespace vlr
