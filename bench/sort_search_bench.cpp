// Sorting and searching a full document: 9,999 labels of a first and a last
// name and a postal code, sorted by the last name (one key) and by last and
// first name (two keys), with GNU sort ordering the same lines in the same
// run for comparison; searching them for a text and for a key range; and
// searching 32,500 records of a linked document, whose records and merged
// labels are made up in memory by stand-ins for the data link.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "labels/label_document.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "tools/label_keys.h"
#include "tools/label_search.h"
#include "tools/label_sort.h"
#include "tools/tools_state.h"

using namespace vlr;

namespace {

constexpr int kLabels = 9999;
constexpr int kRecords = 32500;
constexpr int kWidth = bench::kShortWidth;

const char* const kFirst[] = {"Ann", "Bob", "Carla", "Dmitri", "Elena", "Femi", "Gus", "Hana", "Ivo", "June",
                              "Kurt", "Lena", "Mo", "Nils", "Olga", "Pia", "Quinn", "Rosa", "Sven", "Tara"};
const char* const kLast[] = {"Adams", "Baker", "Chen", "Dubois", "Ek", "Fitch", "Garcia", "Hall", "Ito",
                             "Jones", "Khan", "Lopez", "Moreau", "Nagy", "Ortega", "Park", "Quist", "Rossi",
                             "Smith", "Tanaka", "Ueda", "Varga", "Weber", "Xu", "Young", "Zimmer"};

struct Person {
  std::string first, last, code;
};

std::vector<Person> people(int count) {
  std::mt19937 random(9999);
  std::vector<Person> list;
  for (int i = 0; i < count; ++i) {
    Person p;
    p.first = kFirst[random() % std::size(kFirst)];
    p.last = std::string(kLast[random() % std::size(kLast)]) + std::to_string(random() % 100);
    p.code = std::to_string(10000 + random() % 90000);
    list.push_back(p);
  }
  return list;
}

// The 9,999 labels: "First Last", the postal code, a blank line (two blocks
// each, so the full count fits the store).
void fillDocument() {
  screenHooks.showMessage = [](int, int) { return 2; };
  resetDocument();
  doc.layout.lineCount = bench::kShortLines;
  doc.layout.lineWidth = kWidth;
  doc.layout.printLines = bench::kShortLines;
  planCapacity();
  const auto list = people(kLabels);
  for (int n = 1; n <= kLabels && n <= doc.store.capacity; ++n) {
    const Person& p = list[static_cast<size_t>(n - 1)];
    resetLabelToTemplate();
    labelLine(1) = padField(p.first + " " + p.last, kWidth);
    labelLine(2) = padField(p.code, kWidth);
    if (!bench::appendStoredLabel(n)) break;
  }
}

void BM_SortLabels(benchmark::State& state) {
  fillDocument();
  resetTools();
  tools.sort.keyMode1 = kKeyLastWord;
  if (state.range(0) == 2) {
    tools.sort.useSecondKey = true;
    tools.sort.keyMode2 = kKeyFirstWord;
  }
  uint32_t reports = 0;
  SortCallbacks callbacks;
  callbacks.progress = [&](uint32_t, uint32_t) { ++reports; };
  callbacks.keepGoing = [] { return true; };
  for (auto _ : state) {
    bool done = sortLabelSlots(callbacks);
    benchmark::DoNotOptimize(done);
  }
  state.counters["labels"] = labelCount();
  state.counters["keys"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * labelCount());
}
BENCHMARK(BM_SortLabels)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// GNU sort on the same lines ("First Last", blank, code): by the last name,
// and by last then first name, bytes compared as they are.
void BM_GnuSort(benchmark::State& state) {
  const std::string path = "/tmp/vlr_sort_bench_" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream out(path);
    for (const Person& p : people(kLabels)) out << p.first << ' ' << p.last << ' ' << p.code << '\n';
  }
  const std::string keys = state.range(0) == 2 ? "-k2,2 -k1,1" : "-k2,2";
  const std::string command = "LC_ALL=C sort -s " + keys + " '" + path + "' > /dev/null";
  if (std::system("command -v sort > /dev/null") != 0) {
    state.SkipWithError("no sort program on the PATH");
    std::remove(path.c_str());
    return;
  }
  for (auto _ : state) {
    int status = std::system(command.c_str());
    benchmark::DoNotOptimize(status);
  }
  state.counters["keys"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * kLabels);
  std::remove(path.c_str());
}
BENCHMARK(BM_GnuSort)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void armSearch(int kind, const std::string& text, const std::string& upper = "") {
  resetTools();
  SearchSettings& s = tools.search;
  s.searchKind = static_cast<int16_t>(kind);
  s.searchText = text;
  s.upperText = upper;
  s.searchMode = kKeyLastWord;
  s.searchArmed = true;
}

