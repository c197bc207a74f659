// vlr's options: what the parser makes of them, what it refuses, and the
// export and import runs around the data tools' calls (given here by
// stand-ins, as the tests see what the runs hand them).
#include "vlr/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../support/headless.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "labels/label_list.h"
#include "labels/marking.h"
#include "tools/label_keys.h"
#include "vlr/batch.h"
#include "vlr/transfer.h"
#include "vlr/vlr_texts.h"

namespace vlr {
namespace {

// Pairs a command line with a predicate instead of a whole expected request, so a row checks just
// the fields its options touch; fields the predicate leaves out are not verified.
struct GoodCase {
  std::vector<std::string> args;
  std::function<bool(const CommandRequest&)> holds;
};

// The rows run through one loop below: a row passes when the parser reports problem 0 and the
// row's predicate accepts the resulting request.
TEST(CommandLineParser, ReadsEveryOption) {
  const GoodCase cases[] = {
      {{"--print", "DEMO"},
       [](const CommandRequest& r) {
         // With nothing but --print given, this row pins the defaults: output to "printer", copies
         // 0 and printKind -1, so "not given" can be told apart from a typed 12 copies or a kind
         // such as 2 for Reports.
         return r.kind == CommandKind::print && r.document == "DEMO" && r.to == "printer" && r.copies == 0 &&
                r.printKind == -1 && !r.search && !r.sort;
       }},
      {{"--to", "-", "--print=DEMO", "--copies=12", "--kind", "Reports"},
       [](const CommandRequest& r) { return r.document == "DEMO" && r.to == "-" && r.copies == 12 && r.printKind == 2; }},
      {{"--print", "X.LNK", "--data", "-", "--copies-field", "N", "--search", "caf\xC3\xA9 ?", "--match-case"},
       [](const CommandRequest& r) {
         // The search text arrives as UTF-8 and is held in code page 437: the two bytes C3 A9
         // become the single byte 82. The "-" after --data is taken as that option's value, not as
         // a stray argument.
         return r.dataFile == "-" && r.copiesField == "N" && r.search && r.searchText == "caf\x82 ?" && r.matchCase;
       }},
      {{"--print", "D", "--sort", "2:first,1:12", "--descending", "--ignore-case"},
       [](const CommandRequest& r) {
         return r.sort && r.key1.line == 2 && r.key1.mode == kKeyFirstWord && r.secondKey && r.key2.line == 1 &&
                r.key2.mode == kKeyFromColumn && r.key2.column == 12 && r.descending && r.ignoreCase;
       }},
      {{"--print", "D", "--sort", "3:LAST"},
       [](const CommandRequest& r) { return r.key1.line == 3 && r.key1.mode == kKeyLastWord && !r.secondKey; }},
      {{"--print", "D", "--settings", "big.env"}, [](const CommandRequest& r) { return r.printKind == 1; }},
      {{"--print", "D", "--settings", "odd.set", "--kind", "reports"},
       [](const CommandRequest& r) { return r.printKind == 2 && r.settingsFile == "odd.set"; }},
      {{"--export", "DEMO", "-", "--utf8", "--search", "NY"},
       [](const CommandRequest& r) {
         return r.kind == CommandKind::exportLabels && r.document == "DEMO" && r.out == "-" && r.utf8 && r.search;
       }},
      {{"--import", "list.txt", "--into", "NEW", "--format", "A25X1", "--delimited", ";", "--keep-quotes"},
       [](const CommandRequest& r) {
         // removeQuotes is true unless --keep-quotes clears it, as the next row shows. The
         // separator is one character, or the word "tab" for a tab.
         return r.kind == CommandKind::importLabels && r.import.source == "list.txt" && r.document == "NEW" &&
                r.format == "A25X1" && r.import.format == ImportFormat::delimited && r.import.separator == ';' &&
                !r.import.removeQuotes;
       }},
      {{"--import", "s", "--into", "D", "--delimited", "tab"},
       [](const CommandRequest& r) { return r.import.separator == '\t' && r.import.removeQuotes; }},
      {{"--import", "s", "--into", "D", "--fixed", "CARDS.FLI"},
       [](const CommandRequest& r) { return r.import.format == ImportFormat::fixed && r.import.definition == "CARDS.FLI"; }},
      {{"--import", "s", "--into", "D", "--lines", "X.UDI"},
       [](const CommandRequest& r) { return r.import.format == ImportFormat::lines; }},
      {{"--import", "s", "--into", "D", "--plain"}, [](const CommandRequest& r) { return r.import.format == ImportFormat::plain; }},
      {{"--print", "D", "--help"}, [](const CommandRequest& r) { return r.kind == CommandKind::help; }},
      {{"--version"}, [](const CommandRequest& r) { return r.kind == CommandKind::version; }},
  };
  for (const GoodCase& c : cases) {
    // The rows have no names, so the arguments joined with blanks identify the failing one in the
    // message.
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const ParsedCommandLine p = parseCommandLine(c.args);
    EXPECT_EQ(p.problem, 0) << shown << " problem value " << p.problemValue;
    EXPECT_TRUE(c.holds(p.request)) << shown;
  }
}

// value is the argument the message has to quote. It is filled for unknown options, missing
// values, stray arguments and options that don't fit the command; the other problems expect it
// empty.
struct BadCase {
  std::vector<std::string> args;
  int problem;
  std::string value;
};

// Where a line has several things wrong, the expected problem is the one met first: "--prnt D" is
// reported for --prnt, not for the stray D, and an unknown option is reported even though --help
// follows it.
TEST(CommandLineParser, NamesTheFirstProblem) {
  using namespace txt;
  // Several rows mark the edge of a rule accepted above. A trailing comma in "1:whole," promises a
  // second key that is missing; copies "2x" is refused instead of being read as 2; an .env
  // settings file clashes with both --kind labels and --kind reports, while a .set file is refused
  // without a --kind.
  const BadCase cases[] = {
      {{"--prnt", "D"}, kProblemUnknownOption, "--prnt"},
      {{"--bogus", "--help"}, kProblemUnknownOption, "--bogus"},
      {{"--print", "D", "--utf8=yes"}, kProblemUnknownOption, "--utf8=yes"},
      {{"--print"}, kProblemNeedsValue, "--print"},
      {{"--export", "D"}, kProblemNeedsValue, "--export"},
      {{"--print", "D", "extra"}, kProblemStrayArgument, "extra"},
      {{"--copies", "2"}, kProblemNotForCommand, "--copies"},
      {{"--export", "D", "O", "--copies", "2"}, kProblemNotForCommand, "--copies"},
      {{"--print", "D", "--into", "X"}, kProblemNotForCommand, "--into"},
      {{"--print", "D", "--import", "S"}, kProblemOneCommand, ""},
      {{"--print", ""}, kProblemPrintDocument, ""},
      {{"--import", "S", "--plain"}, kProblemImportArguments, ""},
      {{"--print", "D", "--copies", "10000"}, kProblemCopies, ""},
      {{"--print", "D", "--copies", "-1"}, kProblemCopies, ""},
      {{"--print", "D", "--copies", "2x"}, kProblemCopies, ""},
      {{"--print", "D", "--kind", "cards"}, kProblemKind, ""},
      {{"--print", "D", "--sort", "1"}, kProblemSortKeys, ""},
      {{"--print", "D", "--sort", "0:whole"}, kProblemSortKeys, ""},
      {{"--print", "D", "--sort", "1:middle"}, kProblemSortKeys, ""},
      {{"--print", "D", "--sort", "1:whole,"}, kProblemSortKeys, ""},
      {{"--print", "D", "--match-case"}, kProblemMatchCase, ""},
      {{"--print", "D", "--descending"}, kProblemSortOptions, ""},
      {{"--print", "D", "--copies", "2", "--copies-field", "N"}, kProblemCopiesTwice, ""},
      {{"--print", "D", "--settings", "x.set"}, kProblemSettingsFile, ""},
      {{"--print", "D", "--settings", "x.env", "--kind", "labels"}, kProblemSettingsKind, ""},
      {{"--print", "D", "--settings", "x.env", "--kind", "reports"}, kProblemSettingsKind, ""},
      {{"--print", "D", "--search", "   "}, kProblemSearchText, ""},
      {{"--print", "D", "--search", std::string(27, 'x')}, kProblemSearchText, ""},
      {{"--import", "S", "--into", "D", "--delimited", ",;"}, kProblemSeparator, ""},
      {{"--import", "S", "--into", "D", "--plain", "--keep-quotes"}, kProblemKeepQuotes, ""},
      {{"--import", "S", "--into", "D"}, kProblemImportFormat, ""},
      {{"--import", "S", "--into", "D", "--plain", "--fixed", "X.FLI"}, kProblemImportFormat, ""},
  };
  for (const BadCase& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const ParsedCommandLine p = parseCommandLine(c.args);
    EXPECT_EQ(p.problem, c.problem) << shown;
    // Comparing the value as well catches a parser that finds the right problem but quotes the
    // wrong argument.
    EXPECT_EQ(p.problemValue, c.value) << shown;
  }
}

// One argument starting with two dashes, at any position, switches to the option parser. A lone
// "-" or a single-dash word such as "-B" does not, so classic command tails keep working.
TEST(CommandLineParser, OnlyDoubleDashesLeaveTheClassicTail) {
  EXPECT_FALSE(usesOptions({}));
  EXPECT_FALSE(usesOptions({"DEMO", "/B"}));
  EXPECT_FALSE(usesOptions({"-", "-B"}));
  EXPECT_TRUE(usesOptions({"DEMO", "--print"}));
}

// ---- export and import around the data tools' calls -------------------------

class TransferRuns : public test::ProgramDirectoryTest {
 protected:
  void SetUp() override {
    test::ProgramDirectoryTest::SetUp();
    ::setenv("VLR_HOME", home.c_str(), 1);
    transfer.exportLabels = [this](const std::string& out, bool utf8) {
      exportedTo = out;
      exportedUtf8 = utf8;
      for (int n = 1; n <= labelCount(); ++n)
        if (isLabelMarked(n)) exportedLabels.push_back(n);
      return exportAnswer;
    };
    transfer.importFile = [this](const ImportRequest& r) {
      imports.push_back(r);
      // An answer of 0 plays a successful import and really appends a label, so the saved document
      // can be checked; any other answer leaves the document as it was.
      if (importAnswer == 0) {
        resetLabelToTemplate();
        // "Imported" has exactly 8 characters, so replacing 8 keeps the template line's width.
        doc.currentLabel[0].replace(0, 8, "Imported");
        appendLabel();
      }
      return importAnswer;
    };
  }
  void TearDown() override {
    resetTransfer();
    ::unsetenv("VLR_HOME");
    resetDocument();
  }
  // Returns the exit status of the run: 0 for success and 1 for the failures tested here.
  int vlr(const std::vector<std::string>& args) { return runCommandLine(args); }

