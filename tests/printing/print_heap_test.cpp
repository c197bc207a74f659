// The print path does no heap work per label or per line: once a run has
// warmed its buffers up, printing ten times as many labels asks the heap
// for next to nothing more. Counted with this test program's own operator
// new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "print_engine_support.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

}  // namespace

// Plain malloc and free behind new and delete, so that they can be counted.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vlr {
namespace {

using test::PrintEngineTest;

TEST_F(PrintEngineTest, PrintingAsksTheHeapForNothingPerLabel) {
  test::StockLayout s;
  s.lineCount = 3;
  s.printLines = 3;
  s.lineWidth = 30;
  s.labelsAcross = 3;
  s.acrossGap = 2;
  auto labels = test::numberedLabels(2000, 3, "Customer ");
  labels[7][1] = "Due @DATE [BOLD]";  // a keyword and a command now and then
  makeDocument(s, labels);
  test::loadTestPrinter();
  printHooks.statusShown = nullptr;
  printToFile();  // the buffers grow to their size

  auto allocationsFor = [&](int marked) {
    for (int n = 1; n <= labelCount(); ++n) setLabelMarked(n, n <= marked);
    allocations = 0;
    counting = true;
    printOutput.outputTarget = kTargetFile;
    printRun(1);
    counting = false;
    return allocations.load();
  };
  const long few = allocationsFor(200);
  const long many = allocationsFor(2000);
  // What may grow is work per 64 KB written (the status line painted after
  // each write), not per label or line: a single allocation per label would
  // add 1800.
  EXPECT_LT(many - few, 20) << "printing 1800 more labels asked the heap " << many - few << " times more";
  EXPECT_EQ(test::unixLines(test::readFileText(outPath_)).substr(0, 30), "Customer 1.1                  ");
}

}  // namespace
}  // namespace vlr
