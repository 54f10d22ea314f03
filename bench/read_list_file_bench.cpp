// ReadListFile on a generated list of 100,000 lines (no "mtv://" lines, so no
// network). Reports lines per second and, as "vs_bytes", how many times longer
// the whole read takes than reading the same file's bytes alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_list_file.h"
#include "shell/list_file_reader.h"
#include "shell/playlist_store.h"

namespace {

using lumelo::bench::BenchListFile;
using lumelo::bench::kListLines;

void BM_ReadBytesOnly(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(BenchListFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_ReadListFile(benchmark::State& state) {
  const lumelo::Deployment d = lumelo::Deployment::defaults();
  lumelo::PlaylistStore store;
  for (auto _ : state) {
    lumelo::ReadListFile(store, BenchListFile(), d);
    benchmark::DoNotOptimize(store.size());
  }
  state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(kListLines), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadListFile)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two timings after the usual report.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Ratio : benchmark::ConsoleReporter {
    double bytes = 0, list = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.benchmark_name() == "BM_ReadBytesOnly") bytes = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "BM_ReadListFile") list = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.bytes > 0 && reporter.list > 0)
    std::printf("ReadListFile takes %.1f times as long as reading the bytes alone\n", reporter.list / reporter.bytes);
  benchmark::Shutdown();
}
