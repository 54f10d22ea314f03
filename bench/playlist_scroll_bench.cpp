// Scrolling the real playlist window's list of 100,000 rows a page at a
// time, on the offscreen platform: each step is one page step of the scroll
// bar, the list's viewport repainted at once, and whatever the event loop
// then has pending. The argument is the number of pages stepped down from
// the top and then up from the bottom (rows of one to six digits); 0 steps
// through the whole list, top to bottom.
//
// Reports the median, 99th percentile and worst step (ms), the number of
// steps, and the jump from the top to the last page.
#include <QAbstractSlider>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_list_file.h"
#include "event_loop_idle.h"
#include "offscreen_main.h"
#include "shell/list_file_reader.h"
#include "shell/player_proxy.h"
#include "shell/playlist_model.h"
#include "shell/playlist_store.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double stepMs(QScrollBar& bar, QWidget& viewport, QAbstractSlider::SliderAction action) {
  const auto start = Clock::now();
  bar.triggerAction(action);
  viewport.repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ScrollPages(benchmark::State& state) {
  lumelo::PlaylistStore store;
  lumelo::ReadListFile(store, lumelo::bench::BenchListFile(), lumelo::Deployment::defaults());
  lumelo::PlaylistModel model(store);
  lumelo::PlayerProxy player;
  auto window = std::make_unique<lumelo::PlaylistWindow>(model, player, nullptr);
  window->show();
  lumelo::PlaylistView& view = window->list();
  if (!lumelo::bench::RunUntilIdle([&] { return view.isVisible() && model.rowCount() == lumelo::bench::kListLines; })) {
    state.SkipWithError("the playlist window never came up");
    return;
  }
  QScrollBar& bar = *view.verticalScrollBar();
  QWidget& viewport = *view.viewport();

  std::vector<double> steps;
  double jumpMs = 0;
  for (auto _ : state) {
    bar.setValue(bar.minimum());
    viewport.repaint();
    QCoreApplication::processEvents();
    const auto pages = state.range(0);
    double seconds = 0;
    for (long n = 0; (pages == 0 || n < pages) && bar.value() < bar.maximum(); ++n) {
      steps.push_back(stepMs(bar, viewport, QAbstractSlider::SliderPageStepAdd));
      seconds += steps.back() / 1000;
    }
    bar.setValue(bar.minimum());
    viewport.repaint();
    jumpMs = stepMs(bar, viewport, QAbstractSlider::SliderToMaximum);
    for (long n = 0; pages > 0 && n < pages && bar.value() > bar.minimum(); ++n) {
      steps.push_back(stepMs(bar, viewport, QAbstractSlider::SliderPageStepSub));
      seconds += steps.back() / 1000;
    }
    state.SetIterationTime(seconds);
  }
  if (steps.empty()) return;
  std::sort(steps.begin(), steps.end());
  state.counters["steps"] = static_cast<double>(steps.size());
  state.counters["median_step_ms"] = steps[steps.size() / 2];
  state.counters["p99_step_ms"] = steps[steps.size() * 99 / 100];
  state.counters["worst_step_ms"] = steps.back();
  state.counters["jump_to_end_ms"] = jumpMs;
  state.counters["rows_per_page"] = static_cast<double>(viewport.height()) / 42.0;
}

}  // namespace

BENCHMARK(BM_ScrollPages)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

LUMELO_OFFSCREEN_BENCHMARK_MAIN()
