// The layout menu (menu 13) of a library format or of the open document:
// the layout dialog, the template editor, the test prints, the test pattern
// and the printer setup; and the refitting of a document's stored labels
// after its layout changed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "labels/label_document.h"

namespace vlr {

// The layout menu on the document's layout, marks and template, until Esc
// or Return. currentLabel is the template while it runs and afterwards.
void layoutMenu();
// Redraws the main screen with the design (currentLabel) in the label box.
void showLayoutDesign();

// The tools menu's layout entry for the open document: a plain document
// that holds labels goes through refitLabels; otherwise the layout menu
// runs. A layout that changed marks the document as changed.
void documentLayout();

// For a plain document that holds labels: asks first (texts 304 and 305),
// runs the layout menu, and when formatModified was set rewrites every
// label for the new template and size (status text 306). The document is
// then changed. When the labels cannot all be held in the new layout, the
// old layout, marks and template come back and nothing is lost (the document
// still counts as changed, since F9 in the layout menu may have saved it).
void refitLabels();

// A template line counts as changed when its right-trimmed text differs.
bool templateLineChanged(std::string_view oldLine, std::string_view newLine);
// The line of a label refitted to a changed template line: the new template
// line, with the old label's characters in the cells the new template leaves
// blank; a character that was the old template's own there becomes a blank.
std::string refitLine(std::string_view oldLabel, std::string_view oldTemplate, std::string_view newTemplate,
                      int lineWidth);
// A whole label: unchanged template lines keep the label's line (cut or
// padded to lineWidth), changed ones are refitted, lines the old label did
// not have are the new template's.
std::vector<std::string> refitLabel(const std::vector<std::string>& oldLabel,
                                    const std::vector<std::string>& oldTemplate,
                                    const std::vector<std::string>& newTemplate, int lineCount, int lineWidth);

// The test pattern: the lines with every blank shown as "+".
std::vector<std::string> testPattern(const std::vector<std::string>& lines);
// The design of the lines with every typeface mark whose command the loaded
// printer has written as "[" + the command's name + "]" in front of its
// column (from the last mark to the first, so earlier columns stay valid).
std::vector<std::string> designWithMarks(const std::vector<std::string>& lines,
                                         const std::vector<TypefaceMark>& marks, int lineCount);
// Prints designWithMarks of the test pattern of currentLabel, lines
// 1..printLines, to the printer whatever the run's target is.
void printDesignWithMarks();

// The template as the template editor shows it: each fixed blank (byte 255)
// as "~", and back.
void fixedBlanksToTildes(std::vector<std::string>& lines);
void tildesToFixedBlanks(std::vector<std::string>& lines);

}  // namespace vlr
