// The random-key run: vlr, vlrprint and vlrdoc driven headless with long
// random key and mouse scripts, each started on a screen of screens.h and
// typed at with that screen's keys. Every run is fenced in a directory of
// its own: the program directory is a copy there (with damaged files of the
// kinds the pickers list beside the good ones), HOME, XDG_CONFIG_HOME,
// XDG_STATE_HOME, TMPDIR, TMUX_TMPDIR and the working directory are inside
// it, the printer ports are files there, COMSPEC and SHELL are /bin/true,
// TMUX is unset, and a Landlock ruleset lets the program write nowhere else
// (nor signal any process outside it). A run fails when the program dies by
// a signal or ends with a status other than 0 or 3, when a sanitizer
// reports, or when it has not ended after its time limit (a hang: a used-up
// script always ends a program that waits for a key).
//
// Every script is made from the seed and the run's number alone, so any run
// can be made again: random_keys --dist DIR --seed S --run N --keep.
// A failing run is kept with its script, its dumps, its output, a script
// cut down to the shortest start that still fails, and a line to repeat it.
//
// Usage: random_keys --dist DIR [--program vlr|vlrprint|vlrdoc|all]
//          [--keys N] [--seconds S] [--script-keys K] [--jobs J]
//          [--seed S] [--run N] [--work DIR] [--keep] [--no-shrink]
//          [--check-entries]
// --keys N: run until N keys were delivered (per program); --seconds S:
// stop starting runs after S seconds. Exit status 0 no finding, 1 findings,
// 2 bad usage, 77 the run cannot be fenced here (no Landlock).
#include <fcntl.h>
#include <linux/landlock.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "screens.h"
#include "settings/configuration.h"

namespace fs = std::filesystem;
using namespace vlr::randomkeys;

namespace {

// ---------------------------------------------------------------- options

struct Options {
  std::string dist;
  std::string program = "all";
  long long keys = 0;       // keys to deliver per program (0: no count)
  double seconds = 0;       // time bound for starting runs (0: none)
  int scriptKeys = 2000;    // keys of one script
  int jobs = 4;
  uint64_t seed = 1;
  long long onlyRun = -1;   // only this run
  std::string work;
  bool keep = false;
  bool shrink = true;
  bool checkEntries = false;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "random_keys: %s\n(see the head of tests/random_keys/random_keys.cpp)\n", why);
  std::exit(2);
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "--dist") o.dist = value();
    else if (a == "--program") o.program = value();
    else if (a == "--keys") o.keys = std::stoll(value());
    else if (a == "--seconds") o.seconds = std::stod(value());
    else if (a == "--script-keys") o.scriptKeys = std::stoi(value());
    else if (a == "--jobs") o.jobs = std::max(1, std::stoi(value()));
    else if (a == "--seed") o.seed = std::stoull(value());
    else if (a == "--run") o.onlyRun = std::stoll(value());
    else if (a == "--work") o.work = value();
    else if (a == "--keep") o.keep = true;
    else if (a == "--no-shrink") o.shrink = false;
    else if (a == "--check-entries") o.checkEntries = true;
    else usage(("unknown option " + a).c_str());
  }
  if (o.dist.empty()) usage("--dist is needed");
  if (o.program != "all" && o.program != "vlr" && o.program != "vlrprint" && o.program != "vlrdoc")
    usage("--program is vlr, vlrprint, vlrdoc or all");
  if (o.keys == 0 && o.seconds == 0 && o.onlyRun < 0 && !o.checkEntries) o.seconds = 20;
  return o;
}

// ---------------------------------------------------------------- scripts

// One item of a script: its notation, and whether it is a key or mouse
// action (counted) rather than a dump.
struct Item {
  std::string text;
  bool counted = true;
};

struct Script {
  const ScreenKeys* row = nullptr;
  std::vector<Item> items;  // the random part (the row's entry comes first)
  int keys() const {
    int n = 0;
    for (const Item& i : items) n += i.counted;
    return n;
  }
};

// A dump every kDumpEvery keys shows how far the program got and where.
constexpr int kDumpEvery = 25;

