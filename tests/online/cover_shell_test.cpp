// The cover lookup as the composition root offers it, in the shell as the
// program starts it (on a real X display): the picture reaches the function
// window's box, and shutting down with a lookup under way neither waits for
// it nor crashes.
#include "shell/shell.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "cover_site_fixture.h"
#include "event_wait.h"
#include "online/function_window.h"
#include "online/video_window.h"
#include "services/product_web_service.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using services::CoverSiteEndpoint;

class CoverShellTest : public test::CoverSiteTest {
 protected:
  ShellOptions options() const {
    ShellOptions options;
    options.deployment = Deployment::loopback(host_.port());
    options.dataFolder = GbkFromUtf8((data_.path() / "lumelo").string());
    options.loadPlayerModule = false;
    options.prefetchDj = false;
    return options;
  }
  void addServices() override { productWeb_ = std::make_unique<services::ProductWebService>(host_); }

  test::TempDir data_;
  std::unique_ptr<services::ProductWebService> productWeb_;
};

QRgb MiddleColour(const QLabel* box) {
  const QImage image = box->pixmap().toImage();
  return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

bool Near(QRgb a, std::uint32_t b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(qRed(a), (b >> 16) & 0xFF) && close(qGreen(a), (b >> 8) & 0xFF) && close(qBlue(a), b & 0xFF);
}

TEST_F(CoverShellTest, ASongsCoverReachesTheFunctionWindow) {
  Shell shell(options());
  shell.StartUp();
  const QLabel* box = shell.videoWindow().functionWindow().coverBox();
  const QImage placeholder = box->pixmap().toImage();
  shell.StartCoverLookup("北京欢迎你");
  ASSERT_TRUE(test::WaitUntil([&] { return MiddleColour(box) == colourOf("city.png"); }, 10000));

  shell.StartCoverLookup("没有这首歌");
  ASSERT_TRUE(test::WaitUntil([&] { return box->pixmap().toImage() == placeholder; }, 10000));
}

TEST_F(CoverShellTest, ASongLinkOfTheWebPageViewStartsItsLookup) {
  Shell shell(options());
  shell.StartUp();
  const QLabel* box = shell.videoWindow().functionWindow().coverBox();
  // The web page's link to the song's play page, as a new-window request.
  shell.videoWindow().onNewWindow("http://" + host_.host() + "/corda/play.asp?id=102");
  ASSERT_TRUE(test::WaitUntil([&] { return !site_->searches().empty(); }, 10000));
  EXPECT_EQ(site_->searches().front(), "月亮代表我的心-邓丽君");
  ASSERT_TRUE(test::WaitUntil([&] { return Near(MiddleColour(box), colourOf("moon.jpg")); }, 10000));
}

TEST_F(CoverShellTest, ShuttingDownDuringALookupNeitherWaitsNorCrashes) {
  site_->setMode(CoverSiteEndpoint::kPicture, AnswerMode::kStalled);
  const auto start = std::chrono::steady_clock::now();
  {
    Shell shell(options());
    shell.StartUp();
    shell.StartCoverLookup("大海");
    shell.StartCoverLookup("月亮代表我的心");
    test::WaitUntil([&] { return site_->searches().size() == 2; }, 5000);
    test::Pump(200);
    shell.ShutDown();
    shell.StartCoverLookup("北京欢迎你");  // after shutting down: nothing starts
  }
  // The stalls last a minute and the lookups' limit is 90 s.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
  EXPECT_EQ(site_->searches().size(), 2u);
}

}  // namespace
}  // namespace lumelo
