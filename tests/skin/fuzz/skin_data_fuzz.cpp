// libFuzzer target: ApplySkinData on arbitrary bytes, applied to a real window
// built like the main window (offscreen), which is then drawn. Start it from
// the built-in skin as the seed; scripts/fuzz-skin.sh does that.
#include <QApplication>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/skin_engine.h"
#include "skin/skin_loader.h"
#include "skin/skin_widget_layer.h"
#include "skin_test_window.h"

namespace {

struct Harness {
  lumelo::test::SkinTestWindow window = lumelo::test::MakeSkinTestWindow(true);
  lumelo::SkinEngine engine;
  lumelo::SkinWidgetLayer layer{window.window.get(), engine};
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own arguments only: libFuzzer's flags are not Qt's to read.
  static int argc = 1;
  static char name[] = "skin_data_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  harness = new Harness;
  harness->window.window->show();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumelo::ApplySkinData(std::string_view(reinterpret_cast<const char*>(data), size), harness->layer);
  harness->window.window->repaint();
  return 0;
}
