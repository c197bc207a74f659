/*
 * Carries out the menus that add, edit, mark and delete labels, and keeps the label list, the
 * store and the screen in step. New text passes through doc.currentLabel: it is filled from the
 * template or a stored label, changed by editLabel and then stored. Linked documents have no
 * labels of their own here, so adding and deleting are refused and editing goes to a hook. The
 * menu functions loop, testing before each round whether labels or room remain.
 */
#include "labels/label_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/marking.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/number_dialog.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

// Items of menu 2.
enum : int { kItemMark = 1, kItemToggle, kItemFind, kItemGoTo, kItemEdit, kItemDelete };
// Items of menu 9.
enum : int { kDeleteCurrent = 1, kDeleteMarked };
// Items of menu 10.
enum : int { kAddNew = 1, kAddCopy, kAddImport, kAddDiskette };

constexpr int kSpareBlocks = 150;  // room kept free in the store for one more label


void deleteCurrentLabel() {
  if (!confirmDelete(1)) return;
  deleteLabel(docScreen.currentLabel);
  docScreen.highlighted = 0;  // the rows below it moved up
  showCurrentLabel();
}

void deleteMarkedLabels() {
  if (doc.markedCount == 0) {
    showMessage(msg::kMsgNoLabelsMarked, 0);
    return;
  }
  if (!confirmDelete(doc.markedCount)) return;
  // The number is put back after the loop, so the deletions cannot leave the screen on another
  // one.
  const int current = docScreen.currentLabel;
  // From the last label down, so the numbers still to visit stay valid.
  for (int n = labelCount(); n >= 1; --n)
    if (isLabelMarked(n)) deleteLabel(n);
  docScreen.currentLabel = current;
  docScreen.highlighted = 0;
  showCurrentLabel();
}

// One new label in the editor, from the template or from a copy already in
// currentLabel; stored only when the user changed it.
void typeNewLabel() {
  // The number shown while typing is one past the last label and does not exist yet; previous is
  // needed to return to when nothing is stored.
  const int previous = docScreen.currentLabel;
  showStatus(getText(txt::kAddingStatus));
  docScreen.currentLabel = labelCount() + 1;
  drawLabelStatusLine(docScreen.currentLabel);
  editor.startLine = 0;
  editor.startColumn = 0;
  // Serves a program end in the middle of typing. editLabel has not yet compared the text with the
  // template at that point, so the callback does it itself.
  editor.keepOnEnd = [] {
    if (editor.text.changed && doc.currentLabel != doc.labelTemplate) appendLabel();
  };
  const bool changed = editLabel(EditorMode::label);
  editor.keepOnEnd = nullptr;
  clearStatus();
  // appendLabel runs only for a changed text and sets currentLabel itself; an unchanged text or a
  // failed store goes back to the label shown before.
  if (!changed || !appendLabel()) docScreen.currentLabel = previous;
  drawDocumentScreen();
}

}  // namespace

bool hasRoomForLabel() {
  // With a pool of 1000 blocks, a nextBlock of 849 still passes (999 < 1000) and 850 does not.
  return labelCount() < doc.store.capacity && doc.header.nextBlock + kSpareBlocks < doc.store.poolBlocks;
}

bool checkRoomForLabel() {
  if (hasRoomForLabel()) return true;
  showMessage(msg::kMsgDocumentFull, 0);
  return false;
}

int notForLinked() { return showMessage(msg::kMsgNotForLinked, txt::kButtonsContinueCancel); }

bool confirmDelete(int count) {
  const HelpContextScope help(kHelpDeleteLabels);
  locate(8, 1);
  const std::string body = "|" + getTextWith(txt::kAskDeleteLabels, std::to_string(count)) + "|";
  const int answer =
      messageBox(getText(txt::kMessageTitle), body, getText(txt::kButtonsKeepDelete), true, colourOf(kColWarning));
  // Button 2 is the one that deletes; any other answer keeps the labels.
  return answer == 2;
}

