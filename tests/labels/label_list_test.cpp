// The label list commands: deleting, adding and copying labels through their
// menus, run on a headless console with the shipped text overlay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/label_list.h"
#include "platform/dos_file.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Runs the commands on fresh global state with scripted keys. Messages are not shown: the hook
// records their codes and button sets and returns `answer` as the user's choice.
class LabelList : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the texts cannot be loaded, the rest of the setup and the test itself are skipped.
    ASSERT_TRUE(test::loadShippedOverlay());
    resetConfiguration();
    resetDocument();
    resetDocumentScreen();
    resetEditorState();
    resetWindows();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
    screenHooks = ScreenHooks{};
    screenHooks.showMessage = [this](int code, int buttons) {
      messages.push_back(code);
      messageButtons.push_back(buttons);
      return answer;
    };
  }
  void TearDown() override {
    test::stopHeadless();
    // The hook holds a pointer to this fixture object, so it must go before the object is
    // destroyed.
    screenHooks.showMessage = nullptr;
    resetDocument();
    resetDocumentScreen();
    resetTextOverlay();
  }
  // A plain document whose label n holds "Label n" on line 1.
  void makeDocument(int count, std::set<int> marked = {}) {
    // The order matters: the layout is set before planCapacity, and the labels are stored before
    // any of them is marked.
    resetDocument();
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = 20;
    planCapacity();
    fitLines(doc.labelTemplate, 3, 20);
    for (int n = 1; n <= count; ++n) {
      // One line is given; fitLines brings the label to the layout's 3 lines of 20 before it is
      // stored.
      doc.currentLabel = {"Label " + std::to_string(n)};
      fitLines(doc.currentLabel, 3, 20);
      ASSERT_TRUE(storeLabel(n));
      doc.header.labelCount = static_cast<int16_t>(n);
      labelSlot(n) = n;
    }
    for (int n : marked) setLabelMarked(n, true);
    // Cleared last, so that a set flag after a command comes from that command.
    doc.modified = false;
  }
  // `script` holds the keys the command will read. The current label is set before drawing so that
  // the screen agrees with it.
  void start(const std::string& script, int current) {
    ASSERT_EQ(test::startHeadless(script), "");
    docScreen.currentLabel = current;
    drawDocumentScreen();
  }
  // Reads the labels in list order. It leaves the last one fetched in doc.currentLabel, so a
  // caller that still needs that text must keep a copy.
  std::vector<std::string> firstLines() {
    std::vector<std::string> lines;
    for (int n = 1; n <= labelCount(); ++n) {
      fetchLabel(n);
      std::string s = doc.currentLabel[0];
      // Cuts the padding: in "Label 1" followed by blanks the last character is at 6, so all from
      // 7 goes. For a blank line the search gives npos, and npos + 1 is 0, which empties the
      // string.
      s.erase(s.find_last_not_of(' ') + 1);
      lines.push_back(s);
    }
    return lines;
  }
  std::vector<int> messages;
  std::vector<int> messageButtons;
  // The button value that the next messages return; a test sets it before running the command.
  int answer = 1;
};

// ---- deleting ----

struct DeleteCase {
  const char* name;
  int labels;
  std::set<int> marked;
  int current;
  std::string keys;  // in menu 9
  std::vector<std::string> want;
  // A position in the list after the deletion, or 0 when no label remains.
  int wantCurrent;
  int wantMarked;
  std::vector<int> wantMessages;
};

