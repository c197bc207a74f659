// What the benchmarks share: a scratch directory for the files they write,
// removed when the program ends; the document of the 9,999-label figures;
// printing it to a file; and timing a command (the references).
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "labels/label_document.h"
#include "platform/dos_file.h"
#include "platform/text.h"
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

// Appends the label in doc.currentLabel as label n (the document has n - 1
// labels); false when the store is full.
inline bool appendStoredLabel(int n) {
  doc.store.index[static_cast<size_t>(n)] = LabelIndexEntry{};
  if (!storeLabel(n)) return false;
  doc.header.labelCount = static_cast<int16_t>(n);
  labelSlot(n) = n;
  return true;
}

// The layout of the 9,999-label figures: three short lines of at most 26
// characters together, two blocks a label, so that 9,999 labels fit the pool.
constexpr int kShortLines = 3, kShortWidth = 24;

// A document of count such labels ("No. 17", "Harbour St 17", "PA42").
inline void fillShortLabels(int count) {
  resetDocument();
  doc.layout.lineCount = kShortLines;
  doc.layout.lineWidth = kShortWidth;
  doc.layout.printLines = kShortLines;
  planCapacity();
  for (int n = 1; n <= count && n <= doc.store.capacity; ++n) {
    resetLabelToTemplate();
    labelLine(1) = padField("No. " + std::to_string(n), kShortWidth);
    labelLine(2) = padField("Harbour St " + std::to_string(n % 90 + 1), kShortWidth);
    labelLine(3) = padField("PA42", kShortWidth);
    if (!appendStoredLabel(n)) break;
  }
}

// The real time of a shell command, once per iteration (for the references:
// cat, GNU sort, grep).
inline void runCommand(benchmark::State& state, const std::string& command, int items) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * items);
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
  runCommand(state, "cat '" + outputFile() + "' > '" + tempDir() + "/copy.txt'", labels);
  state.counters[rateName] = benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace vlr::bench
