// The players' module as the program loads it, on the xcb platform under a
// private X server: not mapped until the windows have painted, then loaded,
// attached and handed what the windows asked for before.
#include <dlfcn.h>

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "event_wait.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

bool ModuleMapped() {
  void* module = ::dlopen(LUMELO_TEST_PLAYER_MODULE, RTLD_LAZY | RTLD_NOLOAD);
  if (!module) return false;
  ::dlclose(module);
  return true;
}

// Whether the module was mapped when the watched window first painted.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !mappedAtFirstPaint) mappedAtFirstPaint = ModuleMapped();
    return false;
  }
  std::optional<bool> mappedAtFirstPaint;
};

TEST(PlayerModuleStart, TheModuleIsMappedOnlyAfterTheWindowsHavePainted) {
  ASSERT_FALSE(ModuleMapped());
  test::TempDir dir;
  ShellOptions options;
  options.deployment = Deployment::loopback(9);  // nothing listens there
  options.dataFolder = GbkFromUtf8((dir.path() / "lumelo").string());
  options.playerModule = LUMELO_TEST_PLAYER_MODULE;
  options.prefetchDj = false;
  options.publishMpris = false;
  Shell shell(options);
  bool ready = false;
  std::string playedAtReady;
  QObject::connect(&shell, &Shell::playersReady, [&] {
    ready = true;
    playedAtReady = shell.player().real()->currentUrl();
  });
  shell.StartUp();
  // The start channel waits for the players.
  const std::string start = shell.player().currentUrl();
  ASSERT_FALSE(start.empty());
  FirstPaintProbe probe(shell.mainWindow());

  ASSERT_TRUE(test::WaitUntil([&] { return ready; }, 30000));
  ASSERT_TRUE(probe.mappedAtFirstPaint.has_value());
  EXPECT_FALSE(*probe.mappedAtFirstPaint);
  EXPECT_TRUE(ModuleMapped());
  ASSERT_TRUE(shell.player().attached());
  EXPECT_EQ(playedAtReady, start);
  shell.ShutDown();
}

}  // namespace
}  // namespace lumelo
