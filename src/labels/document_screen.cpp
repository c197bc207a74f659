// A first document screen: the current label in the label box. The browsing
// commands come with the document-screen work.
#include "labels/document_screen.h"

#include <algorithm>

#include "labels/label_document.h"
#include "labels/label_editor.h"

namespace vlr {

DocumentScreenState docScreen;

void resetDocumentScreen() { docScreen = DocumentScreenState{}; }

void showCurrentLabel() {
  if (labelCount() == 0) {
    docScreen.currentLabel = 0;
    resetLabelToTemplate();
  } else {
    docScreen.currentLabel = std::clamp(docScreen.currentLabel, 1, static_cast<int>(labelCount()));
    fetchLabel(docScreen.currentLabel);
  }
  drawLabelBox();
  showLabelInBox(docScreen.boxTopLine);
  drawLabelStatusLine(docScreen.currentLabel);
}

void drawDocumentScreen() { showCurrentLabel(); }

void documentKey(int key) { (void)key; }

void jumpToLabel(int n) {
  docScreen.currentLabel = n;
  showCurrentLabel();
}

}  // namespace vlr
