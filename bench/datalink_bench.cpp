// Linked document throughput: a generated dBASE table of up to 32,500
// records on a label of 5 lines of 34 characters with 3 field placements,
// every record printed to a text file (the records read through the data
// file's read window, split and merged as the program does it); the read,
// split and merge alone; and, for comparison, `cat` copying the output file
// of the 32,500-record run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "datalink/data_file.h"
#include "datalink/field_merge.h"
#include "labels/label_document.h"
#include "platform/bytes.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"

namespace {

using namespace vlr;

using bench::tempDir;

// FIRST C 12, LAST C 16, STREET C 30, CITY C 16, ZIP C 10.
std::string tableBytes(int records) {
  const int lengths[] = {12, 16, 30, 16, 10};
  const char* names[] = {"FIRST", "LAST", "STREET", "CITY", "ZIP"};
  int recordLength = 1;
  for (int l : lengths) recordLength += l;
  std::string b;
  b.push_back(3);
  b += std::string("\x5F\x0B\x04", 3);
  appendI32(b, records);
  appendI16(b, 32 + 5 * 32 + 1);
  appendI16(b, recordLength);
  b.append(17, '\0');
  b.push_back(1);
  b.append(2, '\0');
  for (int i = 0; i < 5; ++i) {
    b += padField(names[i], 11, '\0');
    b.push_back('C');
    b.append(4, '\0');
    b.push_back(static_cast<char>(lengths[i]));
    b.append(15, '\0');
  }
  b.push_back(13);
  for (int n = 1; n <= records; ++n) {
    b.push_back(' ');
    b += padField("Name" + std::to_string(n % 977), 12);
    b += padField("Surname" + std::to_string(n), 16);
    b += padField(std::to_string(100 + n % 900) + " Harbour Road", 30);
    b += padField("Springfield", 16);
    b += padField(std::to_string(10000 + n % 89999), 10);
  }
  b.push_back(26);
  return b;
}

FieldPlacement place(int field, int line, int column, int width) {
  return FieldPlacement{static_cast<int16_t>(field), static_cast<int16_t>(line), static_cast<int16_t>(column),
                        static_cast<int16_t>(width), 0};
}

void setUpDocument(int records) {
  const std::string table = tempDir() + "/bench.dbf";
  writeWholeFile(table, tableBytes(records));
  resetDataLink();
  resetDocument();
  resetPrintEngine();
  resetPrintOutput();
  printHooks = PrintEngineHooks{};
  doc.layout.lineCount = 5;
  doc.layout.lineWidth = 34;
  doc.layout.printLines = 5;
  doc.layout.gapLines = 1;
  doc.header.linkKind = kLinkDbf;
  doc.labelTemplate.assign(5, std::string(34, ' '));
  doc.labelTemplate[4] = padField("Thank you for your order", 34);
  planCapacity();
  // First name and surname on line 1, the street on line 3.
  doc.link.placements = {place(1, 1, 1, 12), place(2, 1, 2, 16), place(3, 3, 1, 30)};
  dataLink.info.dataFileName = table;
  if (!openDataFile()) std::abort();
  for (int n = 1; n <= labelCount(); ++n) setLabelMarked(n, true);
  labelHooks.loadRecordLabel = [](int n) { loadRecordLabel(n); };
  printHooks.askFileName = [](std::string& name) {
    name = bench::outputFile();
    return true;
  };
}

void BM_PrintLinkedToFile(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  setUpDocument(records);
  bench::printToFileRuns(state, records, "records/s", [] {});
}

void BM_ReadSplitMerge(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  setUpDocument(records);
  for (auto _ : state) {
    for (int n = 1; n <= records; ++n) loadRecordLabel(n);
    benchmark::DoNotOptimize(doc.currentLabel.data());
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}

// What writing the same bytes costs without the program: cat of the output
// file of the 32,500-record run.
void BM_CatOutputFile(benchmark::State& state) {
  setUpDocument(kMaxRecords);
  printOutput.outputTarget = kTargetFile;
  printRun(1);
  bench::catOutputFile(state, kMaxRecords, "records/s");
}

BENCHMARK(BM_PrintLinkedToFile)->Arg(1000)->Arg(10000)->Arg(32500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSplitMerge)->Arg(32500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatOutputFile)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