// Takes its text from doc.currentLabel. The label count rises only after storeLabel has succeeded,
// so a failure leaves the list at its old length. The new label starts out marked and becomes the
// current one.
bool appendLabel(bool show) {
  const int n = labelCount() + 1;
  if (n > doc.store.capacity) {
    showMessage(msg::kMsgDocumentFull, 0);
    return false;
  }
  LabelIndexEntry& e = doc.store.index[static_cast<size_t>(n)];
  // Clears what an earlier label may have left in this entry before storeLabel works on it.
  e.startBlock = 0;
  e.blockCount = 0;
  if (!storeLabel(n)) return false;
  doc.header.labelCount = static_cast<int16_t>(n);
  labelSlot(n) = n;
  setLabelMarked(n, true);
  docScreen.currentLabel = n;
  docScreen.highlighted = 0;
  doc.modified = true;
  if (show) showCurrentLabel();
  return true;
}

void editCurrentLabel() {
  if (isLinked()) {
    runFeature(labelHooks.editFieldLayout);
    return;
  }
  const int n = docScreen.currentLabel;
  if (n < 1 || n > labelCount()) {
    flashStatusLine();
    return;
  }
  fetchLabel(n);
  // Done before the copy is taken, because editLabel fits the lines in the same way; otherwise a
  // mere difference in shape would look like a change.
  fitLines(doc.currentLabel, lineCount(), lineWidth());
  const std::vector<std::string> before = doc.currentLabel;
  // The editor calls a label that equals the template unchanged; for a label
  // that had text of its own, clearing it back to the template is a change.
  editor.keepOnEnd = [n, before] {
    if (doc.currentLabel != before && storeLabel(labelSlot(n))) doc.modified = true;
  };
  const bool changed = editLabel(EditorMode::label) || doc.currentLabel != before;
  editor.keepOnEnd = nullptr;
  // The text is stored under the label's slot, which need not equal its number n. A failed store
  // leaves the modified flag as it was.
  if (changed && storeLabel(labelSlot(n))) doc.modified = true;
  drawDocumentScreen();
}

void deleteLabelsMenu() {
  if (isLinked()) {
    notForLinked();
    return;
  }
  int selection = 1;
  // Ends by itself once the last label is deleted. selection lives outside the loop, so the menu
  // reopens on the item used last.
  while (labelCount() > 0) {
    runMenu(txt::kMenuDelete, selection);
    if (selection == kDeleteCurrent)
      deleteCurrentLabel();
    else if (selection == kDeleteMarked)
      deleteMarkedLabels();
    else
      return;
  }
}

void labelsMenu() {
  int selection = 1;
  while (labelCount() > 0) {
    runMenu(txt::kMenuLabels, selection);
    switch (selection) {
      case kItemMark: markLabelsMenu(); break;
      case kItemToggle: toggleCurrentMark(); break;
      case kItemFind: runFeature(labelHooks.findLabels); break;
      case kItemGoTo: goToLabel(); break;
      case kItemEdit: editCurrentLabel(); break;
      case kItemDelete: deleteLabelsMenu(); break;
      default: return;
    }
  }
}

void addLabels() {
  if (isLinked()) {
    notForLinked();
    return;
  }
  int selection = 1;
  // Room is tested again before each round, since every addition uses some; when it runs out, the
  // user sees the message and the menu closes.
  while (checkRoomForLabel()) {
    runMenu(txt::kMenuAddLabels, selection);
    switch (selection) {
      case kAddNew:
        resetLabelToTemplate();
        typeNewLabel();
        break;
      case kAddCopy: {
        if (labelCount() == 0) {
          showMessage(msg::kMsgNoLabelsToCopy, 0);
          break;
        }
        // The dialog needs an existing number to start from: a currentLabel of 0 becomes 1. The
        // check above guarantees at least one label, so the range is valid.
        int n = std::clamp(docScreen.currentLabel, 1, static_cast<int>(labelCount()));
        if (!numberDialog(txt::kCopyTitle, txt::kCopyPrompt, 5, 1, labelCount(), n)) break;
        // Puts the chosen label's text into doc.currentLabel, where typeNewLabel expects it; the
        // stored original is not edited.
        fetchLabel(n);
        typeNewLabel();
        break;
      }
      case kAddImport: runFeature(labelHooks.importLabels); break;
      case kAddDiskette: runFeature(labelHooks.disketteLabels); break;
      default: return;
    }
  }
}

}  // namespace vlr
