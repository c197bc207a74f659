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
// The program is taken from VLR_DIST_DIR; VLR_KEYS, VLR_SCREEN, VLR_HOME and
// VLR_NOW are set for it (VLR_NOW defaults to a fixed moment).
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "screen/screen_services.h"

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

inline std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// ---- whole programs --------------------------------------------------------

struct RunOptions {
  std::string home;  // VLR_HOME ("" = the dist directory)
  std::string cwd;   // working directory ("" = home)
  std::string now = "2024-03-15T10:30:00";
  bool withAttributes = false;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // further variables
  // A program still running after this long is killed (status 128 + 9), so
  // that a program that hangs fails its test instead of stopping the run.
  int timeoutSeconds = 60;
  long fileSizeLimit = 0;  // bytes (ulimit -f) for the program; 0 none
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

// A fresh directory under the system's temporary directory.
inline std::string makeTempDir(const std::string& tag = "vlrtest") {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return "";
  return std::string(buf.data());
}

inline RunResult runProgram(const std::string& program, const std::string& script, const RunOptions& options = {}) {
  RunResult result;
  std::string work = makeTempDir("vlrrun");
  std::string keysPath = work + "/keys.txt", screenPath = work + "/screen.txt";
  std::string outPath = work + "/stdout.txt", errPath = work + "/stderr.txt";
  {
    std::ofstream k(keysPath, std::ios::binary);
    k << script;
  }
  std::string home = options.home.empty() ? distDir() : options.home;
  std::string cwd = options.cwd.empty() ? home : options.cwd;
  std::string exe = distDir() + "/" + program;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int nul = ::open("/dev/null", O_RDONLY);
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
    if (options.withAttributes)
      ::setenv("VLR_SCREEN_ATTR", "1", 1);
    else
      ::unsetenv("VLR_SCREEN_ATTR");
    for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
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
  result.errorText = readFileText(errPath);
  result.outputText = readFileText(outPath);
  for (const std::string& p : {keysPath, screenPath, outPath, errPath}) ::unlink(p.c_str());
  ::rmdir(work.c_str());
  return result;
}

}  // namespace vlr::test
