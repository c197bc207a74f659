// Test helpers for driving the screen layer and the programs headless.
//
// In-process (unit tests):
//   vlr::test::startHeadless("abc<Enter>");   // fresh video + screen state,
//                                              // a headless console on the script
//   ... code under test calls getKey() ...
//   vlr::test::screenText()      25 rows as UTF-8 (what a dump shows)
//   vlr::test::rowText(3)        row 3 as raw CP437 bytes
//   vlr::test::rowUtf8(3)        row 3 as UTF-8
//   vlr::attrAt(row, col)        an attribute (platform/video.h)
//   vlr::test::stopHeadless()    no console again (unit-test default)
// The in-process console gives no more keys once its script is used up
// (a program run would end with status 3 there); code that keeps waiting
// for a key after that is stopped with a message (abort) after 100000 idle
// reads, so a missing ending key fails fast instead of hanging.
//
// Whole programs (end-to-end tests):
//   auto run = vlr::test::runProgram("vlr", "<Esc>y", {.home = dir});
//   run.status         exit status (3: the script was used up)
//   run.dumps          every screen dump, each 25 UTF-8 lines (run.attrs:
//                      the attribute lines when withAttributes was set)
//   run.errorText      what the program wrote to standard error
// The program is taken from VLR_DIST_DIR (or is a path); VLR_KEYS, VLR_SCREEN, VLR_HOME and
// VLR_NOW are set for it (VLR_NOW defaults to a fixed moment).
// vlr shows its introduction at the main menu until a VLR.CNF records that
// it was seen. Unless firstStart is set, a home without VLR.CNF gets one
// with the default settings and that mark (a run in the dist directory
// itself runs in a copy of it instead), so scripts meet the main menu.
#pragma once
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"

namespace vlr::test {

// ---- in-process ------------------------------------------------------------

// Resets video and screen state and installs a headless console on script.
// Returns "" or the script's error.
inline std::string startHeadless(const std::string& script, const std::string& dumpPath = "",
                                 bool dumpAttributes = false) {
  resetVideo();
  resetScreenState();
  std::string error;
  auto console = makeHeadlessConsole(script, dumpPath, dumpAttributes, error, false);
  setConsoleForTest(std::move(console));
  return error;
}

// Back to no console; the headless console's final dump is not written.
inline void stopHeadless() { setConsoleForTest(nullptr); }

inline std::string rowText(int row) {
  std::string s;
  for (int col = 1; col <= kScreenCols; ++col) s += static_cast<char>(charAt(row, col));
  return s;
}

inline std::string rowUtf8(int row) { return cp437ToUtf8(rowText(row)); }

inline std::vector<std::string> screenText() {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) rows.push_back(rowUtf8(row));
  return rows;
}

// Keys read with getKey until the script gives none for a while (a <Wait>
// in the script shows up as zeros, which are skipped); at most max keys.
inline std::vector<int> readKeys(int max, int patience = 200) {
  std::vector<int> keys;
  int idle = 0;
  while (static_cast<int>(keys.size()) < max && idle < patience) {
    int k = getKey();
    if (k == 0) {
      ++idle;
      continue;
    }
    idle = 0;
    keys.push_back(k);
  }
  return keys;
}

// ---- dumps -----------------------------------------------------------------

struct Dump {
  std::vector<std::string> lines;  // 25 rows, UTF-8
  std::vector<std::string> attrs;  // 25 rows of 160 hex digits, when dumped
};

// Splits a VLR_SCREEN file: every dump ends with a line "----".
inline std::vector<Dump> parseDumps(const std::string& text, bool withAttributes) {
  std::vector<Dump> dumps;
  Dump current;
  std::istringstream in(text);
  std::string line;
  bool textLine = true;
  while (std::getline(in, line)) {
    if (line == "----") {
      dumps.push_back(current);
      current = Dump{};
      textLine = true;
      continue;
    }
    if (!withAttributes || textLine)
      current.lines.push_back(line);
    else
      current.attrs.push_back(line);
    if (withAttributes) textLine = !textLine;
  }
  return dumps;
}

