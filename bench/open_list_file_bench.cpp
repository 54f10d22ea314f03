// Opening a list file of 100,000 lines the way the open-file command does
// once its dialog has returned (AddDialogSelection with a path that has
// ".xml" in it, which reads the file on the interface thread), into the
// real playlist window on the offscreen platform, until the new rows have
// been painted and the event loop is idle.
//
// Reports per open: read_ms (AddDialogSelection alone) and shown_ms (the
// event loop until idle with the rows painted); from the first open in the
// process, the growth of the process's RSS and PSS (MB) it caused, with the
// window already up before.
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <memory>

#include "bench_list_file.h"
#include "event_loop_idle.h"
#include "offscreen_main.h"
#include "process_memory.h"
#include "shell/list_actions.h"
#include "shell/player_proxy.h"
#include "shell/playlist_model.h"
#include "shell/playlist_store.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Counts the viewport's paints.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

void BM_OpenListFile(benchmark::State& state) {
  const std::string& path = lumelo::bench::BenchListFile();
  const lumelo::Deployment deployment = lumelo::Deployment::defaults();
  static bool firstOpen = true;
  static double firstRssMb = 0, firstPssMb = 0, firstMs = 0;
  double readMs = 0, shownMs = 0;

  for (auto _ : state) {
    lumelo::PlaylistStore store;
    lumelo::PlaylistModel model(store);
    lumelo::PlayerProxy player;
    auto window = std::make_unique<lumelo::PlaylistWindow>(model, player, nullptr);
    lumelo::PlaylistView& view = window->list();
    PaintCounter counter(view.viewport());
    window->show();
    if (!lumelo::bench::RunUntilIdle([&] { return counter.paints > 0; })) {
      state.SkipWithError("the playlist window never painted");
      return;
    }

    const lumelo::bench::ProcessMemory before = lumelo::bench::OwnMemory();
    const auto start = Clock::now();
    lumelo::AddDialogSelection(store, {path}, deployment);
    const auto read = Clock::now();
    const int paintsBefore = counter.paints;
    const bool shown = lumelo::bench::RunUntilIdle(
        [&] { return model.rowCount() == lumelo::bench::kListLines && counter.paints > paintsBefore; });
    const auto end = Clock::now();
    const lumelo::bench::ProcessMemory after = lumelo::bench::OwnMemory();
    if (!shown || store.size() != lumelo::bench::kListLines) {
      state.SkipWithError("the rows were not shown");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    readMs += msBetween(start, read);
    shownMs += msBetween(read, end);
    if (firstOpen) {
      firstOpen = false;
      firstRssMb = (after.rssKb - before.rssKb) / 1024.0;
      firstPssMb = (after.pssKb - before.pssKb) / 1024.0;
      firstMs = msBetween(start, end);
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = readMs / n;
  state.counters["shown_ms"] = shownMs / n;
  state.counters["first_open_ms"] = firstMs;
  state.counters["first_rss_growth_MB"] = firstRssMb;
  state.counters["first_pss_growth_MB"] = firstPssMb;
}

}  // namespace

BENCHMARK(BM_OpenListFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

LUMELO_OFFSCREEN_BENCHMARK_MAIN()
