// Label stock formats through the real menus of vlr: the format menu of the
// main menu (new, edit, delete), a document started from a new format, the
// save menu's label format, and the layout of an open document from its
// tools menu, with the files written compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/program_home.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

class VlrFormats : public test::ProgramHome {
 protected:
  static bool showsAnywhere(const test::RunResult& r, const std::string& text) {
    for (const auto& d : r.dumps)
      if (shows(d, text)) return true;
    return false;
  }
  // Loads a saved document in this process (errors answered, not shown).
  void loadDocument(const std::string& name) {
    screenHooks.showMessage = [](int, int) { return 2; };
    ASSERT_TRUE(loadLabelFile(home + "/" + name, true)) << name;
  }
};

// The .LBF file of the new format below, built by hand.
std::string returnLabelsFormat() {
  std::string b = padField("Return labels", 40);
  b += '\x1A';
  for (int v : {4, 24, 3, 1, 0, -1, 0, 1, 1, 0}) appendI16(b, static_cast<int16_t>(v));
  b += padField("From:", 24);
  b += std::string(3 * 24, ' ');
  return b;
}

TEST_F(VlrFormats, NewFormatFromTheMainMenuThenADocumentStartedFromIt) {
  const std::string script =
      // Title screen; Formats, New; the layout: description, 24 characters,
      // 4 lines, 1 of them not printed.
      "x<F5><F1>Return labels<Tab>24<Tab>4<Tab>1<Enter><Screen>"
      // The template; leave the layout menu, save as NEW; leave the formats.
      "<F2>From:<Esc><Esc><Screen>YNEW<Enter><Esc>"
      // New, Labels, the format NEW from the list; type a label.
      "<F1><F1>N<Screen><Enter><F3><F1>Me<Esc><Esc><Screen>"
      // Save it as RET, close the document, leave the program.
      "<F4><F2>RET<Enter><Esc>Y<Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 5u);
  EXPECT_TRUE(shows(r.dumps[0], "Layout")) << "the layout menu follows the dialog";
  EXPECT_TRUE(shows(r.dumps[1], "save the changes to this label format"));
  EXPECT_TRUE(shows(r.dumps[2], "NEW.LBF      Return labels"));
  EXPECT_TRUE(shows(r.dumps[2], "24 x 4"));
  EXPECT_TRUE(shows(r.dumps[3], "From:Me"));
  EXPECT_TRUE(shows(r.dumps[3], "Label# 1 / 1"));

  EXPECT_EQ(fileBytes("NEW.LBF"), returnLabelsFormat());
  // The document holds the format's layout, marks and template as they are.
  const std::string document = fileBytes("RET.LAB");
  ASSERT_GT(document.size(), kHeaderSize + returnLabelsFormat().size());
  EXPECT_EQ(document.substr(kHeaderSize, returnLabelsFormat().size()), returnLabelsFormat());
  loadDocument("RET.LAB");
  fetchLabel(1);
  EXPECT_EQ(rightTrim(doc.currentLabel[0]), "From:Me");
}

TEST_F(VlrFormats, EditedFormatIsSavedWithF9AndListedWithItsNewDescription) {
  const std::string original = fileBytes("A25X1.LBF");
  ASSERT_FALSE(original.empty());
  const std::string script =
      // Formats, Edit, the first format of the list.
      "x<F5><F2><Enter><Screen>"
      // A new description; F9 saves under the format's own name, after the
      // question whether to replace it.
      "<F1>Return address<Enter><F9><Enter><Screen>Y<Screen>"
      // Leave the layout menu; no need to save again; Edit shows the list.
      "<Esc>N<F2><Screen><Esc><Esc><Esc>Y";
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 5u);
  EXPECT_NE(r.dumps[0].lines[1].find("A25X1.LBF"), std::string::npos) << "the title names the format";
  EXPECT_TRUE(shows(r.dumps[1], "already exists")) << "replacing its own file is asked first";
  EXPECT_TRUE(shows(r.dumps[3], "A25X1.LBF    Return address"));

  std::string expected = original;
  expected.replace(0, 40, padField("Return address", 40));
  EXPECT_EQ(fileBytes("A25X1.LBF"), expected);
}

TEST_F(VlrFormats, DeleteFormatAsksAndDeletes) {
  ASSERT_TRUE(fs::exists(home + "/BADGE.LBF"));
  auto r = run("x<F5><F3>B<Enter><Screen>Y<Esc><Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_FALSE(r.dumps.empty());
  EXPECT_TRUE(shows(r.dumps[0], "delete this label format"));
  EXPECT_TRUE(shows(r.dumps[0], "BADGE.LBF"));
  EXPECT_FALSE(fs::exists(home + "/BADGE.LBF"));
  EXPECT_TRUE(fs::exists(home + "/A25X1.LBF"));
}

TEST_F(VlrFormats, SaveMenuWritesTheDocumentsLabelFormat) {
  // New, Labels, the first format; Save, Format, COPY; close and leave.
  auto r = run("x<F1><F1><Enter><F4><F3>COPY<Enter><Esc>Y<Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(fileBytes("COPY.LBF"), fileBytes("A25X1.LBF"));
}

TEST_F(VlrFormats, ToolsLayoutRefitsTheLabelsAndF9SavesDocumentAndFormat) {
  loadDocument("DEMO.LAB");
  const int labels = labelCount();
  std::vector<std::vector<std::string>> before;
  for (int n = 1; n <= labels; ++n) {
    fetchLabel(n);
    before.push_back(doc.currentLabel);
  }
  ASSERT_GT(labels, 2);

  const std::string script =
      // Tools, Layout; yes to the refitting question; 20 characters a line.
      "<F5><F3><Screen>Y<F1><Tab>20<Enter>"
      // F9: the document is saved (as CUT, it came from DEMO) and its format too.
      "<F9>CUT<Enter><Enter><Screen>"
      // Leave the layout menu: the labels are refitted; save again, leave.
      "<Esc><Screen><F9><Enter>Y<Esc>Y<Esc>Y";
  auto r = run(script, {"DEMO.LAB"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_TRUE(shows(r.dumps[0], "fitted to the new layout"));
  EXPECT_TRUE(shows(r.dumps[2], "Label# 1 / " + std::to_string(labels)));

  // The format saved from the layout menu is the layout at that moment.
  resetDocument();
  ASSERT_EQ(loadLayoutImage(fileBytes("CUT.LBF")), 0);
  EXPECT_EQ(doc.layout.lineWidth, 20);

  // The document's labels are cut to 20 characters, nothing else changed.
  loadDocument("CUT.LAB");
  EXPECT_EQ(doc.layout.lineWidth, 20);
  ASSERT_EQ(labelCount(), labels);
  for (int n = 1; n <= labels; ++n) {
    fetchLabel(n);
    for (int i = 1; i <= lineCount(); ++i) {
      const std::string& was = before[static_cast<size_t>(n - 1)][static_cast<size_t>(i - 1)];
      EXPECT_EQ(doc.currentLabel[static_cast<size_t>(i - 1)], was.substr(0, 20)) << "label " << n << " line " << i;
    }
  }
}

}  // namespace
}  // namespace vlr
