// What the benchmarks share: a scratch directory for the files they write,
// removed when the program ends.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"

namespace vlr::bench {

inline std::string tempDir() {
  struct ScratchDir {
    std::string path;
    ~ScratchDir() {
      if (!path.empty()) std::filesystem::remove_all(path);
    }
  };
  static ScratchDir scratch;
  if (scratch.path.empty()) {
    char pattern[] = "/tmp/vlrbench-XXXXXX";
    if (::mkdtemp(pattern)) scratch.path = pattern;
  }
  return scratch.path;
}

// Where the runs print to (the print engine's file name hook answers it).
inline std::string outputFile() { return tempDir() + "/labels.txt"; }

// Prints the marked labels of the open document to outputFile() once per
// iteration (first runs beforeEach), then reports the labels printed, the
// size of the output and the rate under rateName.
template <typename BeforeEach>
void printToFileRuns(benchmark::State& state, int labels, const char* rateName, BeforeEach beforeEach) {
  printHooks.askFileName = [](std::string& name) {
    name = outputFile();
    return true;
  };
  for (auto _ : state) {
    beforeEach();
    printOutput.outputTarget = kTargetFile;
    printRun(1);
  }
  state.SetItemsProcessed(state.iterations() * labels);
  state.SetComplexityN(labels);
  DosFile f;
  if (openRead(f, outputFile()) == 0) {
    state.counters["bytes"] = static_cast<double>(fileLength(f));
    closeFile(f);
  }
  state.counters[rateName] = benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

// What writing the output of a run costs without the program: cat copying
// the output file (of the run just made, of `labels` labels).
inline void catOutputFile(benchmark::State& state, int labels, const char* rateName) {
  const std::string command = "cat '" + outputFile() + "' > '" + tempDir() + "/copy.txt'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetItemsProcessed(state.iterations() * labels);
  state.counters[rateName] = benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace vlr::bench