// True when a line of the dump holds text (UTF-8).
inline bool shows(const Dump& d, const std::string& text) {
  for (const auto& line : d.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The attribute of a cell of a dump taken with attributes.
inline int attrAt(const Dump& d, int row, int col) {
  return std::stoi(d.attrs[row - 1].substr((col - 1) * 2, 2), nullptr, 16);
}

inline std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text split at "\n" (a last line without one is a line too;
// a final "\n" makes no empty line after it).
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Replaces CR LF by LF; fails the test on a line that does not end in CR LF.
inline std::string unixLines(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else {
      EXPECT_NE(bytes[i], '\n') << "a line ends without CR at byte " << i;
      out += bytes[i];
    }
  }
  return out;
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// ---- whole programs --------------------------------------------------------

struct RunOptions {
  std::string home;  // VLR_HOME ("" = the dist directory)
  bool firstStart = false;  // vlr: no VLR.CNF is put in place, the introduction shows
  std::string cwd;   // working directory ("" = home)
  std::string now = "2024-03-15T10:30:00";
  bool withAttributes = false;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // further variables
  // A program still running after this long is killed (status 128 + 9), so
  // that a program that hangs fails its test instead of stopping the run.
  int timeoutSeconds = 60;
  long fileSizeLimit = 0;  // bytes (ulimit -f) for the program; 0 none
  std::string input;       // standard input ("" = /dev/null)
  // Run as the user nobody when the tests run as root, so that a directory
  // of mode 0555 cannot be written (root writes anywhere).
  bool unprivileged = false;
};

struct RunResult {
  int status = -1;  // exit status; 128 + n for a signal
  std::vector<Dump> dumps;
  std::string errorText;
  std::string outputText;
};

inline std::string distDir() {
  const char* d = std::getenv("VLR_DIST_DIR");
#ifdef VLR_DIST_DIR
  if (!d) d = VLR_DIST_DIR;
#endif
  return d ? d : ".";
}

// Loads the VLRTXT.OVL the build put into the program directory (a build
// dependency of every test program). False when it cannot be read or is no
// overlay.
inline bool loadShippedOverlay() {
  const std::string image = readFileText(distDir() + "/VLRTXT.OVL");
  return !image.empty() && setTextOverlayImage(image, true) == 0;
}

// A fresh directory under the system's temporary directory.
inline std::string makeTempDir(const std::string& tag = "vlrtest") {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return "";
  return std::string(buf.data());
}

// An environment variable set (or, with nullptr, unset) for as long as the
// object lives; the old value comes back even when an assertion fails.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

// A temporary directory that is removed, with all it holds, when the
// object goes: the one way tests make scratch directories.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "vlrtest") : path_(makeTempDir(tag)) {}
  ~TempDir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // The path of a file in it.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // With a final "/", for code that adds names itself.
  std::string slash() const { return path_ + "/"; }

 private:
  std::string path_;
};

// Copies the program directory's files (no subdirectories) into home.
inline bool copyProgramDirectoryInto(const std::string& home) {
  DIR* d = ::opendir(distDir().c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    const std::string from = distDir() + "/" + e->d_name;
    struct stat st;
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    writeFileBytes(home + "/" + e->d_name, readFileText(from));
    ::chmod((home + "/" + e->d_name).c_str(), st.st_mode & 07777);
  }
  ::closedir(d);
  return true;
}

// A fresh copy of the program directory, for a run that writes files or
// changes them. Returns "" when it cannot be made.
inline std::string copyOfProgramDirectory(const std::string& tag) {
  const std::string home = makeTempDir(tag);
  if (home.empty() || !copyProgramDirectoryInto(home)) return "";
  return home;
}

// VLR.CNF with the default settings whose first-run mark says that the
// introduction was shown (the layout of settings/configuration.h).
inline std::string introductionSeenConfiguration() {
  std::string image = std::string("Tallowbrindle \x1a", 15);
  appendI16(image, 1);
  for (int attr : {0x1F, 0x30, 0x70, 0x17, 0x70, 0x0F, 0x78, 0x0E, 0x30, 0x47, 0x7F, 0x71, 0x03, 0x0E, 0x0C})
    appendI16(image, attr);
  for (int word : {1, 8, 0, -1, 3, -1, 1, 0, 0}) appendI16(image, word);  // port .. first-run mark, reserved
  image += padField("", 12) + padField("MM/DD/YYYY", 25);
  image.append(18, '\0');
  image.append(300, ' ');
  return image;
}

inline bool hasConfiguration(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (::strcasecmp(entry.path().filename().c_str(), "VLR.CNF") == 0) return true;
  return false;
}

inline RunResult runProgram(const std::string& program, const std::string& script, const RunOptions& options = {}) {
  RunResult result;
  std::string work = makeTempDir("vlrrun");
  std::string keysPath = work + "/keys.txt", screenPath = work + "/screen.txt";
  std::string outPath = work + "/stdout.txt", errPath = work + "/stderr.txt";
  std::string inPath = options.input.empty() ? std::string("/dev/null") : work + "/stdin.txt";
  {
    std::ofstream k(keysPath, std::ios::binary);
    k << script;
  }
  if (!options.input.empty()) writeFileBytes(inPath, options.input);
  if (options.unprivileged) ::chmod(work.c_str(), 0777);
  std::string home = options.home.empty() ? distDir() : options.home;
  std::string ownHome;  // a copy of the dist directory, removed afterwards
  if (program == "vlr" && !options.firstStart && !hasConfiguration(home)) {
    if (std::filesystem::equivalent(home, distDir())) {
      ownHome = copyOfProgramDirectory("vlrhome");
      home = ownHome;
    }
    writeFileBytes(home + "/VLR.CNF", introductionSeenConfiguration());
  }
  std::string cwd = options.cwd.empty() ? home : options.cwd;
  // A bare name is a program of the dist directory; a path is taken as it is.
  std::string exe = program.find('/') == std::string::npos ? distDir() + "/" + program : program;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int nul = ::open(inPath.c_str(), O_RDONLY);
    ::dup2(nul, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    if (options.fileSizeLimit > 0) {
      struct rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::setenv("VLR_KEYS", keysPath.c_str(), 1);
    ::setenv("VLR_SCREEN", screenPath.c_str(), 1);
    ::setenv("VLR_HOME", home.c_str(), 1);
    ::setenv("VLR_NOW", options.now.c_str(), 1);
    // The user's own files (~/.config/vlr) stay out of every run.
    ::setenv("XDG_CONFIG_HOME", (work + "/user-files").c_str(), 1);
    if (options.withAttributes)
      ::setenv("VLR_SCREEN_ATTR", "1", 1);
    else
      ::unsetenv("VLR_SCREEN_ATTR");
    for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
    if (options.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  // A program that never ends fails its test instead of hanging the run.
  int raw = 0;
  if (pid > 0) {
    // Polled, so that a hanging program can be stopped at the time limit.
    const int limitMs = options.timeoutSeconds * 1000;
    int waitedMs = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &raw, WNOHANG)) == 0) {
      if (waitedMs >= limitMs) {
        ::kill(pid, SIGKILL);
        done = ::waitpid(pid, &raw, 0);
        break;
      }
      ::usleep(2000);
      waitedMs += 2;
    }
    if (done == pid) result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  result.dumps = parseDumps(readFileText(screenPath), options.withAttributes);
  result.errorText += readFileText(errPath);
  result.outputText = readFileText(outPath);
  for (const std::string& p : {keysPath, screenPath, outPath, errPath}) ::unlink(p.c_str());
  if (!options.input.empty()) ::unlink(inPath.c_str());
  std::filesystem::remove_all(work);  // with a user directory a run may have made
  if (!ownHome.empty()) std::filesystem::remove_all(ownHome);
  return result;
}

// Answers every showMessage with `answer` and records the codes and button
// rows asked, for as long as it lives (the message box is not shown).
class MessageLog {
 public:
  explicit MessageLog(int answer = 1) : answer(answer) {
    screenHooks.showMessage = [this](int code, int buttonRow) {
      codes.push_back(code);
      buttons.push_back(buttonRow);
      return this->answer;
    };
  }
  ~MessageLog() { screenHooks.showMessage = nullptr; }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<int> codes;
  std::vector<int> buttons;
  int answer;
};

// ---- the whole program in a program directory of its own --------------------

// Each test gets a copy of the program directory (build/dist) as VLR_HOME
// and working directory, runs a program there with a key script and looks
// at its screens and the files it wrote.
class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    home = dir_.path();
    ASSERT_TRUE(copyProgramDirectoryInto(home));
  }

  RunResult run(const std::string& script, std::vector<std::string> args = {}, bool attrs = false,
                const std::string& program = "vlr") {
    RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.withAttributes = attrs;
    return runProgram(program, script, o);
  }
  static bool shows(const Dump& d, const std::string& text) { return test::shows(d, text); }
  static int attrAt(const Dump& d, int row, int col) { return test::attrAt(d, row, col); }
  std::string fileBytes(const std::string& name) const { return readFileText(home + "/" + name); }

  std::string home;

 private:
  TempDir dir_{"vlrhome"};
};

}  // namespace vlr::test
