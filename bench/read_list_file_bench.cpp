// ReadListFile on a generated list of 100,000 lines (no "mtv://" lines, so no
// network). Reports lines per second and, as "vs_bytes", how many times longer
// the whole read takes than reading the same file's bytes alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/list_file_reader.h"
#include "shell/playlist_store.h"

namespace {

constexpr int kLines = 100000;

const std::string& listPath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "lumelo-bench-list.xml").string();
    std::ofstream out(p, std::ios::binary);
    const char* lines[] = {"wty://%d|湖南卫视%d|湖南电视台", "yxd://%d|有线频道%d|", "mms://m.test/live%d|中央%d台|中央电视台",
                           "rtmp://r.test/live/ch%d|流%d|推荐频道", "http://h.test/live/%d.flv|网络%d|网络电视",
                           "rtsp://s.test:554/%d|本地%d|城市电视台", "mp3://歌手%d-歌曲%d",
                           "uus://{81A87E1D-0000-0000-FFFF-%012d}|频道%d|"};
    char buf[256];
    for (int i = 0; i < kLines; ++i) {
      std::snprintf(buf, sizeof buf, lines[i % 8], i, i);
      out << buf << "\r\n";
    }
    return p;
  }();
  return path;
}

void BM_ReadBytesOnly(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(listPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_ReadListFile(benchmark::State& state) {
  const lumelo::Deployment d = lumelo::Deployment::defaults();
  lumelo::PlaylistStore store;
  for (auto _ : state) {
    lumelo::ReadListFile(store, listPath(), d);
    benchmark::DoNotOptimize(store.size());
  }
  state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate);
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
  std::filesystem::remove(listPath());
  benchmark::Shutdown();
}
