// vlr's options, the real program in a copy of the program directory with
// no key script: what it prints (against the same golden files as the
// prints made through the menus), what it writes, its messages on standard
// error and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "../printing/print_engine_support.h"
#include "platform/text.h"
#include "printing/print_settings.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

// Tests run the program in `home`, prepare files there with put(), and judge a run by its status,
// outputText and errorText, or by the files it leaves, read back with fileBytes(). Files stay in
// `home` between the runs of one test, so an import can be followed by an export that reads the
// document just made.
class CommandLine : public test::ProgramDirectoryTest {
 protected:
  // Runs vlr with an empty script. VLR_KEYS is erased from the variables handed over, even when a
  // test passes it in `env`, so the arguments alone drive the run. A failed run is not checked
  // here: the caller must look at the status.
  test::RunResult vlr(std::vector<std::string> args, const std::string& input = "",
                      std::map<std::string, std::string> env = {}) {
    test::RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.input = input;
    o.env = std::move(env);
    o.env.erase("VLR_KEYS");
    return test::runProgram("vlr", "", o);
  }
  // Text without a newline comes back whole, because find() then returns npos and substr() takes
  // everything.
  static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
  void put(const std::string& name, const std::string& bytes) { test::writeFileBytes(home + "/" + name, bytes); }
};

// ---- printing --------------------------------------------------------------

TEST_F(CommandLine, PrintsTheDemoDocumentAsTheMenusPrintIt) {
  // This run gives option and value as two arguments and leaves out the .LAB extension; the run to
  // a file uses "=" and the full name. Both must print the same labels.
  const auto toStdout = vlr({"--print", "DEMO", "--to", "-"});
  EXPECT_EQ(toStdout.status, 0) << toStdout.errorText;
  EXPECT_EQ(toStdout.errorText, "");
  EXPECT_EQ(test::unixLines(toStdout.outputText), test::goldenFile("demo.txt"));

  const auto toFile = vlr({"--print=DEMO.LAB", "--to=OUT.TXT"});
  EXPECT_EQ(toFile.status, 0) << toFile.errorText;
  EXPECT_EQ(toFile.outputText, "") << "nothing on standard output";
  // Compared without unixLines, unlike the golden file above, so a difference in line endings
  // alone would fail here.
  EXPECT_EQ(fileBytes("OUT.TXT"), toStdout.outputText) << "the same bytes as the output file of the menus";
}

TEST_F(CommandLine, PrintsToTheConfiguredPrinterPort) {
  const std::string printer = home + "/printer.out";
  // An ordinary file stands in for the port, named through VLR_LPT1, so the bytes sent can be read
  // back.
  const auto run = vlr({"--print", "DEMO", "--copies", "2"}, "", {{"VLR_LPT1", printer}});
  EXPECT_EQ(run.status, 0) << run.errorText;
  const std::string golden = test::goldenFile("demo.txt");
  // The order matters: two copies are the whole demo and then the whole demo again, not each label
  // twice in a row.
  EXPECT_EQ(test::unixLines(test::readFileText(printer)), golden + golden) << "two passes over the labels";

  // The directory of this path does not exist, so the port cannot be opened.
  const auto noPrinter = vlr({"--print", "DEMO"}, "", {{"VLR_LPT1", home + "/no/such/dir/lp"}});
  EXPECT_EQ(noPrinter.status, 1);
  EXPECT_NE(noPrinter.errorText.find("vlr: The printer is not ready."), std::string::npos) << noPrinter.errorText;
}

