/*
 * Turns the argument list into a CommandRequest, or into the number of the first problem found
 * with the value its text names. The parser first pairs the options with their values by the
 * table, then lets help or version end the work early. Otherwise it picks the one command, stores
 * the options one by one, and last judges what only their combination can tell. That order
 * matters: storing an option tests it against the command already picked. File names are handled
 * as text here; no file is opened.
 */
#include "vlr/command_line.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"
#include "platform/text.h"
#include "printing/print_engine.h"
#include "tools/label_keys.h"
#include "tools/label_search.h"
#include "vlr/vlr_texts.h"

namespace vlr {

namespace {

// Which commands an option goes with.
enum : unsigned { kForPrint = 1, kForExport = 2, kForImport = 4 };

// A commands of 0 marks an option that take accepts without testing it against the chosen command.
struct OptionSpec {
  std::string_view name;
  int values;  // arguments it takes
  unsigned commands;
};

// A new option needs a row here and a branch in take; with the row alone it would be accepted and
// have no effect.
constexpr OptionSpec kOptions[] = {
    {"--help", 0, 0},           {"--version", 0, 0},
    {"--print", 1, 0},          {"--export", 2, 0},
    {"--import", 1, 0},         {"--to", 1, kForPrint},
    {"--copies", 1, kForPrint}, {"--kind", 1, kForPrint},
    {"--settings", 1, kForPrint}, {"--data", 1, kForPrint},
    {"--copies-field", 1, kForPrint}, {"--sort", 1, kForPrint},
    {"--descending", 0, kForPrint}, {"--ignore-case", 0, kForPrint},
    {"--search", 1, kForPrint | kForExport}, {"--match-case", 0, kForPrint | kForExport},
    {"--utf8", 0, kForExport},  {"--into", 1, kForImport},
    {"--format", 1, kForImport}, {"--delimited", 1, kForImport},
    {"--keep-quotes", 0, kForImport}, {"--plain", 0, kForImport},
    {"--fixed", 1, kForImport}, {"--lines", 1, kForImport},
};

// The whole name must match, so abbreviations are not found; null means unknown.
const OptionSpec* findOption(std::string_view name) {
  for (const OptionSpec& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// spec points into kOptions. Once collected, values holds exactly spec->values entries, so take
// may index them.
struct GivenOption {
  const OptionSpec* spec;
  std::vector<std::string> values;
};

bool wholeNumber(std::string_view text, int low, int high, int& value) {
  // Five digits at most keep v at 99999 or below, so the sum cannot overflow. Signs and blanks
  // fail as non-digits, and value is untouched on failure.
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// The extension with its dot, in capitals: "my.dir/card.env" gives ".ENV". Cutting at the last
// slash first keeps the dot of "my.dir/card" from counting, which gives "".
std::string extensionOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : upperAscii(name.substr(dot));
}

bool parseSortKey(std::string_view text, SortKeyArgument& key) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  if (!wholeNumber(text.substr(0, colon), 1, 99, key.line)) return false;
  const std::string mode = upperAscii(text.substr(colon + 1));
  // The word modes keep this column; the number branch overwrites it.
  key.column = 1;
  if (mode == "WHOLE") {
    key.mode = kKeyWholeLine;
  } else if (mode == "FIRST") {
    key.mode = kKeyFirstWord;
  } else if (mode == "LAST") {
    key.mode = kKeyLastWord;
  } else if (wholeNumber(mode, 1, 99, key.column)) {
    key.mode = kKeyFromColumn;
  } else {
    return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(ParsedCommandLine& out) : out_(out), r_(out.request) {}

  void run(const std::vector<std::string>& args) {
    std::vector<GivenOption> given;
    // Every argument is split before help is looked for, so an unknown option beside --help is
    // still a problem, while a bad value such as "--copies x" is not, since take never runs.
    if (!collect(args, given)) return;
    for (const GivenOption& g : given) {
      if (g.spec->name == "--help") r_.kind = CommandKind::help;
      // Help wins over version in whichever order the two are given.
      if (g.spec->name == "--version" && r_.kind != CommandKind::help) r_.kind = CommandKind::version;
    }
    if (r_.kind == CommandKind::help || r_.kind == CommandKind::version) return;
    if (!chooseCommand(given)) return;
    for (const GivenOption& g : given)
      if (!take(g)) return;
    check();
  }

 private:
  // Keeps the first problem and ignores later ones. It returns false so that a caller can report
  // and stop in one statement.
  bool fail(int text, std::string value = "") {
    if (out_.problem == 0) {
      out_.problem = text;
      out_.problemValue = std::move(value);
    }
    return false;
  }

  // The options with their values; a bare argument belongs to no option.
  bool collect(const std::vector<std::string>& args, std::vector<GivenOption>& given) {
    for (size_t i = 0; i < args.size(); ++i) {
      std::string name = args[i];
      std::string inlineValue;
      bool hasInline = false;
      if (name.rfind("--", 0) != 0) return fail(txt::kProblemStrayArgument, name);
      // Cut at the first "=", so "--search=a=b" searches for "a=b".
      if (const size_t eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
        hasInline = true;
      }
      const OptionSpec* spec = findOption(name);
      if (spec == nullptr) return fail(txt::kProblemUnknownOption, name);
      GivenOption g{spec, {}};
      if (hasInline) {
        // Here the problem names the whole argument, such as "--plain=1", as the name alone is a
        // known option.
        if (spec->values == 0) return fail(txt::kProblemUnknownOption, args[i]);
        g.values.push_back(inlineValue);
      }
      // An inline value counts as the first: "--export=A.LAB OUT" takes only OUT from the next
      // argument. What follows is taken as a value even when it starts with "--".
      while (static_cast<int>(g.values.size()) < spec->values) {
        if (i + 1 >= args.size()) return fail(txt::kProblemNeedsValue, name);
        g.values.push_back(args[++i]);
      }
      given.push_back(std::move(g));
    }
    return true;
  }

  // The kind interactive stands for "no command yet". A second command is refused, even the same
  // one given twice.
  bool chooseCommand(const std::vector<GivenOption>& given) {
    for (const GivenOption& g : given) {
      CommandKind kind = CommandKind::interactive;
      if (g.spec->name == "--print") kind = CommandKind::print;
      if (g.spec->name == "--export") kind = CommandKind::exportLabels;
      if (g.spec->name == "--import") kind = CommandKind::importLabels;
      if (kind == CommandKind::interactive) continue;
      if (r_.kind != CommandKind::interactive) return fail(txt::kProblemOneCommand);
      r_.kind = kind;
    }
    switch (r_.kind) {
      case CommandKind::print: command_ = kForPrint; break;
      case CommandKind::exportLabels: command_ = kForExport; break;
      case CommandKind::importLabels: command_ = kForImport; break;
      default:
        // Options without a command: the first of them goes with none.
        return fail(txt::kProblemNotForCommand, given.empty() ? std::string() : std::string(given[0].spec->name));
    }
    return true;
  }

  bool take(const GivenOption& g) {
    const std::string_view name = g.spec->name;
    const std::string value = g.values.empty() ? std::string() : g.values[0];
    // For --utf8 with --print, 2 & 1 is 0, so the option is refused.
    if (g.spec->commands != 0 && (g.spec->commands & command_) == 0) return fail(txt::kProblemNotForCommand, std::string(name));
    if (name == "--print") {
      r_.document = value;
    } else if (name == "--export") {
      r_.document = g.values[0];
      r_.out = g.values[1];
    } else if (name == "--import") {
      r_.import.source = value;
    } else if (name == "--to") {
      r_.to = value;
    } else if (name == "--copies") {
      // The lower limit of 1 leaves 0 free to mean "not given", which check relies on.
      if (!wholeNumber(value, 1, kMaxCopies, r_.copies)) return fail(txt::kProblemCopies);
    } else if (name == "--kind") {
      const std::string k = upperAscii(value);
      if (k == "LABELS") {
        r_.printKind = 0;
      } else if (k == "ENVELOPES") {
        r_.printKind = 1;
      } else if (k == "REPORTS") {
        r_.printKind = 2;
      } else {
        return fail(txt::kProblemKind);
      }
    } else if (name == "--settings") {
      r_.settingsFile = value;
    } else if (name == "--data") {
      r_.dataFile = value;
    } else if (name == "--copies-field") {
      r_.copiesField = value;
    } else if (name == "--sort") {
      if (!parseSortKeys(value, r_)) return fail(txt::kProblemSortKeys);
    } else if (name == "--descending") {
      r_.descending = true;
    } else if (name == "--ignore-case") {
      r_.ignoreCase = true;
    } else if (name == "--search") {
      r_.search = true;
      // Blanks at the end are dropped and the length is measured after conversion, so the limit
      // counts code page 437 characters, not UTF-8 bytes.
      r_.searchText = rightTrim(utf8ToCp437(value, '?'));
      if (r_.searchText.empty() || r_.searchText.size() > static_cast<size_t>(kSearchTextLength))
        return fail(txt::kProblemSearchText);
    } else if (name == "--match-case") {
      r_.matchCase = true;
    } else if (name == "--utf8") {
      r_.utf8 = true;
    } else if (name == "--into") {
      r_.document = value;
    } else if (name == "--format") {
      r_.format = value;
    } else if (name == "--delimited") {
      const std::string sep = utf8ToCp437(value, '?');
      // The word is tested first, in either case, because its three characters would fail the
      // one-character rule.
      if (upperAscii(value) == "TAB") {
        r_.import.separator = '\t';
      } else if (sep.size() == 1) {
        r_.import.separator = sep[0];
      } else {
        return fail(txt::kProblemSeparator);
      }
      // Counted rather than flagged, so that check can tell no format from several.
      importFormats_++;
      r_.import.format = ImportFormat::delimited;
    } else if (name == "--keep-quotes") {
      r_.import.removeQuotes = false;
      keepQuotes_ = true;
    } else if (name == "--plain") {
      importFormats_++;
      r_.import.format = ImportFormat::plain;
    } else if (name == "--fixed" || name == "--lines") {
      importFormats_++;
      r_.import.format = name == "--fixed" ? ImportFormat::fixed : ImportFormat::lines;
      r_.import.definition = value;
    }
    return true;
  }

  // What only the options together tell.
  void check() {
    // A value can be there and still be empty, as in "--print=", so the names are tested as well.
    // The chain reports one problem, and the settings file is looked at only when everything
    // before it passed.
    if (r_.kind == CommandKind::print && r_.document.empty()) {
      fail(txt::kProblemPrintDocument);
    } else if (r_.kind == CommandKind::exportLabels && (r_.document.empty() || r_.out.empty())) {
      fail(txt::kProblemExportArguments);
    } else if (r_.kind == CommandKind::importLabels && (r_.import.source.empty() || r_.document.empty())) {
      fail(txt::kProblemImportArguments);
    } else if (r_.matchCase && !r_.search) {
      fail(txt::kProblemMatchCase);
    } else if ((r_.descending || r_.ignoreCase) && !r_.sort) {
      fail(txt::kProblemSortOptions);
    } else if (r_.copies != 0 && !r_.copiesField.empty()) {
      fail(txt::kProblemCopiesTwice);
    } else if (r_.kind == CommandKind::importLabels && importFormats_ != 1) {
      fail(txt::kProblemImportFormat);
    } else if (keepQuotes_ && r_.import.format != ImportFormat::delimited) {
      fail(txt::kProblemKeepQuotes);
    } else if (!r_.settingsFile.empty()) {
      checkSettings();
    }
  }

  // The settings file's kind: its extension, or the --kind given.
  void checkSettings() {
    const std::string ext = extensionOf(r_.settingsFile);
    const int byName = ext == ".ENV" ? 1 : ext == ".RPT" ? 2 : 0;
    // Settings never go with labels (0). Otherwise a known extension must agree with a given kind:
    // "a.rpt" with envelopes is 2 against 1 and fails, while "a.txt" with reports passes on the
    // kind alone.
    if (r_.printKind == 0 || (byName != 0 && r_.printKind > 0 && r_.printKind != byName)) {
      fail(txt::kProblemSettingsKind);
    } else if (byName == 0 && r_.printKind < 0) {
      fail(txt::kProblemSettingsFile);
    } else if (r_.printKind < 0) {
      // With no --kind, the extension sets it: "a.env" alone makes the run print envelopes.
      r_.printKind = byName;
    }
  }

  ParsedCommandLine& out_;
  CommandRequest& r_;
  // One of the kFor bits, 0 until chooseCommand has run.
  unsigned command_ = 0;
  int importFormats_ = 0;
  bool keepQuotes_ = false;
};

}  // namespace

// When this is false, parseCommandLine would report a problem, since it refuses bare arguments and
// an empty list.
bool usesOptions(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--", 0) == 0; });
}

bool parseSortKeys(const std::string& text, CommandRequest& request) {
  const size_t comma = text.find(',');
  SortKeyArgument first, second;
  // Without a comma the position is npos and substr takes the whole text. The keys are read into
  // locals, so request stays unchanged unless both are good.
  if (!parseSortKey(std::string_view(text).substr(0, comma), first)) return false;
  const bool two = comma != std::string::npos;
  // A comma must be followed by a full key, and a third key fails because its comma ends up in the
  // second key's mode.
  if (two && !parseSortKey(std::string_view(text).substr(comma + 1), second)) return false;
  request.sort = true;
  request.key1 = first;
  request.secondKey = two;
  request.key2 = two ? second : SortKeyArgument{};
  return true;
}

// Look at problem before using the request: after a failure it may be partly filled.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine out;
  Parser(out).run(args);
  return out;
}

}  // namespace vlr
