// Damaged copies of the built-in skin, applied to a real window: no crash, no
// hang, the window stays within bounds, and the intact skin still applies
// afterwards. A fixed seed keeps the run the same every time; the fuzz target
// in fuzz/ explores further.
#include <gtest/gtest.h>

#include <QScreen>
#include <QtGlobal>
#include <climits>
#include <cstdint>

#include "data/skin/builtin_skin.h"
#include "skin/skin_engine.h"
#include "skin/skin_file.h"
#include "skin/skin_loader.h"
#include "skin/skin_widget_layer.h"
#include "skin_test_window.h"

namespace lumelo {
namespace {

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : state_(seed) {}

  std::uint32_t next(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return bound ? (state_ >> 8) % bound : 0;
  }

  // Most damage goes where the fields are: the first bytes of a section,
  // which hold the header or element fields and the first picture's headers.
  std::string mutate(std::string data) {
    const auto sections = SplitSkinSections(data);
    const auto section = sections[next(static_cast<std::uint32_t>(sections.size()))];
    const std::size_t start = static_cast<std::size_t>(section.data() - data.data());
    const std::size_t span = std::min<std::size_t>(section.size(), 160);
    auto fieldPos = [&] { return start + next(static_cast<std::uint32_t>(std::max<std::size_t>(span, 1))); };
    switch (next(7)) {
      case 0:
      case 1: {  // flip a byte among the fields
        const std::size_t at = fieldPos();
        if (at < data.size()) data[at] = static_cast<char>(data[at] ^ (1 + next(255)));
        break;
      }
      case 2: {  // an int-sized field becomes a boundary value
        static const std::int32_t values[] = {0, 1, -1, 2, 4, 7, 100, 10000, 32768, INT_MAX, INT_MIN, 0x7FFF};
        const std::size_t at = fieldPos() & ~std::size_t{3};
        const auto v = static_cast<std::uint32_t>(values[next(std::size(values))]);
        for (int i = 0; i < 4 && at + i < data.size(); ++i) data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        break;
      }
      case 3:  // cut the file short
        data.resize(next(static_cast<std::uint32_t>(data.size())));
        break;
      case 4:  // a separator where none belongs
        data.insert(fieldPos() % (data.size() + 1), kSkinSeparator);
        break;
      case 5: {  // bytes go missing
        const std::size_t at = fieldPos() % (data.size() + 1);
        data.erase(at, next(64));
        break;
      }
      default: {  // a byte anywhere, pixels included
        const std::size_t at = next(static_cast<std::uint32_t>(data.size()));
        data[at] = static_cast<char>(next(256));
        break;
      }
    }
    return data;
  }

 private:
  std::uint32_t state_;
};

TEST(SkinMutation, DamagedSkinsFailQuietlyAndLeaveTheWindowUsable) {
  test::SkinTestWindow w = test::MakeSkinTestWindow(true);
  SkinEngine engine;
  SkinWidgetLayer layer(w.window.get(), engine);
  w.window->show();
  const QSize screen = w.window->screen()->virtualSize();
  const std::string skin(BuiltInSkin());

  // Qt reports every picture it refuses; thousands of those say nothing here.
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  Mutator mutator(20240601u);
  int applied = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string data = mutator.mutate(skin);
    if (i % 3 == 0) data = mutator.mutate(data);  // some copies take two hits
    applied += ApplySkinData(data, layer);
    ASSERT_GE(w.window->width(), 1) << "copy " << i;
    ASSERT_LE(w.window->width(), screen.width()) << "copy " << i;
    ASSERT_LE(w.window->height(), screen.height()) << "copy " << i;
    if (i % 50 == 0) w.window->repaint();  // draw whatever the copy left behind
  }
  qInstallMessageHandler(previous);
  EXPECT_GT(applied, 100);  // many copies are damaged only in their pixels

  ASSERT_TRUE(ApplySkinData(skin, layer));
  EXPECT_EQ(w.window->size(), QSize(275, 116));
  EXPECT_EQ(w.button(16)->geometry(), QRect(87, 89, 15, 13));
}

}  // namespace
}  // namespace lumelo