const char* const kAnyKeys[] = {
    "<Enter>", "<Esc>", "<Tab>", "<S-Tab>", "<BS>", "<Space>", "<Up>", "<Down>", "<Left>", "<Right>",
    "<PgUp>", "<PgDn>", "<Home>", "<End>", "<Ins>", "<Del>", "<C-Left>", "<C-Right>", "<C-Home>", "<C-End>",
    "<C-PgUp>", "<C-PgDn>", "<F1>", "<F2>", "<F3>", "<F4>", "<F5>", "<F6>", "<F7>", "<F8>", "<F9>", "<F10>",
    "<S-F1>", "<S-F2>", "<S-F5>", "<S-F10>", "<C-F1>", "<C-F5>", "<A-F1>", "<A-F2>", "<A-F10>", "<A-A>",
    "<A-D>", "<A-E>", "<A-F>", "<A-K>", "<A-L>", "<A-M>", "<A-P>", "<A-Q>", "<A-S>", "<A-T>", "<A-V>",
    "<A-X>", "<A-0>", "<A-5>", "<A-9>", "<C-A>", "<C-C>", "<C-E>", "<C-K>", "<C-P>", "<C-R>", "<C-Y>",
    "<C-Z>", "a", "Z", "5", "<<", ">", "-", "*", "?", ".", "/", "\\", "é", "╔", "░", "½"};

const char* const kExtraCharacters[] = {"é", "ü", "ß", "£", "╔", "═", "░", "½", "ñ", "Ç"};

class Generator {
 public:
  explicit Generator(uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  std::string character() {
    const int r = below(100);
    if (r < 6) return kExtraCharacters[below(static_cast<int>(std::size(kExtraCharacters)))];
    const char c = static_cast<char>(' ' + below(95));
    if (c == '<') return "<<";
    if (c == ' ') return "<Space>";
    return std::string(1, c);
  }

  std::string mouse() {
    const int r = below(100);
    int row, col = 1 + below(80);
    if (r < 35)
      row = 20 + below(4);  // the menu bar and its description
    else if (r < 70)
      row = 2 + below(17);  // the work area
    else
      row = 1 + below(25);
    const std::string at = std::to_string(row) + " " + std::to_string(col);
    const int kind = below(100);
    if (kind < 75) return "<Click " + at + ">";
    if (kind < 88) return "<RClick " + at + ">";
    // A drag: pressed here, let go elsewhere a moment later.
    return "<Press " + at + "><Wait 1><Release " + std::to_string(1 + below(25)) + " " +
           std::to_string(1 + below(80)) + ">";
  }

  // One item drawn from the row's weights.
  std::string draw(const ScreenKeys& row) {
    int total = 0;
    for (const WeightedKey& k : row.keys) total += k.weight;
    int pick = below(total);
    const char* key = row.keys.back().key;
    for (const WeightedKey& k : row.keys) {
      if (pick < k.weight) {
        key = k.key;
        break;
      }
      pick -= k.weight;
    }
    const std::string k = key;
    if (k == "#text") {
      std::string s;
      for (int n = 1 + below(8); n > 0; --n) s += character();
      return s;
    }
    if (k == "#long") {
      std::string s;
      const int n = 20 + below(71);
      if (below(3) == 0) return std::string(static_cast<size_t>(n), static_cast<char>('0' + below(10)));
      for (int i = 0; i < n; ++i) s += character();
      return s;
    }
    if (k == "#letter") {
      const char c = static_cast<char>((below(2) ? 'a' : 'A') + below(26));
      return std::string(1, c);
    }
    if (k == "#digit") return std::string(1, static_cast<char>('0' + below(10)));
    if (k == "#click") return mouse();
    if (k == "#any") {
      if (below(4) == 0) return character();
      return kAnyKeys[below(static_cast<int>(std::size(kAnyKeys)))];
    }
    return k;
  }

 private:
  std::mt19937_64 random_;
};

// The rows of a program, and the script of run n: its row and keys come
// from the seed and n alone.
std::vector<const ScreenKeys*> rowsOf(const std::string& program) {
  std::vector<const ScreenKeys*> rows;
  for (const ScreenKeys& r : screenTable())
    if (program == r.program) rows.push_back(&r);
  return rows;
}

uint64_t mix(uint64_t a, uint64_t b) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 29);
}