// F2 deletes the marked labels and F1 the current one; D confirms and K keeps. The current
// position stays where it is if it still exists: after deleting 2 and 5 of 6, position 3 shows
// "Label 4". Deleting label 3 of 3 moves it to 2. A deleted label takes its mark with it. The last
// case has no closing Esc, because the menu must end without one.
const DeleteCase kDeleteCases[] = {
    {"marked 2 and 5 of 6", 6, {2, 5}, 3, "<F2>D<Esc>",
     {"Label 1", "Label 3", "Label 4", "Label 6"}, 3, 0, {}},
    {"marked kept on Keep", 6, {2, 5}, 3, "<F2>K<Esc>",
     {"Label 1", "Label 2", "Label 3", "Label 4", "Label 5", "Label 6"}, 3, 2, {}},
    {"marked with none marked", 3, {}, 2, "<F2><Esc>", {"Label 1", "Label 2", "Label 3"}, 2, 0,
     {msg::kMsgNoLabelsMarked}},
    {"the current label", 4, {3}, 3, "<F1>D<Esc>", {"Label 1", "Label 2", "Label 4"}, 3, 0, {}},
    {"the last label moves the current one back", 3, {}, 3, "<F1>D<Esc>", {"Label 1", "Label 2"}, 2, 0, {}},
    {"every label: the menu ends by itself", 2, {1, 2}, 1, "<F2>D", {}, 0, 0, {}},
};

class Deleting : public LabelList, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(Deleting, ThroughMenu9) {
  const DeleteCase& c = GetParam();
  makeDocument(c.labels, c.marked);
  start(c.keys, c.current);
  deleteLabelsMenu();
  EXPECT_EQ(firstLines(), c.want);
  EXPECT_EQ(docScreen.currentLabel, c.wantCurrent);
  EXPECT_EQ(doc.markedCount, c.wantMarked);
  EXPECT_EQ(messages, c.wantMessages);
  // The document counts as changed exactly when labels have gone; Keep and the "none marked"
  // message leave the flag clear.
  EXPECT_EQ(doc.modified, c.want.size() != static_cast<size_t>(c.labels));
}

