// The interface's longest stall while a channel is played through loopback
// services that answer after 2 s: the blocking road (the dispatcher on the
// interface thread) against the background road (the dispatcher on a
// worker, the answer opened on the interface thread). A 10 ms timer on the
// interface thread notes the longest gap between its ticks, from the play
// request until the channel's stream is open, with and without the time the
// whole process stood still (the stall probe of the tests); median and
// worst of N runs.
//
//   resolve_stall_bench [--runs N]     (offscreen unless QT_QPA_PLATFORM is set)
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "services/media_files.h"
#include "services/resolver_catalog.h"
#include "services/resolver_services.h"
#include "services/service_host.h"
#include "stall_probe.h"
#include "streams/facade/media_player.h"

namespace {

using namespace lumelo;

struct Run {
  qint64 ownStallMs = 0;  // the interface thread's own, the process's pauses taken out
  qint64 rawStallMs = 0;  // as a plain 10 ms timer sees it
  qint64 untilOpenMs = 0;
};

// From a play request made by an event, as a double-click's is, until the
// channel's stream is open; the probe runs on the interface thread.
Run measure(MediaPlayer& player, bool blocking, const std::string& channel) {
  QElapsedTimer clock;
  clock.start();
  test::StallProbe probe;
  QTimer::singleShot(20, [&] {
    std::string item = channel;
    if (blocking) player.play(item, "", AddressOrigin::kNetwork);
    else player.playInBackground(item, "", AddressOrigin::kNetwork);
  });
  while (clock.elapsed() < 10000 && (clock.elapsed() < 20 || player.currentUrl().empty() || player.resolving()))
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (player.currentUrl().empty()) std::fprintf(stderr, "resolve_stall_bench: the channel opened nothing\n");
  const Run run{probe.longestGapMs(), probe.longestRawGapMs(), clock.elapsed() - 20};
  player.stop();
  return run;
}

qint64 median(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::string folder = (std::filesystem::temp_directory_path() / "lumelo-bench-XXXXXX").string();
  if (!mkdtemp(folder.data()) || !services::MakeMediaFiles(folder)) {
    std::fprintf(stderr, "resolve_stall_bench: cannot make the media files\n");
    return 1;
  }
  // The deployment names the port before the routes are made, so the port
  // is taken first.
  services::ServiceHost host;
  const int port = [] {
    services::ServiceHost probe;
    probe.start();
    const int p = probe.port();
    probe.stop();
    return p;
  }();
  const Deployment deployment = Deployment::loopback(port);
  services::ResolverServices resolvers(host, deployment, folder);
  resolvers.setCatalog(services::DemoResolverCatalog(deployment));
  resolvers.setMode(services::ResolverEndpoint::kLiveAddress, services::AnswerMode::kSlow);
  host.start(port);

  QWidget surface;
  surface.resize(320, 240);
  MediaPlayer player(ResolverContext{deployment}, {{"ao", "null"}, {"vo", "null"}});
  player.create(&surface, 0, 0, 320, 240);
  // Channel 1001 is answered (after 2 s) by a TV descriptor whose stream
  // is the Flash clip.
  const std::string channel = "1001";

  std::printf("longest interface stall until the stream is open, ms (median / worst of %d)\n", runs);
  std::printf("%-12s %18s %18s %10s\n", "road", "own", "raw timer", "open");
  for (const bool blocking : {true, false}) {
    std::vector<qint64> own, raw, opens;
    for (int i = 0; i < runs; ++i) {
      const Run r = measure(player, blocking, channel);
      own.push_back(r.ownStallMs);
      raw.push_back(r.rawStallMs);
      opens.push_back(r.untilOpenMs);
    }
    auto worst = [](const std::vector<qint64>& v) { return static_cast<long long>(*std::max_element(v.begin(), v.end())); };
    std::printf("%-12s %8lld / %-7lld %8lld / %-7lld %7lld ms\n", blocking ? "blocking" : "background",
                static_cast<long long>(median(own)), worst(own), static_cast<long long>(median(raw)), worst(raw),
                static_cast<long long>(median(opens)));
  }
  host.stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