  std::string exportedTo;
  bool exportedUtf8 = false;
  std::vector<int> exportedLabels;
  int exportAnswer = 0;
  // Keeps the requests handed over, so an empty list proves that a run was refused before the
  // import call.
  std::vector<ImportRequest> imports;
  int importAnswer = 0;
};

TEST_F(TransferRuns, ExportGetsTheLabelsTheSearchSelects) {
  // "ny 1" finds "NY 12833" because case is ignored without --match-case. The document is named
  // without its extension here and with .LAB below.
  EXPECT_EQ(vlr({"--export", home + "/DEMO", home + "/out.txt", "--search", "ny 1", "--utf8"}), 0);
  EXPECT_EQ(exportedTo, home + "/out.txt");
  EXPECT_TRUE(exportedUtf8);
  EXPECT_EQ(exportedLabels, (std::vector<int>{1})) << "Harrowgate, NY 12833";

  exportedLabels.clear();
  EXPECT_EQ(vlr({"--export", home + "/DEMO.LAB", "-"}), 0);
  EXPECT_EQ(exportedTo, "-");
  EXPECT_EQ(exportedLabels.size(), 12u) << "all labels without a search";

  exportedLabels.clear();
  EXPECT_EQ(vlr({"--export", home + "/DEMO.LAB", "-", "--search", "no such text"}), 0)
      << "no label found is an empty export, as in the menus";
  EXPECT_TRUE(exportedLabels.empty());

  // The error number 61 from the export call is not passed on; the exit status is simply 1.
  exportAnswer = 61;
  EXPECT_EQ(vlr({"--export", home + "/DEMO.LAB", "-"}), 1);
}

TEST_F(TransferRuns, ImportMakesANewDocumentFromItsFormatAndSavesIt) {
  const std::string doc1 = home + "/NEW.LAB";
  EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", home + "/NEW", "--delimited", ";"}), 1)
      << "no document and no format";
  EXPECT_TRUE(imports.empty());
  EXPECT_FALSE(std::filesystem::exists(doc1));

  EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", home + "/NEW", "--format", "A25X1", "--delimited", ";"}),
            0);
  ASSERT_EQ(imports.size(), 1u);
  EXPECT_EQ(imports[0].source, home + "/list.txt");
  EXPECT_EQ(imports[0].separator, ';');
  // Loading the layout file into an emptied document gives the reference image; the document is
  // then emptied again, so what follows comes from the saved file and not from what the run left
  // in memory.
  resetDocument();
  ASSERT_EQ(loadLayoutFile("A25X1.LBF"), 0);
  const std::string layout = layoutImage();
  resetDocument();
  ASSERT_TRUE(loadLabelFile(doc1, true)) << "saved as the menus save";
  EXPECT_EQ(labelCount(), 1);
  EXPECT_EQ(layoutImage(), layout) << "the layout of A25X1.LBF";
  fetchLabel(1);
  EXPECT_EQ(doc.currentLabel[0].substr(0, 8), "Imported");

