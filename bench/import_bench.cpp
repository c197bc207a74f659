// Importing 9,999 lines of comma-separated text into a document whose
// layout holds them (three lines of 26 characters; the three fields of a
// line take at most 26 characters together): the import itself in the
// process, the whole vlr program run headless on the same file (start,
// import without asking, leave), and cat reading the same file, the
// yardstick of "just reading it".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "tools/label_import.h"
#include "tools/tools_state.h"

extern char** environ;

using namespace vlr;

namespace {

constexpr int kLines = 9999;
constexpr int kWidth = 26;

const char* const kFirst[] = {"Ann", "Bob", "Cy", "Dana", "Eli", "Fay", "Gus", "Hal", "Ida", "Jo"};
const char* const kLast[] = {"Lee", "Ray", "Poe", "Fox", "Ng", "Orr", "Kim", "Day"};
const char* const kTown[] = {"Ely", "Rye", "Hove", "Bude", "Looe", "Wem"};

// An empty plain document of three lines of 26.
void emptyDocument() {
  resetDocument();
  doc.layout.lineCount = 3;
  doc.layout.lineWidth = kWidth;
  doc.layout.printLines = 3;
  planCapacity();
}

struct Files {
  std::string dir, source, document;
};

// The source (and an empty document of the layout for the program run),
// made once in a directory of their own.
const Files& files() {
  static const Files f = [] {
    Files made;
    char name[] = "/tmp/vlr-import-bench-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    made.dir = name;
    made.source = made.dir + "/people.csv";
    made.document = made.dir + "/EMPTY.LAB";
    std::mt19937 random(9999);
    std::ofstream out(made.source, std::ios::binary);
    for (int i = 0; i < kLines; ++i) {
      const std::string name = std::string(kFirst[random() % 10]) + " " + kLast[random() % 8];
      const std::string street = std::to_string(1 + random() % 99) + " Oak Rd";
      out << '"' << name << "\"," << street << ',' << kTown[random() % 6] << "\r\n";
    }
    out.close();
    screenHooks.showMessage = [](int, int) { return 2; };
    emptyDocument();
    resetLabelToTemplate();
    if (writeLabelFile(made.document, false) != 0) std::abort();
    // Removed at the end; the name is copied, since it outlives this object.
    static char removeLater[64];
    std::snprintf(removeLater, sizeof removeLater, "%s", made.dir.c_str());
    std::atexit([] { std::system((std::string("rm -rf '") + removeLater + "'").c_str()); });
    return made;
  }();
  return f;
}

// Runs a program with its output thrown away; returns its exit status.
int runQuietly(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.push_back(*e);
  for (const std::string& e : env) envText.push_back(e);
  std::vector<char*> envp;
  for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string programDir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/')) + "/dist";
}

void BM_ImportCsv(benchmark::State& state) {
  const Files& f = files();
  int added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyDocument();
    resetTools();
    state.ResumeTiming();
    ImportSource source;
    if (openImportSource(source, f.source) != 0) {
      state.SkipWithError("the source cannot be opened");
      return;
    }
    added = importFromSource(source, ImportKind::delimited, false);
    closeImportSource(source);
  }
  if (added != kLines) state.SkipWithError("not every line became a label");
  state.counters["labels"] = added;
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(added) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

// The whole program: opens the empty document, Add, Import, Delimited, the
// source, OK, all the rest, the count; then leaves without saving (Discard),
// closes the introduction (the program directory's VLR.CNF is that of a
// first start) and quits.
void BM_ImportProgram(benchmark::State& state) {
  const Files& f = files();
  const std::string dist = programDir();
  if (::access((dist + "/vlr").c_str(), X_OK) != 0) {
    state.SkipWithError("no vlr in the build's dist directory");
    return;
  }
  const std::string keys = f.dir + "/keys.txt";
  {
    std::ofstream k(keys);
    k << "<F3><F3><F2>" << f.source << "<Enter><Enter>A<Enter><Esc><Esc>D<Esc><F10>Y";
  }
  for (auto _ : state) {
    const int status = runQuietly({dist + "/vlr", f.document},
                                  {"VLR_KEYS=" + keys, "VLR_HOME=" + dist, "VLR_NOW=2024-03-15T10:30:00"});
    if (status != 0) {
      state.SkipWithError("vlr did not end normally");
      return;
    }
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(kLines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CatSource(benchmark::State& state) {
  const Files& f = files();
  for (auto _ : state) {
    if (runQuietly({"cat", f.source}) != 0) {
      state.SkipWithError("cat failed");
      return;
    }
  }
}
BENCHMARK(BM_CatSource)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