Script makeScript(const std::string& program, uint64_t seed, long long run, int keys) {
  const auto rows = rowsOf(program);
  Generator g(mix(seed, static_cast<uint64_t>(run) * 3 + std::hash<std::string>{}(program)));
  Script s;
  s.row = rows[static_cast<size_t>(run) % rows.size()];
  for (int k = 1; k <= keys; ++k) {
    // Now and then a pause, as a user's (the program's clock moves on).
    if (g.below(200) == 0) s.items.push_back({"<Wait " + std::to_string(1 + g.below(40)) + ">", false});
    std::string item = g.draw(*s.row);
    const bool counted = item.rfind("<Wait", 0) != 0;  // a pause of the table is no key
    s.items.push_back({std::move(item), counted});
    if (k % kDumpEvery == 0) s.items.push_back({"<Screen>", false});
  }
  return s;
}

// The script text: the row's entry, then items, a few to a line (line breaks
// are not keys).
std::string scriptText(const Script& s, size_t itemCount) {
  std::string text = std::string(s.row->entry) + "\n";
  size_t column = 0;
  for (size_t i = 0; i < itemCount && i < s.items.size(); ++i) {
    text += s.items[i].text;
    column += s.items[i].text.size();
    if (column > 70) {
      text += '\n';
      column = 0;
    }
  }
  return text + "\n";
}

// ---------------------------------------------------------------- fences

// Landlock: everything may be read, but written, made or removed only
// beneath the run's directory (and /dev/null written); no signal leaves it.
int landlockAbi() {
  static const int abi = [] {
    long v = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return v < 0 ? 0 : static_cast<int>(v);
  }();
  return abi;
}

// The kernel's Landlock interface, from its ABI (the system's header may be
// older than the kernel).
struct RulesetAttr {
  uint64_t handledAccessFs = 0;
  uint64_t handledAccessNet = 0;  // ABI 4
  uint64_t scoped = 0;            // ABI 6
};
constexpr uint64_t kAccessFsRefer = 1ull << 13;     // ABI 2
constexpr uint64_t kAccessFsTruncate = 1ull << 14;  // ABI 3
constexpr uint64_t kScopeAbstractUnixSocket = 1ull << 0, kScopeSignal = 1ull << 1;

uint64_t writeRights(int abi) {
  uint64_t r = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
               LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
               LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
               LANDLOCK_ACCESS_FS_MAKE_SYM;
  if (abi >= 2) r |= kAccessFsRefer;
  if (abi >= 3) r |= kAccessFsTruncate;
  return r;
}

bool addRule(int ruleset, const std::string& path, uint64_t rights) {
  struct landlock_path_beneath_attr beneath = {};
  beneath.allowed_access = rights;
  beneath.parent_fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (beneath.parent_fd < 0) return false;
  const bool ok = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0;
  ::close(beneath.parent_fd);
  return ok;
}

// In the child, before exec: false when the fence could not be put up.
bool fenceIn(const std::string& dir) {
  const int abi = landlockAbi();
  if (abi < 1) return false;
  RulesetAttr attr;
  attr.handledAccessFs = writeRights(abi);
  if (abi >= 6) attr.scoped = kScopeSignal | kScopeAbstractUnixSocket;
  const size_t size = abi >= 6 ? sizeof attr : abi >= 4 ? 2 * sizeof(uint64_t) : sizeof(uint64_t);
  const int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, size, 0));
  if (ruleset < 0) return false;
  uint64_t devNull = LANDLOCK_ACCESS_FS_WRITE_FILE | (abi >= 3 ? kAccessFsTruncate : 0);
  if (!addRule(ruleset, dir, writeRights(abi)) || !addRule(ruleset, "/dev/null", devNull)) return false;
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  if (syscall(SYS_landlock_restrict_self, ruleset, 0) != 0) return false;
  ::close(ruleset);
  return true;
}

// ---------------------------------------------------------------- runs

enum class Outcome { Ok, Crash, Sanitizer, Hang, Status, NoStart };

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Ok: return "ok";
    case Outcome::Crash: return "crash";
    case Outcome::Sanitizer: return "sanitizer report";
    case Outcome::Hang: return "hang";
    case Outcome::Status: return "exit status";
    case Outcome::NoStart: return "did not start";
  }
  return "?";
}

