// Print engine throughput: N labels of 5 lines of 30 characters, three
// across, one copy, printed to a text file; the same with "@SEQ", a
// bracketed command and a typeface mark on every label (to the file and to
// the printer port); the 9,999 stored labels of the short layout of
// bench_support.h; and, for comparison, `cat` copying the output files of
// the 9999-label runs. The 5 x 30 labels come from a linked document whose
// records are made up on the fly, so that the store's capacity does not
// limit N.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "labels/label_document.h"
#include "labels/printer_loader.h"
#include "platform/bytes.h"
#include "platform/dos_file.h"
#include "platform/printer_port.h"
#include "printerdef/printer_definition.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"

namespace {

using namespace vlr;

using bench::tempDir;

bool withKeywords = false;

void makeRecord(int n) {
  const std::string num = std::to_string(n);
  doc.currentLabel = {
      withKeywords ? "No. @SEQ  [BOLD]Customer " + num : "Customer " + num,
      "Attn. Purchasing Department",
      std::to_string(100 + n % 900) + " Harbour Road",
      "Springfield, ST " + std::to_string(10000 + n),
      "Order " + num + " / Box 1 of 1",
  };
  fitLines(doc.currentLabel, 5, 30);
}

void setUpDocument(int labels, bool keywords) {
  resetDocument();
  resetPrintEngine();
  resetPrintOutput();
  printHooks = PrintEngineHooks{};
  withKeywords = keywords;
  doc.layout.lineCount = 5;
  doc.layout.lineWidth = 30;
  doc.layout.printLines = 5;
  doc.layout.gapLines = 1;
  doc.layout.labelsAcross = 3;
  doc.layout.acrossGap = 2;
  doc.layout.leftMargin = 1;
  doc.header.linkKind = 1;
  doc.header.labelCount = static_cast<int16_t>(labels);
  doc.labelTemplate.assign(5, std::string(30, ' '));
  planCapacity();
  for (int n = 1; n <= labels; ++n) setLabelMarked(n, true);
  labelHooks.loadRecordLabel = makeRecord;
  if (keywords) {
    doc.layout.sequencePosition = 1 * 256 + 5;
    TypefaceMark mark;
    mark.commandName = padField("NORMAL", kCommandNameSize);
    mark.line = 2;
    mark.column = 7;
    doc.marks = {mark};
    doc.layout.markCount = 1;
    PrinterDefinition def;
    def.commands = {{"BOLD", "27 69"}, {"NORMAL", "27 70"}};
    loadPrinterDefinitionImage(printerDefinitionImage(def));
  }
  printHooks.askFileName = [](std::string& name) {
    name = bench::outputFile();
    return true;
  };
}

// The document of the 9,999-label figures (bench_support.h), every label
// marked, three across.
void setUpShortLabels(int labels) {
  bench::fillShortLabels(labels);
  resetPrintEngine();
  resetPrintOutput();
  printHooks = PrintEngineHooks{};
  labelHooks = LabelHooks{};
  doc.layout.gapLines = 1;
  doc.layout.labelsAcross = 3;
  doc.layout.acrossGap = 2;
  doc.layout.leftMargin = 1;
  for (int n = 1; n <= labelCount(); ++n) setLabelMarked(n, true);
  printHooks.askFileName = [](std::string& name) {
    name = bench::outputFile();
    return true;
  };
}

void runToFile(benchmark::State& state, bool keywords) {
  const int labels = static_cast<int>(state.range(0));
  setUpDocument(labels, keywords);
  bench::printToFileRuns(state, labels, "labels/s", [] { printEngine.sequenceText = "0001"; });
}

void BM_PrintToFile(benchmark::State& state) { runToFile(state, false); }

void BM_PrintShortLabelsToFile(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  setUpShortLabels(labels);
  bench::printToFileRuns(state, labelCount(), "labels/s", [] { printEngine.sequenceText = "0001"; });
}
void BM_PrintToFileSeqAndMark(benchmark::State& state) { runToFile(state, true); }

// The printer path sends every byte on its own, as the BIOS did; the port
// double keeps them in memory so that no device speed is measured.
void BM_PrintToPrinterSeqAndMark(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  setUpDocument(labels, true);
  PrinterPortDouble port;
  installPrinterPortDouble(&port);
  size_t bytes = 0;
  for (auto _ : state) {
    port.received[0].clear();
    printEngine.sequenceText = "0001";
    printOutput.outputTarget = kTargetPrinter;
    printRun(1);
    bytes = port.received[0].size();
  }
  installPrinterPortDouble(nullptr);
  state.SetItemsProcessed(state.iterations() * labels);
  state.SetComplexityN(labels);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

// What writing the same bytes costs without the engine: cat of the output
// file of a 9999-label run (0: of BM_PrintToFile, 1: of
// BM_PrintShortLabelsToFile).
void BM_CatOutputFile(benchmark::State& state) {
  if (state.range(0) == 1)
    setUpShortLabels(9999);
  else
    setUpDocument(9999, false);
  printOutput.outputTarget = kTargetFile;
  printRun(1);
  bench::catOutputFile(state, 9999, "labels/s");
}

BENCHMARK(BM_PrintToFile)->Arg(1000)->Arg(3333)->Arg(9999)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToFileSeqAndMark)->Arg(1000)->Arg(3333)->Arg(9999)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToPrinterSeqAndMark)->Arg(1000)->Arg(9999)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintShortLabelsToFile)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatOutputFile)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