TEST_F(CommandLine, SearchSortAndKindChangeOnlyThisRun) {
  // Read before the first run and compared after the last one, so a search, sort or report that
  // saved its result into the document would show.
  const std::string before = fileBytes("DEMO.LAB");
  // The search's first kind: "?" stands for any character, case does not
  // matter unless asked.
  auto search = vlr({"--print", "DEMO", "--to", "-", "--search", "harrowgate, n?"});
  EXPECT_EQ(search.status, 0) << search.errorText;
  // The pattern "harrowgate, n?" finds "Harrowgate, NY": the case is ignored and "?" takes the Y.
  // The label prints as its four lines of text followed by two empty ones.
  EXPECT_EQ(test::unixLines(search.outputText),
            "Margaret Ellery\nEllery & Daughters Bookbinding\n14 Tanner Row\nHarrowgate, NY 12833\n\n\n");
  // The lower case text that would match without the option finds nothing with it. A search
  // without a hit counts as a failure: status 1, and nothing on standard output.
  auto matchCase = vlr({"--print", "DEMO", "--to", "-", "--search", "harrowgate", "--match-case"});
  EXPECT_EQ(matchCase.status, 1);
  EXPECT_EQ(matchCase.outputText, "");
  EXPECT_EQ(matchCase.errorText, "vlr: No label matches the search text.\n");

  // Sorted by the last word of line 1, Z to A; each label's first line.
  auto sorted = vlr({"--print", "DEMO", "--to", "-", "--sort", "1:last", "--descending"});
  EXPECT_EQ(sorted.status, 0) << sorted.errorText;
  std::vector<std::string> names;
  // `first` is true at the start and after an empty line, so the next line with text is taken as a
  // name. Two empty lines in a row keep it true, and the test for an empty line keeps them out of
  // `names`. This relies on labels having no empty line between their text lines; the line after
  // such a gap would be taken as a name too.
  bool first = true;
  for (const std::string& line : test::splitLines(test::unixLines(sorted.outputText))) {
    if (first && !line.empty()) names.push_back(line);
    first = line.empty();
  }
  // The surnames run from Villanueva down to Asher. Sorting by the whole line would put Walter
  // Greenberg first instead.
  EXPECT_EQ(names, (std::vector<std::string>{"Rosa Villanueva", "Priya Raman", "Evelyn Park", "Luis Ortega",
                                             "Dr. Samuel Okonkwo", "Annika Lindqvist", "Walter Greenberg",
                                             "Harold & June Fitch", "Margaret Ellery", "Sister Mary Clare",
                                             "Theodore Blackwood", "Benjamin Asher"}));

  // A report with the settings of the menus' report test.
  ReportSettings s;
  // The titles are padded to kTitleWidth before they go into the settings.
  s.title1 = padField("Customer list", kTitleWidth);
  s.title2 = padField("Labels of the demo", kTitleWidth);
  s.columns[0] = {0, 1, 1, 20, 0};
  s.columns[1] = {0, 4, 1, 25, 0};
  // An ASSERT, because the run below needs this file and would otherwise fail for a different
  // reason.
  ASSERT_EQ(saveReportFile(home + "/LIST.RPT", s), 0);
  // No --kind is given, yet a report is expected: the settings file is enough to select it.
  auto report = vlr({"--print", "DEMO", "--to", "-", "--settings", "LIST.RPT"});
  EXPECT_EQ(report.status, 0) << report.errorText;
  EXPECT_EQ(test::unixLines(report.outputText), test::goldenFile("demo_report.txt"));

  EXPECT_EQ(fileBytes("DEMO.LAB"), before) << "the document on disk is not changed";
}

TEST_F(CommandLine, EnvelopesWithTheirSettings) {
  EnvelopeSettings e;
  e.envelopeLines = 6;
  e.addressLine = 2;
  e.returnAddressOn = 0;
  ASSERT_EQ(saveEnvelopeFile(home + "/SMALL.ENV", e), 0);
  auto run = vlr({"--print", "DEMO", "--to", "-", "--kind", "envelopes", "--settings", "SMALL.ENV", "--search",
                  "Tanner"});
  EXPECT_EQ(run.status, 0) << run.errorText;
  const std::string indent(28, ' ');
  EXPECT_EQ(test::unixLines(run.outputText), "\n" + indent + "Margaret Ellery\n" + indent +
                                                 "Ellery & Daughters Bookbinding\n" + indent + "14 Tanner Row\n" +
                                                 indent + "Harrowgate, NY 12833\n\n");
  // Settings that wait for each envelope have nobody to wait for.
  e.pauseEachEnvelope = -1;
  // `e` still holds the values of SMALL.ENV, so the pause is the only setting that differs between
  // the two files.
  ASSERT_EQ(saveEnvelopeFile(home + "/HAND.ENV", e), 0);
  auto hand = vlr({"--print", "DEMO", "--settings", "HAND.ENV"}, "", {{"VLR_LPT1", home + "/lp.out"}});
  EXPECT_EQ(hand.status, 1);
  EXPECT_NE(hand.errorText.find("nobody at the keyboard"), std::string::npos) << hand.errorText;
  // The missing file shows that the refusal came before the port was opened for writing.
  EXPECT_FALSE(fs::exists(home + "/lp.out")) << "nothing was sent to the printer";
}

// ---- linked documents ----------------------------------------------------------

