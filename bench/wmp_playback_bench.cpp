// CPU time of playing a 60-second MP3 for 20 seconds through WmpControl
// (libmpv, no audio output, on the Qt event loop), against the mpv player
// ("mpv --no-video --ao=null") on the same file, in one run. Reports each
// side's CPU seconds and the ratio of the two.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "streams/wmp/wmp_control.h"
#include "text/gbk.h"

// The process environment, handed to posix_spawnp so mpv runs with the same variables as this
// benchmark.
extern char** environ;

namespace {

// Both sides play for this long: WmpControl through the event-loop timer, mpv through --length.
// The WmpControl run also checks that playback reached kPlaySeconds - 2.
constexpr int kPlaySeconds = 20;

// Reads CPU time for all threads of this process. That includes libmpv's decoding threads and Qt's
// event loop, so the difference between two readings covers everything WmpControl caused.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

const std::string& songPath() {
  // Made once, on the first call, by a static local. Both benchmarks and main's clean-up share it.
  // The path is empty when ffmpeg fails, and both benchmarks check for that.
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "lumelo-bench-60s.mp3").string();
    // A 60 s, 440 Hz stereo sine at 128 kbit/s. -y overwrites a leftover file, and -nostdin with
    // </dev/null keeps ffmpeg off the terminal.
    const std::string command = "ffmpeg -nostdin -y -v error -f lavfi -i sine=frequency=440:sample_rate=44100:duration=60 "
                                "-ac 2 -c:a libmp3lame -b:a 128k \"" + p + "\" </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::string();
    return p;
  }();
  return path;
}

void BM_WmpControl(benchmark::State& state) {
  if (songPath().empty()) {
    state.SkipWithError("ffmpeg could not make the song");
    return;
  }
  for (auto _ : state) {
    QWidget parent;
    parent.resize(320, 240);
    // With ao=null no audio device is opened, which matches mpv's --ao=null.
    lumelo::WmpControl wmp(lumelo::MpvOptions{{"ao", "null"}});
    wmp.create(&parent, 0, 0, 320, 240);
    // Taken after create, so window set-up is not counted; only loading, playing and stopping are.
    const double cpuBefore = processCpuSeconds();
    wmp.setUrl(lumelo::GbkFromUtf8(songPath()), lumelo::AddressOrigin::kLocal);
    QEventLoop loop;
    // exec keeps Qt delivering events for 20 s, until the single-shot timer quits the loop.
    QTimer::singleShot(kPlaySeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // The song counts as played only if it is still playing (state 3) and past second 18. For
    // example, position 19.9 passes and 5 fails.
    const bool played = wmp.playState() == 3 && wmp.position() > kPlaySeconds - 2;
    wmp.stop();
    const double cpu = processCpuSeconds() - cpuBefore;
    if (!played) state.SkipWithError("the song did not play");
    // With UseManualTime the reported time is these CPU seconds, not the roughly 20 s of wall
    // time. The cpu_s counter is what the Ratio reporter reads.
    state.SetIterationTime(cpu);
    state.counters["cpu_s"] = cpu;
  }
}

void BM_MpvCli(benchmark::State& state) {
  if (songPath().empty()) {
    state.SkipWithError("ffmpeg could not make the song");
    return;
  }
  for (auto _ : state) {
    // The strings stay in args so the char pointers in argv remain valid through posix_spawnp.
    // --no-config keeps user settings out of the measurement.
    std::vector<std::string> args = {"mpv", "--no-config", "--no-video", "--ao=null", "--really-quiet",
                                     "--length=" + std::to_string(kPlaySeconds), songPath()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH, and any failure to start is reported as mpv missing.
    if (posix_spawnp(&pid, "mpv", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("mpv is not installed");
      return;
    }
    int status = 0;
    rusage usage{};
    // Blocks until mpv exits and fills usage for that child alone; its user and system times are
    // added below.
    wait4(pid, &status, 0, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                       usage.ru_stime.tv_usec / 1e6;
    // A failed run is still timed, but it is marked with an error.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("mpv failed");
    state.SetIterationTime(cpu);
    state.counters["cpu_s"] = cpu;
  }
}

}  // namespace

// One iteration per side, because each one is a full 20 s playback.
BENCHMARK(BM_WmpControl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpvCli)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the ratio of the two CPU times after the usual report.
int main(int argc, char** argv) {
  // Defaults to the offscreen platform so the benchmark runs without a display. This must happen
  // before QApplication is built, since the platform is chosen then.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Set after QApplication, which on Unix takes the locale from the environment; "C" keeps a
  // decimal point in the printed figures.
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  // Keeps each side's cpu_s counter and matches runs by name prefix, because the reported names
  // carry suffixes such as the iteration count and manual time.
  struct Ratio : benchmark::ConsoleReporter {
    double ours = 0, mpv = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        const auto cpu = r.counters.find("cpu_s");
        if (cpu == r.counters.end()) continue;
        if (r.benchmark_name().rfind("BM_WmpControl", 0) == 0) ours = cpu->second;
        if (r.benchmark_name().rfind("BM_MpvCli", 0) == 0) mpv = cpu->second;
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Prints only when both sides recorded a positive CPU time, so a skipped side yields no ratio.
  if (reporter.ours > 0 && reporter.mpv > 0)
    std::printf("%d s of MP3: WmpControl %.2f s CPU, mpv %.2f s CPU: %.2f times mpv's\n", kPlaySeconds, reporter.ours,
                reporter.mpv, reporter.ours / reporter.mpv);
  // Deletes the generated MP3 from the temporary directory.
  std::filesystem::remove(songPath());
  benchmark::Shutdown();
}