// A text found nowhere: every line of every label is looked through.
void BM_SearchTextAllLabels(benchmark::State& state) {
  fillDocument();
  armSearch(kSearchText, "Z?Q");
  for (auto _ : state) {
    tools.search.startLabel = 1;
    benchmark::DoNotOptimize(findMatchingLabel(kFindMode));
  }
  state.SetItemsProcessed(state.iterations() * labelCount());
}
BENCHMARK(BM_SearchTextAllLabels)->Unit(benchmark::kMillisecond);

// Marking the labels whose last name lies between two texts.
void BM_MarkKeyRange(benchmark::State& state) {
  fillDocument();
  armSearch(kSearchRange, "D", "K");
  int found = 0;
  for (auto _ : state) {
    tools.search.startLabel = 1;
    found = findMatchingLabel(kMarkMode);
  }
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * labelCount());
}
BENCHMARK(BM_MarkKeyRange)->Unit(benchmark::kMillisecond);

// A linked document of 32,500 records of 60 bytes.
struct LinkedStandIn {
  std::vector<std::string> records;
  std::vector<Person> list = people(kRecords);
  LinkedStandIn() {
    for (const Person& p : list)
      records.push_back(" " + padField(p.last, 20) + padField(p.first, 20) + padField(p.code, 19));
    resetDocument();
    doc.header.linkKind = 1;
    doc.layout.lineCount = 3;
    doc.layout.lineWidth = kWidth;
    planCapacity();
    doc.header.labelCount = kRecords;
    resetLabelToTemplate();
    labelHooks.readDataRecord = [this](int n, std::string& record) {
      record.assign(records[static_cast<size_t>(n - 1)]);
      return true;
    };
    labelHooks.loadRecordLabel = [this](int n) {
      const Person& p = list[static_cast<size_t>(n - 1)];
      std::string& line = doc.currentLabel[0];
      line.assign(p.first).append(" ").append(p.last);
      line.resize(kWidth, ' ');
      doc.currentLabel[1].assign(p.code).resize(kWidth, ' ');
    };
  }
  ~LinkedStandIn() { labelHooks = LabelHooks{}; }
};

void BM_SearchLinkedRecords(benchmark::State& state) {
  LinkedStandIn linked;
  if (state.range(0) == 1)
    armSearch(kSearchText, "Z?Q");
  else
    armSearch(kSearchRange, "D", "K");
  for (auto _ : state) {
    tools.search.startLabel = 1;
    benchmark::DoNotOptimize(findMatchingLabel(state.range(0) == 1 ? kFindMode : kMarkMode));
  }
  state.counters["records"] = kRecords;
  state.counters["kind"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SearchLinkedRecords)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// What looking through the same records costs without the program: grep
// for the text of BM_SearchLinkedRecords/1 in the 32,500 records as lines.
void BM_GrepRecords(benchmark::State& state) {
  const std::string path = bench::tempDir() + "/records.txt";
  {
    std::ofstream out(path);
    for (const Person& p : people(kRecords)) out << p.last << ' ' << p.first << ' ' << p.code << '\n';
  }
  bench::runCommand(state, "LC_ALL=C grep -c 'Z.Q' '" + path + "' > /dev/null; test $? -le 1", kRecords);
  state.counters["records"] = kRecords;
}
BENCHMARK(BM_GrepRecords)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