TEST_F(CommandLine, LinkedDocumentsPrintTheirRecords) {
  auto dbf = vlr({"--print", "DEMODBF.LNK", "--to", "-"});
  auto hdr = vlr({"--print", "DEMOHDR.LNK", "--to", "-"});
  EXPECT_EQ(dbf.status, 0) << dbf.errorText;
  EXPECT_EQ(hdr.status, 0) << hdr.errorText;
  const std::string out = test::unixLines(dbf.outputText);
  // Cuts out the first label. Its empty second line gives only two newlines in a row, so the first
  // run of three is the end of the label. Were there none, npos + 3 would wrap round to 2 and the
  // comparison would fail on a two-character text.
  EXPECT_EQ(out.substr(0, out.find("\n\n\n") + 3), "Patrick Collins\n\n15550 Adams Avenue\nBristol Bay RI 02815-3654\n\n\n");
  EXPECT_NE(test::unixLines(hdr.outputText).find("Patrick Collins"), std::string::npos);
  // The linked document refuses the sort with the sort's own message.
  auto sort = vlr({"--print", "DEMODBF.LNK", "--to", "-", "--sort", "1:whole"});
  EXPECT_EQ(sort.status, 1);
  EXPECT_EQ(sort.outputText, "");
  EXPECT_EQ(sort.errorText,
            "vlr: This command is not available for a label document that is linked to a data file.\n");
}

TEST_F(CommandLine, ACommaSeparatedListTakesTheDataFilesPlace) {
  // UTF-8 values in code page 437 ("?" for the euro sign), the copies from
  // a column, 0 printing none.
  const std::string csv =
      "LASTNAME,FIRSTNAME,COMPANY,STREET,CITY,STATE,ZIP,N\r\n"
      "Z\xC3\xBCrcher,J\xC3\xBCrg,\"Acme, Inc.\",1 Main St,Bern \xE2\x82\xAC,BE,3000,2\r\n"
      "Doe,Jane,,2 High St,Leeds,WY,LS1,0\r\n"
      "Roe,Ann,,3 Low St,York,NY,10001,1\r\n";
  put("today.csv", csv);
  // Each u with an umlaut shrinks from two bytes to the single byte 81 hex, and the three bytes of
  // the euro sign become one "?". The comma in the quoted company name stays part of the value.
  // The list has LASTNAME before FIRSTNAME, but the label prints the first name first, so columns
  // are matched by name and not by position.
  const std::string zurcher = "J\x81rg Z\x81rcher\nAcme, Inc.\n1 Main St\nBern ? BE 3000\n\n\n";
  // The empty company keeps its line on the label; the street does not move up.
  const std::string roe = "Ann Roe\n\n3 Low St\nYork NY 10001\n\n\n";
  // The lower case "n" must find the column headed N.
  auto run = vlr({"--print", "DEMODBF.LNK", "--to", "-", "--data", "today.csv", "--copies-field", "n"});
  EXPECT_EQ(run.status, 0) << run.errorText;
  // The counts 2, 0 and 1 give Zurcher twice, Doe not at all and Roe once. Copies from a field
  // repeat a record on the spot, whereas --copies repeats the whole pass.
  EXPECT_EQ(test::unixLines(run.outputText), zurcher + zurcher + roe);

  // From standard input, searched in all its fields.
  auto piped = vlr({"--print", "DEMODBF.LNK", "--to", "-", "--data", "-", "--search", "LS1"}, csv);
  EXPECT_EQ(piped.status, 0) << piped.errorText;
  // Jane Doe prints although her N is 0, because this run does not name a copies field.
  EXPECT_EQ(test::unixLines(piped.outputText), "Jane Doe\n\n2 High St\nLeeds WY LS1\n\n\n");

  // The header file's document places NAME, which the list does not have.
  auto hdr = vlr({"--print", "DEMOHDR.LNK", "--to", "-", "--data", "-"}, csv);
  EXPECT_EQ(hdr.status, 1);
  // Data from standard input goes by the name "-" in messages, where a file would show its own
  // name.
  EXPECT_EQ(hdr.errorText, "vlr: -: The data file has no field named NAME.\n");
}

// One run that must fail with status 1. `args` has to name list.csv itself; filling in `csv` only
// creates the file.
struct FailCase {
  const char* what;
  std::vector<std::string> args;
  std::string csv;  // written as list.csv first ("" none)
  // The complete standard error, newline included, so an extra line of output fails the case.
  std::string message;
};

