// vlr --print from the command line, timed as whole processes (start-up,
// loading and printing to standard output) against cat of the same output
// in the same run:
//   - a plain document of 9,999 labels of three short lines (26 characters
//     together, so that 9,999 fit the block pool), one across;
//   - the demo's linked document DEMODBF.LNK over a comma-separated list of
//     32,500 records (--data).
// Each iteration runs vlr and then cat once; the time reported is vlr's,
// with cat's time and the ratio vlr / cat as counters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "labels/label_list.h"
#include "platform/dos_file.h"
#include "platform/text.h"

namespace {

using namespace vlr;
namespace fs = std::filesystem;

std::string distDir() {
  if (const char* d = std::getenv("VLR_DIST_DIR"); d && *d) return d;
  return fs::read_symlink("/proc/self/exe").parent_path().string() + "/dist";
}

// Runs a program with its standard output to a file; the wall time in seconds
// (negative when it did not end with status 0).
double runTimed(const std::vector<std::string>& argv, const std::string& outPath) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nul = ::open("/dev/null", O_RDWR);
    ::dup2(nul, 0);
    ::dup2(out, 1);
    ::dup2(nul, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The 9,999-label document, made through the label model and saved as the
// menus save it.
bool makeLargeDocument(const std::string& path) {
  resetDocument();
  doc.layout.lineCount = 3;
  doc.layout.lineWidth = 26;
  doc.layout.printLines = 3;
  doc.layout.gapLines = 1;
  doc.layout.labelsAcross = 1;
  doc.labelTemplate.assign(3, std::string(26, ' '));
  planCapacity();
  for (int n = 1; n <= 9999; ++n) {
    doc.currentLabel = {"Name " + std::to_string(n), std::to_string(n % 1000) + " Rd",
                        "Town " + std::to_string(n % 100)};
    fitLines(doc.currentLabel, 3, 26);
    if (!appendLabel()) return false;
  }
  if (labelCount() != 9999) return false;
  const bool written = writeLabelFile(path, false) == 0;
  resetDocument();
  return written;
}

bool makeLargeList(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "LASTNAME,FIRSTNAME,COMPANY,STREET,CITY,STATE,ZIP\r\n";
  for (int n = 1; n <= 32500; ++n)
    out << "Last" << n << ",First" << n << ",\"Company " << n << ", Inc.\"," << n << " Main Street,City " << n % 500
        << ",ST," << 10000 + n << "\r\n";
  return static_cast<bool>(out);
}

void printAgainstCat(benchmark::State& state, const std::vector<std::string>& vlrArgs, const std::string& tag) {
  const std::string out = bench::tempDir() + "/" + tag + ".out";
  const std::string sink = bench::tempDir() + "/" + tag + ".cat";
  double vlrTotal = 0, catTotal = 0;
  for (auto _ : state) {
    const double v = runTimed(vlrArgs, out);
    const double c = runTimed({"/bin/cat", out}, sink);
    if (v < 0 || c < 0) {
      state.SkipWithError("vlr or cat failed");
      break;
    }
    vlrTotal += v;
    catTotal += c;
    state.SetIterationTime(v);
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(fs::file_size(out, ec));
  if (catTotal > 0) {
    state.counters["cat_ms"] = benchmark::Counter(catTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["vlr/cat"] = vlrTotal / catTotal;
  }
}

void BM_PrintPlainDocument(benchmark::State& state) {
  const std::string dir = bench::tempDir();
  if (!fs::exists(dir + "/BIG.LAB") && !makeLargeDocument(dir + "/BIG.LAB")) {
    state.SkipWithError("the 9,999-label document could not be made");
    return;
  }
  printAgainstCat(state, {distDir() + "/vlr", "--print", dir + "/BIG.LAB", "--to", "-"}, "plain");
}

void BM_PrintLinkedDocumentOverCsv(benchmark::State& state) {
  const std::string dir = bench::tempDir();
  std::error_code ec;
  for (const char* f : {"DEMODBF.LNK", "ADDRESS.DBF"})
    fs::copy_file(distDir() + "/" + f, dir + "/" + f, fs::copy_options::overwrite_existing, ec);
  if (ec || !makeLargeList(dir + "/big.csv")) {
    state.SkipWithError("the linked document or its list could not be made");
    return;
  }
  printAgainstCat(state,
                  {distDir() + "/vlr", "--print", dir + "/DEMODBF.LNK", "--data", dir + "/big.csv", "--to", "-"},
                  "linked");
}

BENCHMARK(BM_PrintPlainDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PrintLinkedDocumentOverCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
