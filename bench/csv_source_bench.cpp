// The reference of the import figure: cat of the 9,999-line CSV source
// (bench_support.h writeCsvSource). The import of the same source is
// measured beside it once the import is built (BM_ImportCsv/9999).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"

namespace {

using namespace vlr;

void BM_CatCsvSource(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = bench::writeCsvSource(lines);
  bench::runCommand(state, "cat '" + path + "' > '" + path + ".copy'", lines);
}
BENCHMARK(BM_CatCsvSource)->Arg(9999)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