TEST_F(CommandLine, ErrorsAreTheProductsMessagesAndWriteNothing) {
  const FailCase cases[] = {
      {"missing document", {"--print", "NOPE", "--to", "OUT.TXT"}, "", "vlr: NOPE: The file was not found.\n"},
      {"field the list lacks", {"--print", "DEMODBF.LNK", "--to", "OUT.TXT", "--data", "list.csv"},
       "LASTNAME,FIRSTNAME\nA,B\n", "vlr: list.csv: The data file has no field named COMPANY.\n"},
      {"no table", {"--print", "DEMODBF.LNK", "--to", "OUT.TXT", "--data", "list.csv"}, "\"never closed\n",
       "vlr: list.csv: The file is damaged or is not the right kind of file.\n"},
      {"bad copies value",
       {"--print", "DEMODBF.LNK", "--to", "OUT.TXT", "--data", "list.csv", "--copies-field", "N"},
       "LASTNAME,FIRSTNAME,COMPANY,STREET,CITY,STATE,ZIP,N\na,b,c,d,e,f,g,1\na,b,c,d,e,f,g,two\n",
       "vlr: Record 2: the number of copies is not a whole number from 0 to 9999.\n"},
      {"data for a plain document", {"--print", "DEMO", "--to", "OUT.TXT", "--data", "list.csv"}, "A\nb\n",
       "vlr: This is not a linked document: --data and --copies-field need one.\n"},
      {"no such sort line", {"--print", "DEMO", "--to", "OUT.TXT", "--sort", "1:whole,9:first"}, "",
       "vlr: The labels have no line 9 to sort by.\n"},
      {"settings file missing", {"--print", "DEMO", "--to", "OUT.TXT", "--kind", "envelopes", "--settings", "X.LBF"},
       "", "vlr: X.LBF: The file was not found.\n"},
  };
  for (const FailCase& c : cases) {
    // Keeps a file left by one case from failing the next. Removing a file that is not there is no
    // error. list.csv is not removed, so a case without `csv` may still find the one from an
    // earlier case.
    fs::remove(home + "/OUT.TXT");
    if (!c.csv.empty()) put("list.csv", c.csv);
    auto run = vlr(c.args);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.errorText, c.message) << c.what;
    EXPECT_EQ(run.outputText, "") << c.what;
    EXPECT_FALSE(fs::exists(home + "/OUT.TXT")) << c.what << ": nothing written";
  }
}

TEST_F(CommandLine, AMissingDataFileIsNamed) {
  fs::create_directory(home + "/moved");
  fs::copy_file(home + "/DEMOHDR.LNK", home + "/moved/DEMOHDR.LNK");
  fs::copy_file(home + "/ADDRESS.HDR", home + "/moved/ADDRESS.HDR");
  // The link document and the header file were copied, but not ADDRESS.DTA. The expected message
  // has the path under "moved", so the records are looked for beside the copied header file.
  auto run = vlr({"--print", "moved/DEMOHDR.LNK", "--to", "-"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.outputText, "");
  EXPECT_EQ(run.errorText, "vlr: " + home + "/moved/ADDRESS.DTA: The file was not found.\n")
      << "the header file's records are what is missing";
}

TEST_F(CommandLine, AFailedWriteKeepsTheOldOutputFile) {
  put("OUT.TXT", "yesterday's labels\r\n");
  // The options are filled in by hand because vlr() has no parameter for the file size limit.
  test::RunOptions o;
  o.home = home;
  o.args = {"--print", "DEMO", "--to", "OUT.TXT", "--copies", "50"};
  // The limit has to be smaller than the output. Margaret Ellery's label alone takes 84 bytes with
  // its line ends counted as one byte, and 50 copies of it make 4200, already above 4096.
  o.fileSizeLimit = 4096;
  auto run = test::runProgram("vlr", "", o);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errorText.find("vlr: OUT.TXT: The disk is full"), std::string::npos) << run.errorText;
  // The old bytes must survive a write that fails part way, so the output file may not be emptied
  // before the new contents are complete.
  EXPECT_EQ(fileBytes("OUT.TXT"), "yesterday's labels\r\n");
}

// ---- export and import -------------------------------------------------------