struct RunResult {
  Outcome outcome = Outcome::Ok;
  int status = 0;         // exit status, 128 + signal
  long long delivered = 0;
  int dumps = 0;
  std::string detail;     // the first line of a report
  std::vector<std::string> screensSeen;
};

struct Running {
  pid_t pid = -1;
  std::string dir;
  std::string program;
  long long run = 0;
  Script script;
  size_t items = 0;  // items of the script given
  std::chrono::steady_clock::time_point deadline;
  bool killed = false;
};

bool copyProgramFiles(const std::string& dist, const std::string& home) {
  std::error_code ec;
  fs::create_directories(home, ec);
  for (const auto& e : fs::directory_iterator(dist, ec)) {
    if (!e.is_regular_file()) continue;
    // The programs themselves are run from the build; their files are copied.
    if ((e.status().permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    fs::copy_file(e.path(), home + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

// VLR.CNF with the defaults and the first-run mark set (the introduction seen).
std::string seenConfiguration() {
  vlr::resetConfiguration();
  vlr::config.firstRun = 1;
  return vlr::configurationImage(vlr::config);
}

// Damaged files beside the good ones, for the pickers to open: the seeds of
// the fuzz targets of label files, formats, printer definitions and dBASE
// tables, as BADn.LAB, BADn.LBF, BADn.PRD and BADn.DBF.
void addDamagedFiles(const std::string& home) {
#ifdef VLR_SOURCE_DIR
  const std::string corpora = std::string(VLR_SOURCE_DIR) + "/fuzz/corpus/";
  const std::pair<const char*, const char*> kinds[] = {
      {"label_file_fuzz", ".LAB"}, {"format_fuzz", ".LBF"}, {"prd_fuzz", ".PRD"}, {"dbf_fuzz", ".DBF"}};
  std::error_code ec;
  for (const auto& [corpus, extension] : kinds) {
    std::vector<fs::path> files;  // by name, so that BADn is the same file on every machine
    for (const auto& e : fs::directory_iterator(corpora + corpus, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    int n = 0;
    for (const fs::path& f : files)
      fs::copy_file(f, home + "/BAD" + std::to_string(++n) + extension, fs::copy_options::overwrite_existing, ec);
  }
#else
  (void)home;
#endif
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> environmentFor(const std::string& dir, const std::string& home) {
  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin",
      "LANG=C.UTF-8",
      "LC_ALL=C.UTF-8",
      "HOME=" + dir + "/user",
      "XDG_CONFIG_HOME=" + dir + "/user/config",
      "XDG_STATE_HOME=" + dir + "/user/state",
      "XDG_DATA_HOME=" + dir + "/user/data",
      "XDG_CACHE_HOME=" + dir + "/user/cache",
      "TMPDIR=" + dir + "/tmp",
      "TMUX_TMPDIR=" + dir + "/tmp",
      "COMSPEC=/bin/true",
      "SHELL=/bin/true",
      "VLR_HOME=" + home,
      "VLR_KEYS=" + dir + "/keys.txt",
      "VLR_SCREEN=" + dir + "/screen.txt",
      "VLR_NOW=2024-03-15T10:30:00",
      "VLR_LPT1=" + dir + "/lpt1.out",
      "VLR_LPT2=" + dir + "/lpt2.out",
      "VLR_LPT3=" + dir + "/lpt3.out",
  };
  // The sanitizers' settings pass through, with an exit status of their own.
  std::string asan = "ASAN_OPTIONS=exitcode=86:detect_leaks=1";
  if (const char* a = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + a;
  env.push_back(asan);
  std::string ubsan = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86";
  if (const char* u = std::getenv("UBSAN_OPTIONS")) ubsan += std::string(":") + u;
  env.push_back(ubsan);
  return env;
}

// Starts one run in dir: false when it could not be started.
bool startRun(const Options& o, Running& r) {
  std::error_code ec;
  fs::remove_all(r.dir, ec);
  const std::string home = r.dir + "/home";
  if (!copyProgramFiles(o.dist, home)) return false;
  addDamagedFiles(home);
  for (const char* sub : {"/user/config", "/user/state", "/user/data", "/user/cache", "/tmp"})
    fs::create_directories(r.dir + sub, ec);
  std::vector<std::string> args = r.script.row->args;
  bool first = false;
  if (!args.empty() && args[0] == "#first") {
    first = true;
    args.erase(args.begin());
  }
  if (r.program == "vlr" && !first) writeFile(home + "/VLR.CNF", seenConfiguration());
  writeFile(r.dir + "/keys.txt", scriptText(r.script, r.items));
  const std::string exe = o.dist + "/" + r.program;
  const auto env = environmentFor(r.dir, home);

  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setpgid(0, 0);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open((r.dir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((r.dir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (::chdir(home.c_str()) != 0) ::_exit(125);
    if (!fenceIn(r.dir)) {
      std::fprintf(stderr, "random_keys: the Landlock fence could not be put up\n");
      ::_exit(124);
    }
    std::vector<char*> argv, envp;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(exe.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  r.pid = pid;
  // A second a thousand keys is far more than any run needs: the program's
  // clock is virtual and nothing waits for real time.
  const int limit = 30 + static_cast<int>(r.script.keys() / 50);
  r.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
  r.killed = false;
  return true;
}

std::vector<std::string> dumpsOf(const std::string& text) {
  std::vector<std::string> dumps;
  size_t start = 0;
  for (size_t p = text.find("----\n", start); p != std::string::npos; p = text.find("----\n", start)) {
    if (p == 0 || text[p - 1] == '\n') {
      dumps.push_back(text.substr(start, p - start));
      start = p + 5;
    } else {
      start = p + 5;
    }
  }
  return dumps;
}

RunResult judge(const Running& r, int raw) {
  RunResult res;
  res.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  const std::string err = readFile(r.dir + "/stderr.txt");
  const std::string screen = readFile(r.dir + "/screen.txt");
  const auto dumps = dumpsOf(screen);
  res.dumps = static_cast<int>(dumps.size());
  int given = 0;
  for (size_t i = 0; i < r.items && i < r.script.items.size(); ++i) given += r.script.items[i].counted;
  // A used-up script (status 3) delivered everything; a program that ended
  // itself got at least the keys before its last periodic dump.
  res.delivered = res.status == 3 ? given : std::min<long long>(given, static_cast<long long>(kDumpEvery) *
                                                                            std::max(0, res.dumps - 1));
  for (const std::string& d : dumps)
    for (const ScreenKeys& row : screenTable())
      if (r.program == row.program && d.find(row.signature) != std::string::npos) res.screensSeen.push_back(row.screen);

  auto firstLineWith = [&err](const char* what) -> std::string {
    size_t p = err.find(what);
    if (p == std::string::npos) return "";
    size_t start = err.rfind('\n', p);
    start = start == std::string::npos ? 0 : start + 1;
    return err.substr(start, err.find('\n', p) - start);
  };
  std::string report;
  for (const char* what : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "ERROR: "})
    if (report.empty()) report = firstLineWith(what);
  if (r.killed) {
    res.outcome = Outcome::Hang;
    res.detail = "still running after its time limit";
  } else if (!report.empty() || res.status == 86) {
    res.outcome = Outcome::Sanitizer;
    res.detail = report.empty() ? "sanitizer exit status" : report;
  } else if (res.status == 124 || res.status == 125 || res.status == 127) {
    res.outcome = Outcome::NoStart;
    res.detail = err.substr(0, err.find('\n'));
  } else if (res.status > 128) {
    res.outcome = Outcome::Crash;
    res.detail = std::string("killed by signal ") + strsignal(res.status - 128);
  } else if (res.status != 0 && res.status != 3) {
    res.outcome = Outcome::Status;
    res.detail = "exit status " + std::to_string(res.status) + ": " + err.substr(0, err.find('\n'));
  }
  return res;
}

// Runs one script to its end (used for shrinking and single runs).
RunResult runOnce(const Options& o, Running r) {
  if (!startRun(o, r)) {
    RunResult res;
    res.outcome = Outcome::NoStart;
    res.detail = "could not be started";
    return res;
  }
  int raw = 0;
  while (::waitpid(r.pid, &raw, WNOHANG) == 0) {
    if (!r.killed && std::chrono::steady_clock::now() > r.deadline) {
      ::kill(-r.pid, SIGKILL);
      r.killed = true;
    }
    ::usleep(5000);
  }
  return judge(r, raw);
}

std::string repeatLine(const Options& o, const Running& r) {
  return "random_keys --dist " + o.dist + " --program " + r.program + " --seed " + std::to_string(o.seed) +
         " --run " + std::to_string(r.run) + " --script-keys " + std::to_string(o.scriptKeys) + " --keep";
}

// The shortest start of the script that still fails the same way.
void shrink(const Options& o, const Running& failed, const RunResult& how) {
  size_t good = 0, bad = failed.items;
  int tries = 0;
  // A hang costs its whole time limit a try: fewer of them.
  const int maxTries = how.outcome == Outcome::Hang ? 6 : 24;
  while (bad - good > 1 && tries < maxTries) {
    ++tries;
    Running r = failed;
    r.dir = failed.dir + "-shrink";
    r.items = (good + bad) / 2;
    const RunResult res = runOnce(o, r);
    if (res.outcome == how.outcome)
      bad = r.items;
    else
      good = r.items;
  }
  std::error_code ec;
  fs::remove_all(failed.dir + "-shrink", ec);
  writeFile(failed.dir + "/shortest-keys.txt", scriptText(failed.script, bad));
  std::printf("    the shortest failing start: %zu of %zu items, %s/shortest-keys.txt\n", bad, failed.items,
              failed.dir.c_str());
}

struct Totals {
  long long runs = 0, generated = 0, delivered = 0;
  std::map<int, int> statuses;
  std::map<std::string, int> seen;
  int findings = 0;
};

// Checks that every row's entry leads to its screen: the run of the entry
// alone shows the signature.
int checkEntries(const Options& o) {
  int bad = 0;
  long long n = 0;
  for (const ScreenKeys& row : screenTable()) {
    Running r;
    r.program = row.program;
    r.run = n++;
    r.dir = o.work + "/entry";
    r.script.row = &row;
    r.script.items = {{"<Screen>", false}};
    r.items = 1;
    const RunResult res = runOnce(o, r);
    const std::string screen = readFile(r.dir + "/screen.txt");
    const auto dumps = dumpsOf(screen);
    const bool shows = !dumps.empty() && dumps[0].find(row.signature) != std::string::npos;
    std::printf("%-9s %-28s %s\n", row.program, row.screen, shows ? "ok" : "NOT REACHED");
    if (!shows) {
      ++bad;
      if (!dumps.empty()) std::printf("%s", dumps[0].c_str());
    }
    (void)res;
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parseOptions(argc, argv);
  o.dist = fs::absolute(o.dist).lexically_normal().string();
  for (const char* p : {"vlr", "vlrprint", "vlrdoc"}) {
    if (::access((o.dist + "/" + p).c_str(), X_OK) != 0) {
      std::fprintf(stderr, "random_keys: %s/%s is not built\n", o.dist.c_str(), p);
      return 1;
    }
  }
  if (landlockAbi() < 1) {
    std::printf("SKIP: this kernel has no Landlock: the programs cannot be fenced in, so they are not run\n");
    return 77;
  }
  bool ownWork = false;
  if (o.work.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vlr-random-keys-XXXXXX";
    if (!::mkdtemp(pattern.data())) return 1;
    o.work = pattern;
    ownWork = true;
  }
  fs::create_directories(o.work);
  o.work = fs::canonical(o.work).string();
  if (o.checkEntries) {
    const int rc = checkEntries(o);
    if (ownWork) fs::remove_all(o.work);
    return rc;
  }

  std::vector<std::string> programs;
  if (o.program == "all")
    programs = {"vlr", "vlrprint", "vlrdoc"};
  else
    programs = {o.program};
  std::map<std::string, Totals> totals;
  std::map<std::string, long long> nextRun;
  const auto start = std::chrono::steady_clock::now();
  auto timeUp = [&] {
    return o.seconds > 0 &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= o.seconds;
  };
  auto programDone = [&](const std::string& p) {
    if (o.onlyRun >= 0) return nextRun[p] > 0;
    return o.keys > 0 && totals[p].delivered >= o.keys;
  };
  auto allDone = [&] {
    for (const std::string& p : programs)
      if (!programDone(p)) return false;
    return true;
  };

  std::printf("random_keys: seed %llu, %s, %d keys a script, %d at a time, in %s\n",
              static_cast<unsigned long long>(o.seed), o.program.c_str(), o.scriptKeys, o.jobs, o.work.c_str());
  std::fflush(stdout);
  std::vector<Running> running;
  size_t turn = 0;
  int findings = 0;
  for (;;) {
    // Start runs while there is room, in turn over the programs not done.
    while (static_cast<int>(running.size()) < o.jobs && !timeUp() && !allDone()) {
      std::string p;
      for (size_t k = 0; k < programs.size() && p.empty(); ++k) {
        const std::string& c = programs[(turn + k) % programs.size()];
        if (!programDone(c)) p = c;
      }
      ++turn;
      if (p.empty()) break;
      // A program whose count is reached by the runs still going waits.
      long long pending = 0;
      for (const Running& r : running)
        if (r.program == p) pending += r.script.keys();
      if (o.keys > 0 && totals[p].delivered + pending >= o.keys) break;
      Running r;
      r.program = p;
      r.run = o.onlyRun >= 0 ? o.onlyRun : nextRun[p];
      ++nextRun[p];
      r.script = makeScript(p, o.seed, r.run, o.scriptKeys);
      r.items = r.script.items.size();
      r.dir = o.work + "/" + p + "-" + std::to_string(r.run);
      if (!startRun(o, r)) {
        std::printf("FAIL %s run %lld: could not be started\n", p.c_str(), r.run);
        ++findings;
        continue;
      }
      totals[p].generated += r.script.keys();
      running.push_back(std::move(r));
    }
    if (running.empty()) break;
    // Reap what ended; stop what ran out of time.
    bool reaped = false;
    for (size_t i = 0; i < running.size();) {
      Running& r = running[i];
      int raw = 0;
      const pid_t done = ::waitpid(r.pid, &raw, WNOHANG);
      if (done == 0) {
        if (!r.killed && std::chrono::steady_clock::now() > r.deadline) {
          ::kill(-r.pid, SIGKILL);
          r.killed = true;
        }
        ++i;
        continue;
      }
      reaped = true;
      ::kill(-r.pid, SIGKILL);  // what the program left behind in its group
      const RunResult res = judge(r, raw);
      Totals& t = totals[r.program];
      ++t.runs;
      t.delivered += res.delivered;
      ++t.statuses[res.status];
      for (const std::string& s : res.screensSeen) ++t.seen[s];
      if (res.outcome != Outcome::Ok) {
        ++findings;
        ++t.findings;
        std::printf("FAIL %s run %lld (from %s): %s: %s\n    kept in %s\n    again: %s\n", r.program.c_str(), r.run,
                    r.script.row->screen, outcomeName(res.outcome), res.detail.c_str(), r.dir.c_str(),
                    repeatLine(o, r).c_str());
        writeFile(r.dir + "/again.txt", repeatLine(o, r) + "\n");
        std::fflush(stdout);
        if (o.shrink) shrink(o, r, res);
        std::fflush(stdout);
      } else if (!o.keep) {
        std::error_code ec;
        fs::remove_all(r.dir, ec);
      }
      running.erase(running.begin() + static_cast<long>(i));
    }
    if (!reaped) ::usleep(5000);
  }

  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& p : programs) {
    const Totals& t = totals[p];
    std::printf("%s: %lld runs, %lld keys and mouse actions given, %lld delivered (at least), %d finding(s)\n",
                p.c_str(), t.runs, t.generated, t.delivered, t.findings);
    std::printf("  exit statuses:");
    for (const auto& [status, count] : t.statuses) std::printf(" %d x%d", status, count);
    std::printf("\n  screens seen in dumps:");
    for (const ScreenKeys& row : screenTable())
      if (p == row.program) std::printf(" %s %d;", row.screen, t.seen.count(row.screen) ? t.seen.at(row.screen) : 0);
    std::printf("\n");
  }
  std::printf("random_keys: %.1f s, %d finding(s)\n", took, findings);
  if (ownWork && findings == 0 && !o.keep) fs::remove_all(o.work);
  return findings == 0 ? 0 : 1;
}
