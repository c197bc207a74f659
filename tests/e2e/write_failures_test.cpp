// Every kind of file the programs write, written where the write fails: the
// error is shown as the product says, nothing is left behind, and the
// program goes on (it lives to the end of its script, status 3). Nothing can
// be created in /proc, even by root, and /dev/full takes no byte; a label
// file over its old self fails under a file-size limit (vlr_program_test).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../support/program_home.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

struct WriteCase {
  const char* what;
  const char* program;
  std::vector<std::string> args;
  std::string script;     // ends with a dump of where the program is after the failure
  const char* error;      // the message shown in one of the dumps
  const char* goesOn;     // what the last dump shows: the program is still at work
  std::function<void(const std::string& home)> prepare;
};

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

using WriteFailures = test::ProgramHome;

TEST_F(WriteFailures, EveryWriterShowsTheErrorAndGoesOn) {
  const char* denied = "access was denied";
  const WriteCase cases[] = {
      {"print to a file", "vlr", {"DEMO"},
       "<F2><F1><F1><F1><F3><F3><Enter>/proc/OUT.TXT<Enter><Wait 3><Screen><Enter><Wait 2><Screen>", denied,
       "F1 Mark  F2 Toggle  F3 Print", nullptr},
      {"print to a full device", "vlr", {"DEMO"},
       "<F2><F1><F1><F1><F3><F3><Enter>/dev/full<Enter><Wait 3><Screen><Enter><Wait 2><Screen>", "The disk is full",
       "F1 Mark  F2 Toggle  F3 Print", nullptr},
      {"a label document", "vlr", {"DEMO"}, "<F4><F2>/proc/COPY<Enter><Screen>C<Esc><Screen>", denied,
       "F1 Labels  F2 Print  F3 Add", nullptr},
      {"a label stock format", "vlr", {}, "x<F5><F1>Ret<Enter><Esc>Y/proc/NEW<Enter><Screen>C<Screen>", denied,
       "save the changes to this label format", nullptr},
      {"envelope settings", "vlr", {"DEMO"}, "<F2><F6><F2><F3><A-s>/proc/E<Enter><Screen><Esc><Screen>", denied,
       "Envelope Settings", nullptr},
      {"a printer command file", "vlr", {"DEMO"},
       "<A-u><A-n>Reset<Tab>27 64<A-s>/proc/R<Enter><Screen><Esc><Screen>", denied, "Printer Command File", nullptr},
      // Without its settings the program shows the introduction first.
      {"the settings VLR.CNF", "vlr", {}, "x<Esc><F4><F10><Screen>C<Wait 2><Screen>", denied, "F1 New  F2 Open",
       [](const std::string& home) {
         fs::remove(home + "/VLR.CNF");
         fs::create_directory(home + "/VLR.CNF");  // where the file should go, a directory stands
       }},
      {"the marked labels exported", "vlr", {"DEMO"},
       "<F2><F1><F1><F1><Esc><F5><F4><F2>/proc/EXP<Enter><Screen><Enter><Screen>", denied,
       "F1 Labels  F2 Print  F3 Add", nullptr},
      {"an import definition", "vlr", {"DEMO"},
       "<F3><F3><F3><F3><S-Tab><S-Tab><S-Tab><S-Tab><Enter>/proc/DEF<Enter><Screen><Esc><Screen>", denied,
       "Fixed-Length Records", nullptr},
      {"a printer definition", "vlrprint", {}, "<F2><Enter><F9>/proc/X<Enter><Screen><Esc><Screen>", denied,
       "ESCP.PRD", nullptr},
      {"the manual printed", "vlrdoc", {},
       "x2<Home><C-k>/dev/full<Enter><Enter><Enter><Enter>1<Enter><Enter><Wait 3><Screen><Esc><Screen>",
       "ERROR writing to output device", "Enter Selection", nullptr},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir("vlrwrite");
    ASSERT_TRUE(test::copyProgramDirectoryInto(dir.path()));
    if (std::string(c.program) == "vlr" && !c.prepare)
      test::writeFileBytes(dir.file("VLR.CNF"), test::introductionSeenConfiguration());
    if (c.prepare) c.prepare(dir.path());
    const std::set<std::string> before = filesIn(dir.path());
    test::RunOptions o;
    o.home = dir.path();
    o.args = c.args;
    o.firstStart = true;  // the home is prepared here
    const auto r = test::runProgram(c.program, c.script, o);
    EXPECT_EQ(r.status, 3) << "the program did not live on to the end of its script: " << r.errorText;
    ASSERT_GE(r.dumps.size(), 2u);
    bool errorShown = false;
    for (const auto& d : r.dumps) errorShown = errorShown || shows(d, c.error);
    EXPECT_TRUE(errorShown) << "no \"" << c.error << "\"";
    EXPECT_TRUE(shows(r.dumps.back(), c.goesOn)) << "not back at \"" << c.goesOn << "\"";
    EXPECT_EQ(filesIn(dir.path()), before) << "a file was left behind or lost";
  }
}

}  // namespace
}  // namespace vlr