TEST_F(CommandLine, ExportsAsTheMenusExport) {
  // The demo's first label, as the tools menu's export writes it: its lines
  // in quotes, commas between, CR LF.
  const std::string first = "\"Margaret Ellery\",\"Ellery & Daughters Bookbinding\",\"14 Tanner Row\","
                            "\"Harrowgate, NY 12833\",\"\"\r\n";
  const auto all = vlr({"--export", "DEMO", "-"});
  EXPECT_EQ(all.status, 0) << all.errorText;
  EXPECT_EQ(all.outputText.substr(0, first.size()), first);
  // A label is one line of output whatever its number of text lines, so counting newlines counts
  // the labels.
  EXPECT_EQ(std::count(all.outputText.begin(), all.outputText.end(), '\n'), 12) << "every label, one line each";

  const auto some = vlr({"--export", "DEMO", "ONE.CSV", "--search", "ellery"});
  EXPECT_EQ(some.status, 0) << some.errorText;
  // "ellery" occurs in both the name and the company of this label, which is still exported only
  // once.
  EXPECT_EQ(fileBytes("ONE.CSV"), first);

  // UTF-8 instead of the labels' own code page 437 bytes.
  put("ACCENT.CSV", "Ren\xc3\xa9" "e M\xc3\xbc" "ller,Stra\xc3\x9f" "e 1\r\n");
  // The literals with accents are written in pieces because a hex escape takes in all hex digits
  // that follow: the "e" after \xa9 would otherwise become part of the number.
  const auto in = vlr({"--import", "ACCENT.CSV", "--into", "ACCENT.LAB", "--format", "A35X1.LBF", "--delimited", ","});
  ASSERT_EQ(in.status, 0) << in.errorText;
  EXPECT_EQ(vlr({"--export", "ACCENT", "-"}).outputText.substr(0, 14), "\"Ren\x82" "e M\x81" "ller\"");
  // The same field as above is 14 bytes in code page 437 and 16 here, as its two accented letters
  // take two bytes each in UTF-8.
  EXPECT_EQ(vlr({"--export", "ACCENT", "-", "--utf8"}).outputText.substr(0, 16), "\"Ren\xc3\xa9" "e M\xc3\xbc" "ller\"");
}

TEST_F(CommandLine, ImportsIntoANewDocumentAndAddsToAnOldOne) {
  put("LIST.CSV", "\"Smith, John\",Main Street\r\nAnna Berg,12 Elm Road\r\n");
  auto made = vlr({"--import", "LIST.CSV", "--into", "NEW.LAB", "--format", "A35X1.LBF", "--delimited", ","});
  EXPECT_EQ(made.status, 0) << made.errorText;
  auto back = vlr({"--export", "NEW", "-"});
  // The format has five lines, so the two that were imported are followed by three empty fields.
  // The comma inside the quotes did not split the name.
  EXPECT_EQ(back.outputText, "\"Smith, John\",\"Main Street\",\"\",\"\",\"\"\r\n"
                             "\"Anna Berg\",\"12 Elm Road\",\"\",\"\",\"\"\r\n");

  // A second import adds behind the labels the document has.
  put("MORE.TXT", "Carl Dunn\r\n7 Oak Lane\r\n\r\n");
  // --format can be left out because NEW.LAB already exists and brings its own layout.
  auto added = vlr({"--import", "MORE.TXT", "--into", "NEW.LAB", "--plain"});
  EXPECT_EQ(added.status, 0) << added.errorText;
  back = vlr({"--export", "NEW", "-"});
  // Two labels from the first import and one from the second; a replaced document would give 1.
  EXPECT_EQ(std::count(back.outputText.begin(), back.outputText.end(), '\n'), 3);
  EXPECT_NE(back.outputText.find("\"Carl Dunn\",\"7 Oak Lane\""), std::string::npos);

  // No document and no format to make one from: refused, nothing written.
  auto refused = vlr({"--import", "LIST.CSV", "--into", "NONE.LAB", "--delimited", ","});
  // Only a status other than 0 is asked for, so this test does not settle whether the refusal
  // counts as a usage error.
  EXPECT_NE(refused.status, 0);
  EXPECT_FALSE(fs::exists(home + "/NONE.LAB"));
  // A source that is not there: the product's message, the document unchanged.
  const std::string before = fileBytes("NEW.LAB");
  auto missing = vlr({"--import", "GONE.CSV", "--into", "NEW.LAB", "--delimited", ","});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errorText.find("The file was not found."), std::string::npos) << missing.errorText;
  EXPECT_EQ(fileBytes("NEW.LAB"), before);
}

