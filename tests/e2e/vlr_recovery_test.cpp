// Recovery copies in the real program: a changed document told to end from
// outside (SIGTERM) is written to its copy, and opening the document again
// offers that copy: to open it (under the document's name, to be saved
// there), to open the document as it was saved, or to delete the copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/program_home.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/text.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

class VlrRecovery : public test::ProgramHome {
 protected:
  // A copy of DEMO.LAB whose first label begins "Recovered".
  void makeCopy(const std::string& name) {
    screenHooks.showMessage = [](int, int) { return 2; };
    ASSERT_TRUE(loadLabelFile(home + "/DEMO.LAB", true));
    fetchLabel(1);
    doc.currentLabel[0] = padField("Recovered Ellery", doc.currentLabel[0].size());
    ASSERT_TRUE(storeLabel(labelSlot(1)));
    ASSERT_EQ(writeLabelFile(home + "/" + name, false), 0);
    resetDocument();
  }
  std::string firstLine(const std::string& name) {
    if (!loadLabelFile(home + "/" + name, true)) return "(not loaded)";
    fetchLabel(1);
    return rightTrim(doc.currentLabel[0]);
  }
  bool exists(const std::string& name) const { return fs::exists(home + "/" + name); }
};

TEST_F(VlrRecovery, TheCopyIsOfferedOpenedUnderTheDocumentsNameAndGoneOnceSaved) {
  makeCopy("DEMO.RECOVERED-1.LAB");
  makeCopy("DEMO.RECOVERED-3.LAB");
  const std::string saved = fileBytes("DEMO.LAB");
  // Leaving without saving keeps the copy: the question is the one for a
  // changed document, and Discard leaves everything as it was.
  auto r = run("<Screen>R<Screen><Esc><Screen>D<Esc>Y", {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_TRUE(shows(r.dumps[0], "This document has a recovered copy"));
  EXPECT_TRUE(shows(r.dumps[0], "DEMO.RECOVERED-3.LAB"));  // the newest
  EXPECT_TRUE(shows(r.dumps[1], "DEMO.LAB"));
  EXPECT_TRUE(shows(r.dumps[1], "Recovered Ellery"));
  EXPECT_TRUE(shows(r.dumps[2], "Save"));
  EXPECT_EQ(fileBytes("DEMO.LAB"), saved);
  EXPECT_TRUE(exists("DEMO.RECOVERED-3.LAB"));

  // Saved (over the document, which is asked first): the copy has done its work.
  r = run("R<F4><F1><Enter>Y<Esc>Y<Esc>Y", {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(firstLine("DEMO.LAB"), "Recovered Ellery");
  EXPECT_FALSE(exists("DEMO.RECOVERED-3.LAB"));
  EXPECT_TRUE(exists("DEMO.RECOVERED-1.LAB"));  // an older copy is never removed unseen
}

TEST_F(VlrRecovery, OriginalKeepsTheCopyAndDeleteRemovesIt) {
  makeCopy("DEMO.RECOVERED-1.LAB");
  // Through the Open picker, too.
  auto r = run("x<F2>DEMO.LAB<Enter><Screen>O<Screen><Esc>Y<Esc>Y");
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(shows(r.dumps[0], "DEMO.RECOVERED-1.LAB"));
  EXPECT_TRUE(shows(r.dumps[1], "Margaret Ellery"));
  EXPECT_TRUE(exists("DEMO.RECOVERED-1.LAB"));

  r = run("D<Screen><Esc>Y<Esc>Y", {"DEMO"});
  EXPECT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_TRUE(shows(r.dumps[0], "Margaret Ellery"));
  EXPECT_FALSE(exists("DEMO.RECOVERED-1.LAB"));
  r = run("<Screen><Esc>Y<Esc>Y", {"DEMO"});
  ASSERT_GE(r.dumps.size(), 1u);
  EXPECT_FALSE(shows(r.dumps[0], "recovered copy"));
}

// The printer command ends the program with SIGTERM while vlr waits for it
// to finish the print job: a key check, where the changed document is
// written to its copy before the program ends by that signal.
TEST_F(VlrRecovery, SigtermWritesAChangedDocumentToANewCopy) {
  const std::string saved = fileBytes("DEMO.LAB");
  const std::string changeThenPrint = "<A-E>X<Esc><F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F1><Enter>";
  test::RunOptions o;
  o.home = home;
  o.args = {"DEMO"};
  o.env["VLR_LPT1"] = "|cat > /dev/null; kill -TERM $PPID; exec sleep 1";
  // The second time the first copy is offered: the document as saved is opened.
  for (const char* copy : {"DEMO.RECOVERED-1.LAB", "DEMO.RECOVERED-2.LAB"}) {
    auto r = test::runProgram("vlr", (exists("DEMO.RECOVERED-1.LAB") ? "O" : "") + changeThenPrint + "<Screen>", o);
    EXPECT_EQ(r.status, 128 + 15) << r.errorText;
    EXPECT_NE(r.errorText.find("were written to " + home + "/" + copy), std::string::npos) << r.errorText;
    EXPECT_EQ(firstLine(copy), "XMargaret Ellery");
    EXPECT_EQ(fileBytes("DEMO.LAB"), saved);
  }
  EXPECT_EQ(firstLine("DEMO.RECOVERED-1.LAB"), "XMargaret Ellery");  // not replaced by the second

  // Nothing changed: nothing written.
  auto r = test::runProgram("vlr", "O<F2><F1><F1><F1><Esc><Esc><Esc><F2><F3><F1><Enter><Screen>", o);
  EXPECT_EQ(r.status, 128 + 15) << r.errorText;
  EXPECT_FALSE(exists("DEMO.RECOVERED-3.LAB"));
}

}  // namespace
}  // namespace vlr
