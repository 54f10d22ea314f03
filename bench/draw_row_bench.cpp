// One playlist row drawn by RowPainter::DrawRow at the list's size
// (248 x 42), on the offscreen platform: an ordinary row with a five-digit
// number, one with a right-column text, and the current row with its icon
// and state suffix.
#include "offscreen_main.h"
#include "shell/row_painter.h"

namespace {

lumelo::PlaylistEntry Row(bool withExtra, bool current) {
  lumelo::PlaylistEntry e;
  e.serial = "54321";
  e.title = "湖南卫视54321";
  e.detail = "湖南电视台";
  e.extra = withExtra ? "04:09" : "";
  e.stripeState = lumelo::kStripeOdd;
  e.drawState = current ? lumelo::kCurrentRow : lumelo::kStripeOdd;
  e.isCurrent = current ? 1 : 0;
  return e;
}

void BM_DrawRow(benchmark::State& state, bool withExtra, bool current) {
  const lumelo::RowPainter painter;
  const lumelo::PlaylistEntry entry = Row(withExtra, current);
  for (auto _ : state) {
    const QImage image = painter.DrawRow(entry, 248, 42, 248, {});
    benchmark::DoNotOptimize(image.constBits());
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_DrawRow, plain, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRow, right_column, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRow, current_row, false, true)->Unit(benchmark::kMicrosecond);

LUMELO_OFFSCREEN_BENCHMARK_MAIN()