// A name on the command line is the system's UTF-8, the name of the file
// on disk: it is converted once, not read as code page 437 a second time.
TEST_F(CommandLine, ADocumentNameOutsideAsciiIsItsFileOnDisk) {
  put("caf\xc3\xa9.LAB", fileBytes("DEMO.LAB"));
  const auto out = vlr({"--export", "caf\xc3\xa9.LAB", "-"});
  EXPECT_EQ(out.status, 0) << out.errorText;
  // The file is a byte for byte copy of the demo, so its export must equal the demo's own.
  EXPECT_EQ(out.outputText, vlr({"--export", "DEMO", "-"}).outputText);

  put("LIST.TXT", "Anna Berg\r\n12 Elm Road\r\n\r\n");
  // Neither the document nor the format has an extension here; .LAB and .LBF are supplied by the
  // program.
  const auto made = vlr({"--import", "LIST.TXT", "--into", "na\xc3\xafve", "--format", "A35X1", "--plain"});
  EXPECT_EQ(made.status, 0) << made.errorText;
  EXPECT_TRUE(fs::exists(home + "/na\xc3\xafve.LAB")) << "the name as typed, with .LAB";
  EXPECT_EQ(vlr({"--export", "na\xc3\xafve", "-"}).outputText, "\"Anna Berg\",\"12 Elm Road\",\"\",\"\",\"\"\r\n");
}

// ---- arguments --------------------------------------------------------------

struct UsageCase {
  std::vector<std::string> args;
  // Without the newline, since it is compared with what firstLine() returns.
  std::string problem;  // the first line on standard error
};

TEST_F(CommandLine, BadArgumentsGiveTheUsageAndStatusTwo) {
  const UsageCase cases[] = {
      {{"--print"}, "vlr: --print needs a value"},
      {{"--print", "DEMO", "--frobnicate"}, "vlr: unknown option --frobnicate"},
      {{"DEMO", "--print", "DEMO"}, "vlr: DEMO is not used here: the document is named after --print, --export or --into"},
      {{"--print", "DEMO", "--copies", "0"}, "vlr: --copies takes a number from 1 to 9999"},
      {{"--print", "DEMO", "--utf8"}, "vlr: --utf8 does not go with this command"},
      {{"--print", "DEMO", "--export", "DEMO", "x"}, "vlr: only one of --print, --export and --import can be given"},
      {{"--to", "-"}, "vlr: --to does not go with this command"},
  };
  for (const UsageCase& c : cases) {
    auto run = vlr(c.args);
    // Status 2 is for arguments that make no valid command; a valid command that fails gives 1, as
    // in the tests above.
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_EQ(firstLine(run.errorText), c.problem);
    // The leading newline in the search text requires the usage to start a line of its own after
    // the problem.
    EXPECT_NE(run.errorText.find("\nusage: vlr [FILE] [/B]\n"), std::string::npos) << run.errorText;
    EXPECT_EQ(run.outputText, "");
  }
}

TEST_F(CommandLine, EveryProgramAnswersHelpAndVersion) {
  // Calls runProgram directly because vlr() can start only the one program. `o` is shared by the
  // three runs, with just the arguments replaced.
  for (const char* program : {"vlr", "vlrprint", "vlrdoc"}) {
    test::RunOptions o;
    o.home = home;
    o.args = {"--help"};
    auto help = test::runProgram(program, "", o);
    EXPECT_EQ(help.status, 0) << program;
    // rfind() with position 0 can match only at the very start, so this checks that the help
    // begins with the text.
    EXPECT_EQ(help.outputText.rfind(std::string("Usage: ") + program, 0), 0u) << help.outputText;
    o.args = {"--version"};
    auto version = test::runProgram(program, "", o);
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(firstLine(version.outputText), std::string(program) + " (Tallowbrindle IV) Version 4.0 for Linux terminals");
    EXPECT_TRUE(version.dumps.empty()) << program << " opened no screen";
    o.args = {"--bogus"};
    auto bad = test::runProgram(program, "", o);
    EXPECT_EQ(bad.status, 2) << program;
    // Help that was asked for goes to standard output with a capital "Usage:"; after a bad option
    // the lower case "usage:" goes to standard error.
    EXPECT_NE(bad.errorText.find("usage: "), std::string::npos) << bad.errorText;
  }
}

TEST_F(CommandLine, AMissingOverlayIsSaidOnStandardError) {
  // Only the copy in `home` loses its overlay; the built program directory keeps its own.
  fs::remove(home + "/VLRTXT.OVL");
  auto run = vlr({"--print", "DEMO", "--to", "-"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.outputText, "") << "standard output carries only labels";
  EXPECT_NE(run.errorText.find("VLRTXT.OVL"), std::string::npos) << run.errorText;
}

}  // namespace
}  // namespace vlr
