// Whole-program figures of vlr: the start to the main menu (headless: the
// title screen, a key, the main menu, the end of the script), beside the
// start of a program that does nothing (/bin/true); and the bytes vlr sends
// to a terminal (a pseudo-terminal of 80 x 25, TERM=xterm-256color) for one
// PgDn in the single-label view and in the list view of a 9,999-label
// document (a PgDn that turns the list's page), beside the bytes of its
// first whole screen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "labels/label_file.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"

namespace {

using namespace vlr;
namespace fs = std::filesystem;

std::string distDirectory() {
  const char* d = std::getenv("VLR_DIST_DIR");
#ifdef VLR_DIST_DIR
  if (!d) d = VLR_DIST_DIR;
#endif
  return d ? d : "dist";
}

// A copy of the program's files (not the programs) with VLR.CNF marking the
// introduction as seen, and the 9,999-label document BIG.LAB.
std::string programHome() {
  static std::string home;
  if (!home.empty()) return home;
  home = bench::tempDir() + "/home";
  fs::create_directories(home);
  for (const auto& e : fs::directory_iterator(distDirectory())) {
    if (!e.is_regular_file() || (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    fs::copy_file(e.path(), home + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
  }
  resetConfiguration();
  config.firstRun = 1;  // the introduction was seen
  const std::string cnf = configurationImage(config);
  writeWholeFile(home + "/VLR.CNF", cnf);
  screenHooks.showMessage = [](int, int) { return 2; };
  bench::fillShortLabels(kMaxLabels);
  writeLabelFile(home + "/BIG.LAB", false);
  resetDocument();
  return home;
}

// Starts a program with the given environment (added to a small fixed one);
// in a pseudo-terminal when tty >= 0 (the terminal's other end), else with
// standard input and output on /dev/null.
pid_t start(const std::string& program, const std::vector<std::string>& args, std::vector<std::string> env,
            int ttyMaster) {
  const std::string home = programHome();
  env.push_back("VLR_HOME=" + home);
  env.push_back("LANG=C.UTF-8");
  env.push_back("LC_ALL=C.UTF-8");
  env.push_back("PATH=/usr/bin:/bin");
  env.push_back("HOME=" + home);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (ttyMaster >= 0) {
    ::setsid();
    const int slave = ::open(::ptsname(ttyMaster), O_RDWR);
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave, TIOCSWINSZ, &size);
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
    ::close(ttyMaster);
  } else {
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  }
  if (::chdir(home.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ::execve(program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

int waitFor(pid_t pid) {
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

void BM_StartToMainMenu(benchmark::State& state) {
  const std::string keys = bench::tempDir() + "/start-keys.txt";
  writeWholeFile(keys, "x");  // past the title screen; the script ends at the main menu
  const std::string vlr = distDirectory() + "/vlr";
  for (auto _ : state) {
    if (waitFor(start(vlr, {}, {"VLR_KEYS=" + keys}, -1)) != 3) {
      state.SkipWithError("vlr did not reach its main menu");
      break;
    }
  }
}
BENCHMARK(BM_StartToMainMenu)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StartTrue(benchmark::State& state) {
  for (auto _ : state) waitFor(start("/bin/true", {}, {}, -1));
}
BENCHMARK(BM_StartTrue)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reads what the program writes until it has been quiet for quietMs; with
// VLR_BENCH_TRACE=FILE the bytes are appended to FILE, each read after a
// line "== N bytes".
size_t readUntilQuiet(int fd, int quietMs, int limitMs = 10000) {
  size_t total = 0;
  std::string seen;
  char buf[65536];
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    struct pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, quietMs) <= 0) break;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    seen.append(buf, static_cast<size_t>(n));
  }
  if (const char* trace = std::getenv("VLR_BENCH_TRACE")) {
    DosFile f;
    if (openAppend(f, trace) == 0) {
      writeString(f, "\n== " + std::to_string(total) + " bytes\n" + seen);
      closeFile(f);
    }
  }
  return total;
}

// range(0): 0 the single-label view, 1 the list view (Alt-V first).
void BM_PgDnBytes(benchmark::State& state) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const pid_t pid = start(distDirectory() + "/vlr", {"BIG"}, {"TERM=xterm-256color"}, master);
  const size_t screen = readUntilQuiet(master, 500);
  if (state.range(0) == 1) {
    ::write(master, "\033v", 2);  // Alt-V
    readUntilQuiet(master, 300);
  }
  // The first PgDn of the list only moves the highlight to the page's last
  // row; the one measured turns a page (and in the label view goes on from
  // label 2 to 3).
  ::write(master, "\033[6~", 4);
  readUntilQuiet(master, 300);
  size_t bytes = 0;
  for (auto _ : state) {
    ::write(master, "\033[6~", 4);  // PgDn
    bytes = readUntilQuiet(master, 300);
  }
  ::kill(pid, SIGKILL);
  waitFor(pid);
  ::close(master);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["screen"] = static_cast<double>(screen);
}
BENCHMARK(BM_PgDnBytes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
