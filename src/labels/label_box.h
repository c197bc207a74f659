// The label box in the main work area and the document status line.
#pragma once
#include <string>
#include <vector>

namespace vlr {

// The work area holds the box: rows 2..18, columns 1..79 (column 80 is the
// work area's scroll bar). The box is centred there; the document status
// line is row 19.
constexpr int kWorkTop = 2, kWorkBottom = 18, kWorkLeft = 1, kWorkRight = 79;
constexpr int kLabelStatusRow = 19;
constexpr int kBoxMaxLines = 15;
// The sign of a label marked for printing (√), on the status line and in
// the list view.
constexpr char kMarkedSign = static_cast<char>(0xFB);

struct LabelBox {
  int top = 0, left = 0, bottom = 0, right = 0;  // frame edges
  int shownLines = 0;
  bool scrollBar = false;     // lineCount > 15: in the right border
  bool showPosition = false;  // lineWidth > 15: "Line:   Pos:  " in the bottom border
};
LabelBox labelBoxGeometry(int lineCount, int lineWidth);
// The attribute of the box and its lines (the editor and list colour).
int labelBoxAttr();

// Draws the frame and blank interior of the box for the open document.
void drawLabelBox();
// Shows the document's currentLabel in the box from label line topLine.
void showLabelInBox(int topLine);
// Both with explicit lines and layout (used by the editor and the views).
void drawLabelBoxFor(const LabelBox& box, int attr);
void showLinesInBox(const LabelBox& box, const std::vector<std::string>& lines, int topLine, int attr);
// The position fields in the bottom border and the scroll-bar thumb.
void showBoxPosition(const LabelBox& box, int line, int column, int lineCount, int attr);
// The document status line on row 19: " √" when currentLabel is marked, the
// marked count, " Label# n / count" and the free bytes of the label store.
void drawLabelStatusLine(int currentLabel);
std::string labelStatusText(int currentLabel);

}  // namespace vlr
