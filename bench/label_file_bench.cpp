// Label store and label files at full size: loading and saving a document
// that fills its capacity, and editing or appending labels while the pool is
// nearly full (every change near the start moves the blocks behind it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

using namespace vlr;

namespace {

std::string benchPath(const char* name) {
  return "/tmp/vlr_bench_" + std::to_string(::getpid()) + "_" + name;
}

// A document of lines x width filled to its label capacity (at most count
// labels): three-line addresses of about 60 bytes (four blocks), on narrow
// labels two short lines (two blocks), and in the 3 x 24 layout of the
// 9,999-label figures three short lines (bench_support.h). 5 x 30 holds
// 6540 labels at most, 5 x 12 and 3 x 24 the full 9999.
void fillDocument(int lines, int width, int count) {
  screenHooks.showMessage = [](int, int) { return 2; };
  if (lines == bench::kShortLines && width == bench::kShortWidth) {
    bench::fillShortLabels(count);
    return;
  }
  resetDocument();
  doc.layout.lineCount = static_cast<int16_t>(lines);
  doc.layout.lineWidth = static_cast<int16_t>(width);
  doc.layout.printLines = static_cast<int16_t>(lines);
  planCapacity();
  for (int n = 1; n <= count && n <= doc.store.capacity; ++n) {
    resetLabelToTemplate();
    if (width > 12) {
      labelLine(1) = padField("Customer number " + std::to_string(n), static_cast<size_t>(width));
      labelLine(2) = padField("17 Harbour Street", static_cast<size_t>(width));
      if (lines >= 3) labelLine(3) = padField("Port Ellen PA42", static_cast<size_t>(width));
    } else {  // narrow labels: two short lines, two blocks a label
      labelLine(1) = padField("No. " + std::to_string(n), static_cast<size_t>(width));
      labelLine(2) = padField("Harbour St", static_cast<size_t>(width));
    }
    if (!bench::appendStoredLabel(n)) break;
  }
}

void layoutArgs(benchmark::internal::Benchmark* b) {
  b->Args({5, 30})->Args({5, 12})->Args({bench::kShortLines, bench::kShortWidth});
}

void BM_LoadFullDocument(benchmark::State& state) {
  fillDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kMaxLabels);
  std::string path = benchPath("load.lab");
  writeLabelFile(path, false);
  int labels = labelCount();
  for (auto _ : state) {
    bool ok = loadLabelFile(path, true);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["labels"] = labels;
  state.counters["blocks"] = doc.header.nextBlock - 1;
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadFullDocument)->Apply(layoutArgs)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocument(benchmark::State& state) {
  fillDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kMaxLabels);
  std::string path = benchPath("save.lab");
  for (auto _ : state) {
    int err = writeLabelFile(path, false);
    benchmark::DoNotOptimize(err);
  }
  state.counters["labels"] = labelCount();
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveFullDocument)->Apply(layoutArgs)->Unit(benchmark::kMillisecond);

// What reading and writing the same bytes costs without the program: cat
// copying the saved file of the 9,999-label figures.
void BM_CatLabelFile(benchmark::State& state) {
  fillDocument(bench::kShortLines, bench::kShortWidth, kMaxLabels);
  const std::string path = benchPath("cat.lab");
  writeLabelFile(path, false);
  bench::runCommand(state, "cat '" + path + "' > '" + path + ".copy'", labelCount());
  std::remove(path.c_str());
  std::remove((path + ".copy").c_str());
}
BENCHMARK(BM_CatLabelFile)->UseRealTime()->Unit(benchmark::kMillisecond);

// Label 2 grows by one block and shrinks back: each store moves the rest of
// the pool.
void BM_EditNearStart(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1));
  fillDocument(lines, width, kMaxLabels);
  fetchLabel(2);
  std::vector<std::string> small = doc.currentLabel;
  std::vector<std::string> large = small;
  large[static_cast<size_t>(lines - 1)] = std::string(static_cast<size_t>(width), 'X');
  for (auto _ : state) {
    doc.currentLabel = large;
    storeLabel(labelSlot(2));
    doc.currentLabel = small;
    storeLabel(labelSlot(2));
  }
  state.counters["labels"] = labelCount();
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EditNearStart)->Args({5, 30})->Args({bench::kShortLines, bench::kShortWidth})->Unit(benchmark::kMicrosecond);

// Deleting label 1 and appending a label again, in a full document.
void BM_DeleteFirstAndAppend(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1));
  fillDocument(static_cast<int>(state.range(0)), width, kMaxLabels);
  int n = labelCount();
  for (auto _ : state) {
    deleteLabel(1);
    resetLabelToTemplate();
    labelLine(1) = padField("Appended", static_cast<size_t>(width));
    bench::appendStoredLabel(n);
  }
  state.counters["labels"] = n;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeleteFirstAndAppend)
    ->Args({5, 30})
    ->Args({bench::kShortLines, bench::kShortWidth})
    ->Unit(benchmark::kMicrosecond);

// Filling an empty document to its capacity label by label.
void BM_AppendUntilFull(benchmark::State& state) {
  int labels = 0;
  for (auto _ : state) {
    fillDocument(5, 30, kMaxLabels);
    labels = labelCount();
  }
  state.counters["labels"] = labels;
}
BENCHMARK(BM_AppendUntilFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