  // Again: the document exists now; the labels are added to it.
  EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", doc1, "--format", "A25X1", "--plain"}), 0);
  resetDocument();
  ASSERT_TRUE(loadLabelFile(doc1, true));
  // One label from the first run and one from this: had the document been made anew from --format,
  // the count would be 1.
  EXPECT_EQ(labelCount(), 2);

  // A failed import saves nothing; a linked document refuses it.
  const std::string before = fileBytes("NEW.LAB");
  // The file's bytes were taken just before, so the comparison below shows that a failed import
  // does not rewrite it.
  importAnswer = 62;
  EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", doc1, "--fixed", home + "/CARDS.FLI"}), 1);
  EXPECT_EQ(imports.back().definition, home + "/CARDS.FLI");
  EXPECT_EQ(fileBytes("NEW.LAB"), before);
  imports.clear();
  EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", home + "/DEMODBF.LNK", "--plain"}), 1);
  // importAnswer is still 62, so the exit status 1 alone would not show the refusal; the empty
  // list does.
  EXPECT_TRUE(imports.empty());
}

TEST_F(TransferRuns, AFormatNamedTheDosWayIsFoundAsOneNamedWithSlashes) {
  // A "\" separates directories as "/" does: such a name is a path from
  // the current directory, and the dot of a directory's name is no
  // extension of the file's.
  for (const char* sub : {"SUB", "SUB.D"}) {
    // SUB.D is the harder case: if the last dot of "SUB.D\A25X1" were taken as the start of an
    // extension, the name would seem to have one already and .LBF would not be added.
    std::filesystem::create_directory(home + "/" + sub);
    std::filesystem::copy_file(home + "/A25X1.LBF", home + "/" + sub + "/A25X1.LBF");
  }
  // The current directory belongs to the whole process, so it is put back at the end. The checks
  // in the loop are EXPECT, not ASSERT, so a failed one does not skip that step.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(home);
  for (const char* format : {"SUB\\A25X1", "SUB.D\\A25X1"}) {
    // A NEW.LAB left from the previous pass would have labels added to it, and the pass would no
    // longer show that the format was found.
    std::filesystem::remove(home + "/NEW.LAB");
    imports.clear();
    EXPECT_EQ(vlr({"--import", home + "/list.txt", "--into", home + "/NEW", "--format", format, "--plain"}), 0)
        << format;
    EXPECT_EQ(imports.size(), 1u) << format;
    EXPECT_TRUE(std::filesystem::exists(home + "/NEW.LAB")) << format;
  }
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace vlr
