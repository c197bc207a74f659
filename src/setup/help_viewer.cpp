/*
 * Shows topics of a help image held in memory and lets the user move between them by key or mouse.
 * loadHelpPage turns a topic number into a page that fits the screen, drawHelpPage puts that page
 * in a window, and applyHelpKey changes only the HelpView and tells through its HelpAction what
 * has to be redrawn. showHelp holds the image, the view, the page and the window handle and runs
 * the loop, turning clicks on the markers and references into the same keys. The selected
 * reference is counted from 1, with 0 for none, so lookups in page.references subtract 1.
 */
#include "setup/help_viewer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "setup/setup_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr uint8_t kMoreMarker = 0x19;  // down arrow: PgDn goes on
constexpr uint8_t kBackMarker = 0x18;  // up arrow: PgUp goes back
constexpr int kErrorBoxRow = 8;

// A line weighs 256, more than the columns of one line can add up to, so distances compare lines
// first and columns second.
int positionOf(const HelpPageReference& r) { return r.line * 256 + r.column; }

// A blank text gives 0, which no key in the letter range of applyHelpKey can match.
int hotLetterOf(std::string_view text) {
  for (char c : text)
    if (c != ' ') return upperAscii(c);
  return 0;
}

// Down (step 1) or Up (step -1) from the selected reference: to the
// reference nearest the same place one line further, looking on in that
// direction while the distance does not grow.
int verticalNeighbour(const HelpPage& page, int selected, int step) {
  const int count = static_cast<int>(page.references.size());
  // Past either end the selection wraps round. The caller must pass selected in 1..count, as the
  // lookup below does not check it.
  if (step > 0 && selected >= count) return 1;
  if (step < 0 && selected <= 1) return count;
  // With references at 3:10, 3:40, 4:12 and 4:50 (line:column), Down from the first aims at 4 *
  // 256 + 10 = 1034. The distances are 226, 2 and 40; the search stops at 40 and the third
  // reference is taken.
  const int target = positionOf(page.references[selected - 1]) + step * 256;
  int best = selected + step;
  int bestDistance = std::abs(positionOf(page.references[best - 1]) - target);
  int previous = bestDistance;
  for (int j = best + step; j >= 1 && j <= count; j += step) {
    const int d = std::abs(positionOf(page.references[j - 1]) - target);
    if (d > previous) break;
    previous = d;
    // Strictly smaller, so of two equally near references the one met first stays chosen.
    if (d < bestDistance) {
      best = j;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

HelpPage loadHelpPage(std::string_view image, const HelpFileHeader& header, int t) {
  HelpPage page;
  // Also covers reference targets, which applyHelpKey passes on without a range check.
  if (t < 1 || t > header.topicCount) t = 1;
  page.topic = t;
  StoredHelpTopic stored;
  if (!readHelpTopic(image, header, t, stored)) {
    // Starts again from an empty record so that nothing of the failed read reaches the page; the
    // zero left and top become 1 below.
    stored = StoredHelpTopic{};
    stored.width = 40;
    stored.height = 1;
    stored.lines.assign(1, std::string());
  }
  page.frame = stored.frame;
  page.continued = stored.continued;
  page.marker = header.emphasisMarker;
  // Whatever the file says, the window stays on the screen.
  const HelpWindowSize border = helpWindowSize(0, 0, page.frame);
  // Width and height are settled before left and top, whose upper limits depend on them. On a
  // screen of 80 columns a shadowed frame takes 4, so the width is at most 76, and at 76 the limit
  // for left is 80 - 76 - 4 + 1 = 1. The minimum of 2 leaves one column to show, as the last one
  // is not drawn.
  page.width = std::clamp(stored.width, 2, kScreenCols - border.columns);
  page.height = std::clamp(stored.height, 0, kScreenRows - border.rows);
  page.left = std::clamp(stored.left, 1, kScreenCols - page.width - border.columns + 1);
  page.top = std::clamp(stored.top, 1, kScreenRows - page.height - border.rows + 1);
  for (int i = 0; i < page.height; ++i) {
    std::string line = i < static_cast<int>(stored.lines.size()) ? stored.lines[i] : std::string();
    // Pads or cuts to exactly the width; the replace below relies on every line having that
    // length.
    line.resize(static_cast<size_t>(page.width), ' ');
    page.lines.push_back(std::move(line));
  }
  // Columns 1..W - 1 of a line are shown; a reference is cut to them.
  for (const StoredHelpReference& s : stored.references) {
    // Skipped references do not count, so selection numbers refer to the kept ones and can differ
    // from the order in the file.
    if (s.number == 0 || s.text.empty()) continue;
    HelpPageReference r;
    r.target = s.target;
    r.line = s.position >> 8;
    r.column = s.position & 0xFF;
    if (r.line < 1 || r.line > page.height || r.column < 1 || r.column > page.width - 1) continue;
    // At least 1 after the checks above. With width 20, column 15 and a text of 10 characters, 5
    // are kept, in columns 15 to 19. The same number of characters is replaced, so the line keeps
    // its length.
    r.length = std::min(static_cast<int>(s.text.size()), page.width - r.column);
    page.lines[r.line - 1].replace(static_cast<size_t>(r.column - 1), static_cast<size_t>(r.length), s.text, 0,
                                   static_cast<size_t>(r.length));
    r.hot = hotLetterOf(std::string_view(s.text).substr(0, static_cast<size_t>(r.length)));
    page.references.push_back(r);
  }
  return page;
}

HelpPage openHelpTopic(HelpView& view, std::string_view image, const HelpFileHeader& header) {
  HelpPage page = loadHelpPage(image, header, view.topic);
  view.topic = page.topic;
  const int count = static_cast<int>(page.references.size());
  // A number restored from the history or set to 1 by a jump is brought into the range of this
  // page.
  view.selected = count == 0 ? 0 : std::clamp(view.selected, 1, count);
  return page;
}

void pushHelpHistory(HelpView& view, HelpHistoryEntry entry) {
  if (static_cast<int>(view.history.size()) >= kViewerHistoryLimit) view.history.erase(view.history.begin());
  view.history.push_back(entry);
}

HelpAction applyHelpKey(HelpView& v, const HelpPage& page, int key) {
  const int count = static_cast<int>(page.references.size());
  switch (key) {
    case key::kEsc:
      return HelpAction::close;
    case key::kEnter:
      if (v.selected < 1 || v.selected > count) return HelpAction::none;
      // Pushed before the view changes, so that PgUp returns to this topic with the same reference
      // selected.
      pushHelpHistory(v, {page.topic, v.selected});
      v.topic = page.references[v.selected - 1].target;
      v.selected = 1;
      return HelpAction::show;
    case key::kPgUp:
      if (v.history.empty()) return HelpAction::none;
      v.topic = v.history.back().topic;
      v.selected = v.history.back().selected;
      v.history.pop_back();
      return HelpAction::show;
    case key::kPgDn:
      // Going on needs both a following topic and the continued flag. It is recorded like a jump,
      // so PgUp undoes it.
      if (page.topic >= v.topicCount || !page.continued) return HelpAction::none;
      pushHelpHistory(v, {page.topic, v.selected});
      v.topic = page.topic + 1;
      v.selected = 1;
      return HelpAction::show;
    default:
      break;
  }
  if (count == 0) return HelpAction::none;
  const int selected = std::clamp(v.selected, 0, count);
  switch (key) {
    case key::kTab:
    case key::kSpace:
    case key::kRight:
      // With 3 references, 3 leads to 1, and 0 (none selected) also leads to 1.
      v.selected = selected % count + 1;
      return HelpAction::select;
    case key::kShiftTab:
    case key::kLeft:
      v.selected = selected <= 1 ? count : selected - 1;
      return HelpAction::select;
    case key::kDown:
    case key::kUp:
      v.selected = selected == 0 ? 1 : verticalNeighbour(page, selected, key == key::kDown ? 1 : -1);
      return HelpAction::select;
    default:
      break;
  }
  // The range runs from '0' to 'Z'. Lower case is not looked for, because keys arrive upper-cased
  // and hot letters are stored that way.
  if (key >= 48 && key <= 90) {
    for (int step = 1; step <= count; ++step) {
      // Starts behind the selected reference and comes to it last: with 3 references and 2
      // selected the order is 3, 1, 2. Pressing one letter repeatedly therefore steps through all
      // references that share it.
      const int i = (selected - 1 + step + count) % count + 1;
      if (page.references[i - 1].hot == key) {
        v.selected = i;
        return HelpAction::select;
      }
    }
  }
  return HelpAction::none;
}

int helpReferenceAt(const HelpPage& page, int row, int col) {
  for (size_t i = 0; i < page.references.size(); ++i) {
    const HelpPageReference& r = page.references[i];
    const int at = page.left + 1 + r.column;  // column 1 of a line is screen column left + 2
    if (row == page.top + r.line && col >= at && col < at + r.length) return static_cast<int>(i) + 1;
  }
  return 0;
}

namespace {

// Used for drawing and again by showHelp to find the marker cells under the mouse, so both work
// from the same edges.
WindowRecord pageWindow(const HelpPage& page) {
  const HelpWindowSize size = helpWindowSize(page.width, page.height, page.frame);
  WindowRecord w;
  w.row = page.top;
  w.col = page.left;
  w.width = size.columns - 1;  // the window reaches from col to col + width, row to row + height
  w.height = size.rows - 1;
  w.frame = page.frame;
  w.bodyAttr = colourOf(kColHelp);
  return w;
}

// An attribute of 16 or more has a background colour or blink bit set; the selection is then
// bright white on black, otherwise black on light grey, so it stands out from the other
// references.
int selectedAttribute() { return colourOf(kColHelpReference) >= 16 ? 0x0F : 0x70; }

void paintReference(const HelpPage& page, int k, int attr) {
  // Callers may pass 0 for no selection; nothing is painted then.
  if (k < 1 || k > static_cast<int>(page.references.size())) return;
  const HelpPageReference& r = page.references[k - 1];
  const int row = page.top + r.line, col = page.left + 1 + r.column;
  paintAttr(row, col, row, col + r.length - 1, attr);
}

void placeCursor(const HelpPage& page, int selected) {
  // The cursor stays hidden, but its position still follows the selected reference.
  showCursor(false);
  if (selected < 1 || selected > static_cast<int>(page.references.size())) return;
  const HelpPageReference& r = page.references[selected - 1];
  locate(page.top + r.line, page.left + 1 + r.column);
}

void showHelpError(const std::string& path) {
  locate(kErrorBoxRow, 1);
  messageBox("Error", "|" + getText(txt::kNoHelpFile) + shortenedPath(path) + "|", "", true,
             colourOf(kColWarning));
}

}  // namespace

int drawHelpPage(const HelpPage& page, bool history, int selected, int handle) {
  mouseHide();
  // The old window goes first, so its slot is free for the new one. If opening fails, the old page
  // is gone as well.
  if (handle != 0) closeWindow(handle);
  const WindowRecord w = pageWindow(page);
  handle = openWindow(w);
  if (handle == 0) {  // every window slot in use: nothing is drawn
    mouseShow();
    return 0;
  }
  const WindowEdges e = windowEdges(w);
  const int body = colourOf(kColHelp);
  const int inverse = highlightAttribute(body);
  if (page.continued) putCell(e.bottom - 1, e.right, kMoreMarker, inverse);
  if (history) putCell(e.top + 1, e.right, kBackMarker, inverse);
  const int shown = page.width - 1;
  const int left = page.left + 2;
  std::vector<std::string> text;
  const int lines = std::min(page.height, static_cast<int>(page.lines.size()));
  for (int i = 0; i < lines; ++i) {
    std::string line = page.lines[i].substr(0, static_cast<size_t>(std::max(0, shown)));
    const int row = page.top + 1 + i;
    // From one marker to the next (or to the end of the line), markers included.
    size_t from = 0;
    while (from < line.size()) {
      const size_t a = line.find(static_cast<char>(page.marker), from);
      if (a == std::string::npos) break;
      size_t b = line.find(static_cast<char>(page.marker), a + 1);
      // A marker without a partner emphasises the rest of the shown line. In "a ~bold~ c" the
      // markers are at 2 and 7, so those cells and all between them are painted and the search
      // goes on at 8.
      if (b == std::string::npos) b = line.size() - 1;
      paintAttr(row, left + static_cast<int>(a), row, left + static_cast<int>(b), colourOf(kColHelpEmphasis));
      from = b + 1;
    }
    // Markers become blanks instead of being removed; otherwise later text would shift away from
    // the columns of its references and painted cells.
    std::replace(line.begin(), line.end(), static_cast<char>(page.marker), ' ');
    text.push_back(std::move(line));
  }
  for (int k = 1; k <= static_cast<int>(page.references.size()); ++k)
    paintReference(page, k, colourOf(kColHelpReference));
  // Colours are laid down first and the text is printed with kKeepAttr, which leaves them in
  // place. References are painted after emphasis, so their colour wins where both meet.
  for (int i = 0; i < lines; ++i) printAt(page.top + 1 + i, left, text[i], kKeepAttr);
  paintReference(page, selected, selectedAttribute());
  mouseShow();
  return handle;
}

void showHelp(const std::string& path, int topic) {
  const int savedRow = cursorRow(), savedCol = cursorCol();
  const bool savedVisible = video.cursorVisible;
  std::string image;
  HelpFileHeader header;
  if (readWholeFile(path, image) != kOk || !readHelpHeader(image, header)) {
    showHelpError(path);
    locate(savedRow, savedCol);
    showCursor(savedVisible);
    return;
  }
  HelpView view;
  view.topic = topic;
  view.selected = 1;
  view.topicCount = header.topicCount;
  HelpPage page;
  int handle = 0;
  auto show = [&] {
    // openHelpTopic comes first because it corrects the topic and the selection that the drawing
    // and the cursor use.
    page = openHelpTopic(view, image, header);
    handle = drawHelpPage(page, !view.history.empty(), view.selected, handle);
    placeCursor(page, view.selected);
  };
  show();
  if (handle == 0) attention();  // no window free for help
  bool leftWasDown = false;
  while (handle != 0 && consoleIsOpen()) {
    const int before = view.selected;
    HelpAction action = HelpAction::none;
    const int k = getKeyUpper();
    // The mouse is polled only in rounds without a key.
    if (k != 0) {
      action = applyHelpKey(view, page, k);
    } else {
      int buttons = 0, clicked = 0, col = 0, row = 0;
      pollMouse(buttons, clicked, col, row);
      const bool down = buttons & 1;
      const WindowEdges e = windowEdges(pageWindow(page));
      const int under = helpReferenceAt(page, row, col);
      // These are the cells where drawHelpPage puts the back and more markers.
      if (clicked > 0 && col == e.right && (row == e.top + 1 || row == e.bottom - 1)) {
        action = applyHelpKey(view, page, row == e.top + 1 ? key::kPgUp : key::kPgDn);
      } else if ((down || clicked > 0) && under != 0 && under != view.selected) {
        view.selected = under;
        action = HelpAction::select;
      }
      // Let go over a reference: it is followed, as with Enter.
      if (action != HelpAction::show && (leftWasDown || clicked > 0) && !down && under != 0) {
        view.selected = under;
        action = applyHelpKey(view, page, key::kEnter);
      }
      leftWasDown = down;
    }
    if (action == HelpAction::close) break;
    if (action == HelpAction::show) {
      show();
    } else if (action == HelpAction::select && view.selected != before) {
      paintReference(page, before, colourOf(kColHelpReference));
      paintReference(page, view.selected, selectedAttribute());
      placeCursor(page, view.selected);
    }
  }
  mouseHide();
  closeWindow(handle);
  mouseShow();
  locate(savedRow, savedCol);
  showCursor(savedVisible);
}

}  // namespace vlr
