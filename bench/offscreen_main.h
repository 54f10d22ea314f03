// main() for the benchmarks that draw: a QApplication on the offscreen
// platform, set up as the program sets itself up (its font substitutions
// decide which glyphs the rows are drawn with).
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include "shell/app_setup.h"

#define LUMELO_OFFSCREEN_BENCHMARK_MAIN()                \
  int main(int argc, char** argv) {                     \
    qputenv("QT_QPA_PLATFORM", "offscreen");            \
    QApplication app(argc, argv);                       \
    lumelo::SetUpApplication();                         \
    benchmark::Initialize(&argc, argv);                 \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                \
    benchmark::Shutdown();                              \
    return 0;                                           \
  }