// Test names may hold letters, digits and underscores, so other characters are replaced: "marked 2
// and 5 of 6" becomes "marked_2_and_5_of_6". The case names must remain distinct after that.
INSTANTIATE_TEST_SUITE_P(Table, Deleting, ::testing::ValuesIn(kDeleteCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST_F(LabelList, DeleteConfirmationShowsTheCount) {
  makeDocument(6, {1, 2, 4});
  const std::string dump = ::testing::TempDir() + "label_list_dump.txt";
  ::unlink(dump.c_str());
  // The <Screen> key saves the screen while the confirmation is up, then K keeps the labels. The
  // console is started directly here because start() takes no dump path. An older dump was removed
  // first, since exactly one is expected below.
  ASSERT_EQ(test::startHeadless("<F2><Screen>K<Esc>", dump), "");
  docScreen.currentLabel = 1;
  drawDocumentScreen();
  deleteLabelsMenu();
  test::stopHeadless();
  auto dumps = test::parseDumps(test::readFileText(dump), false);
  ::unlink(dump.c_str());
  ASSERT_EQ(dumps.size(), 1u);
  bool found = false;
  for (const auto& line : dumps[0].lines) found = found || line.find("Labels to delete: 3") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_EQ(labelCount(), 6);
}

TEST_F(LabelList, ListViewRowsFollowADeletion) {
  makeDocument(4);
  doc.header.listView = -1;
  start("<F1>D<Esc>", 2);
  deleteLabelsMenu();
  EXPECT_NE(test::rowText(kListFirstRow + 1).find("    2 Label 3"), std::string::npos);
  EXPECT_NE(test::rowText(kListFirstRow + 2).find("    3 Label 4"), std::string::npos);
  // The fourth row held "Label 4" before the deletion and must be blank now that three labels are
  // left.
  EXPECT_EQ(test::rowText(kListFirstRow + 3).find_first_not_of(' '), std::string::npos);
}

// ---- adding ----

struct AddCase {
  const char* name;
  int labels;
  int current;
  std::string keys;  // in menu 10
  std::vector<std::string> want;
  int wantCurrent;
  std::vector<int> wantMessages;
};

// F1 opens the editor on an empty label and F2 asks for the number to copy. One Esc ends the edit,
// the next leaves the menu. Typing replaces characters, so X on a copy of "Label 2" gives "Xabel
// 2", added at the end as number 4. A label is stored only if it was changed in the editor.
const AddCase kAddCases[] = {
    {"copy with no labels: message 63 only", 0, 0, "<F2><Esc>", {}, 0, {msg::kMsgNoLabelsToCopy}},
    {"a new label left unchanged is not stored", 2, 1, "<F1><Esc><Esc>", {"Label 1", "Label 2"}, 1, {}},
    {"a new label typed is added", 2, 1, "<F1>Ann<Esc><Esc>", {"Label 1", "Label 2", "Ann"}, 3, {}},
    {"two labels in one visit", 0, 0, "<F1>A<Esc><F1>B<Esc><Esc>", {"A", "B"}, 2, {}},
    {"a copy changed is added", 3, 1, "<F2>2<Enter>X<Esc><Esc>", {"Label 1", "Label 2", "Label 3", "Xabel 2"}, 4, {}},
    {"a copy left unchanged is not stored", 3, 1, "<F2>2<Enter><Esc><Esc>", {"Label 1", "Label 2", "Label 3"}, 1,
     {}},
    {"copy cancelled goes back to the menu", 3, 2, "<F2><Esc><Esc>", {"Label 1", "Label 2", "Label 3"}, 2, {}},
};

class Adding : public LabelList, public ::testing::WithParamInterface<AddCase> {};

TEST_P(Adding, ThroughMenu10) {
  const AddCase& c = GetParam();
  makeDocument(c.labels);
  // Remembered to show that an abandoned label takes no blocks from the pool.
  const int16_t nextBlock = doc.header.nextBlock;
  start(c.keys, c.current);
  addLabels();
  EXPECT_EQ(firstLines(), c.want);
  EXPECT_EQ(docScreen.currentLabel, c.wantCurrent);
  EXPECT_EQ(messages, c.wantMessages);
  // The difference in count drives the checks below: makeDocument marks nothing here, so the
  // marked count must equal the number of labels added.
  const int added = static_cast<int>(c.want.size()) - c.labels;
  EXPECT_EQ(doc.markedCount, added);  // new labels are marked for printing
  for (int n = c.labels + 1; n <= labelCount(); ++n) EXPECT_TRUE(isLabelMarked(n)) << n;
  EXPECT_EQ(doc.modified, added > 0);
  if (added == 0) {
    EXPECT_EQ(doc.header.nextBlock, nextBlock);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Adding, ::testing::ValuesIn(kAddCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// The program told to end while a label is being typed: keepEditInProgress
// (what the recovered copy does first) puts the text typed so far into the
// document as the end of the edit would. Help (Shift-F1) stands in for the
// moment of the signal.
TEST_F(LabelList, TheLabelBeingTypedIsKeptWhenTheProgramMustEnd) {
  struct Case {
    const char* name;
    bool add;
    std::string keys;
    std::vector<std::string> want;
    bool modified;
  } cases[] = {
      {"a new label", true, "<F1>Ann<S-F1><Esc><Esc>", {"Label 1", "Label 2", "Ann"}, true},
      {"a new label not typed in", true, "<F1><S-F1><Esc><Esc>", {"Label 1", "Label 2"}, false},
      {"a label edited", false, "X<S-F1><Esc>", {"Xabel 1", "Label 2"}, true},  // overwrite mode
      {"a label not changed", false, "<S-F1><Esc>", {"Label 1", "Label 2"}, false},
  };
  for (const Case& c : cases) {
    makeDocument(2);
    std::vector<std::string> kept;
    bool modified = false;
    // Called while the editor is still waiting for keys. It notes what the document holds at that
    // moment, before the remaining Esc keys end the edit in the normal way.
    screenHooks.openHelp = [&](int) {
      keepEditInProgress();
      modified = doc.modified;
      // firstLines fetches labels into doc.currentLabel, the text being edited. Without this copy
      // the editor would go on with the last label fetched.
      const std::vector<std::string> editing = doc.currentLabel;
      kept = firstLines();
      doc.currentLabel = editing;
    };
    start(c.keys, 1);
    if (c.add)
      addLabels();
    else
      editCurrentLabel();
    EXPECT_EQ(kept, c.want) << c.name;
    EXPECT_EQ(modified, c.modified) << c.name;
    EXPECT_FALSE(editor.keepOnEnd) << c.name;  // only while the editor runs
    // Ends the console so that the next case can start with its own keys.
    test::stopHeadless();
  }
}

TEST_F(LabelList, AddingWithoutRoomGivesMessage64) {
  struct Case {
    // The lambdas capture nothing, so they convert to plain function pointers; they change the
    // shared document directly.
    const char* name;
    void (*fill)();
  } cases[] = {
      {"as many labels as the capacity", [] { doc.header.labelCount = static_cast<int16_t>(doc.store.capacity); }},
      {"fewer than 150 blocks left",
       [] { doc.header.nextBlock = static_cast<int16_t>(doc.store.poolBlocks - 150); }},
  };
  for (const Case& c : cases) {
    makeDocument(1);
    c.fill();
    messages.clear();
    start("", 1);  // no key is read: the menu never shows
    addLabels();
    EXPECT_EQ(messages, std::vector<int>{msg::kMsgDocumentFull}) << c.name;
  }
  makeDocument(1);
  // This is the exact edge: a next block of poolBlocks - 150 is refused above, one lower is
  // accepted.
  doc.header.nextBlock = static_cast<int16_t>(doc.store.poolBlocks - 151);
  EXPECT_TRUE(hasRoomForLabel());
}

TEST_F(LabelList, AppendLabelFailsWhenTheStoreIsFull) {
  makeDocument(2);
  doc.header.nextBlock = static_cast<int16_t>(doc.store.poolBlocks + 1);  // not one block left
  doc.currentLabel = {"New"};
  EXPECT_FALSE(appendLabel());
  // A failed append must change neither the count nor the marks, although a successful one marks
  // the new label.
  EXPECT_EQ(labelCount(), 2);
  EXPECT_EQ(doc.markedCount, 0);
  EXPECT_EQ(messages, std::vector<int>{msg::kMsgOutOfSpace});
}

// ---- linked documents ----

TEST_F(LabelList, LinkedDocumentsRefuseAddingAndDeleting) {
  // The commands must refuse whichever answer the message gets; notForLinked passes that answer
  // back unchanged.
  struct Case {
    int answer;
  } cases[] = {{1}, {2}, {-1}};
  for (void (*command)() : {addLabels, deleteLabelsMenu}) {
    for (const Case& c : cases) {
      makeDocument(0);
      // The document is made linked after makeDocument, and the 5 labels are merely counted, as no
      // text is stored for them.
      doc.header.linkKind = 1;
      doc.header.labelCount = 5;
      answer = c.answer;
      messages.clear();
      messageButtons.clear();
      start("", 1);
      command();
      EXPECT_EQ(messages, std::vector<int>{msg::kMsgNotForLinked});
      EXPECT_EQ(messageButtons, std::vector<int>{txt::kButtonsContinueCancel});
      // Checked after the message lists, because this call shows the message once more.
      EXPECT_EQ(notForLinked(), c.answer);
      EXPECT_EQ(labelCount(), 5);
    }
  }
}

// ---- the labels menu and the print engine's hooks ----

TEST_F(LabelList, LabelsMenuTogglesGoesToAndFindRunsItsHook) {
  makeDocument(5);
  // Toggle label 1, go to 4, toggle it, Find, leave.
  int finds = 0;
  labelHooks.findLabels = [&finds] { ++finds; };
  start("<F2><F4>4<Enter><F2><F3><Esc>", 1);
  labelsMenu();
  // The hook refers to the local `finds`, and TearDown does not clear labelHooks, so it is removed
  // here.
  labelHooks = LabelHooks{};
  EXPECT_TRUE(isLabelMarked(1));
  EXPECT_TRUE(isLabelMarked(4));
  EXPECT_EQ(doc.markedCount, 2);
  EXPECT_EQ(docScreen.currentLabel, 4);
  EXPECT_EQ(finds, 1);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vlr
