// The web page view in the shell on a real X display: the browser's module
// is loaded when the view is first shown, the product's start page comes
// from the loopback services, a right click shows no menu, and a link that
// asks for a new window plays in the real players.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "event_wait.h"
#include "online/video_window.h"
#include "online/web_page_port.h"
#include "player_test_options.h"
#include "services/media_files.h"
#include "services/product_web_service.h"
#include "services/resolver_services.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "streams/facade/facade_port.h"
#include "streams/player_state_codes.h"
#include "temp_dir.h"

namespace lumelo {
namespace {

using test::WaitUntil;

bool WebEngineMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libQt6WebEngine") != std::string::npos;
}

QMenu* VisibleMenu() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
  return nullptr;
}

class WebPageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(services::MakeMediaFiles(media_.path()));
    resolvers_.setCatalog(services::DemoResolverCatalog(Deployment::defaults()));
    host_.start();
    deployment_ = Deployment::loopback(host_.port());

    ShellOptions options;
    options.deployment = deployment_;
    options.dataFolder = test::gbkPath(data_.path() / "lumelo");
    options.loadPlayerModule = false;
    options.prefetchDj = false;
    options.webPageModule = LUMELO_TEST_WEB_PAGE_MODULE;
    shell_ = std::make_unique<Shell>(options);
    shell_->StartUp();
    shell_->player().attach(std::make_unique<FacadePort>(ResolverContext{deployment_}, test::kQuiet));
    ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() > 0; }, 5000));
    shell_->player().stop();
    shell_->flags().userStop = true;
    shell_->store().ClearPlaylist();
  }

  void TearDown() override { shell_.reset(); }

  // Switches the video window on and waits for the start page.
  QWidget* showStartPage() {
    shell_->ToggleWindow(SatelliteWindow::kVideo);
    const bool loaded = WaitUntil(
        [&] {
          WebPagePort* page = shell_->videoWindow().webPage();
          return page && page->widget()->property("title").toString() == QStringLiteral(u"Lumelo 网络音乐");
        },
        30000);
    EXPECT_TRUE(loaded);
    return loaded ? shell_->videoWindow().webPage()->widget() : nullptr;
  }

  // The widget that takes the page's input.
  static QWidget* inputOf(QWidget* view) {
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QApplication::setActiveWindow(view->window());
    target->setFocus();
    return target;
  }

  // Tabs to the page's n-th link (from 1) and follows it.
  static void followLink(QWidget* view, int n) {
    QWidget* input = inputOf(view);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    // The page's renderer learns of the focus on its own time.
    test::Pump(500);
    for (int i = 0; i < n; ++i) QTest::keyClick(input, Qt::Key_Tab);
    QTest::keyClick(input, Qt::Key_Return);
  }

  test::TempDir media_;
  test::TempDir data_;
  services::ServiceHost host_;
  services::ResolverServices resolvers_{host_, Deployment::defaults(), media_.path()};
  services::ProductWebService web_{host_};
  Deployment deployment_;
  std::unique_ptr<Shell> shell_;
};

TEST_F(WebPageViewTest, BrowserIsLoadedWhenTheViewIsFirstShownAndOpensTheStartPage) {
  test::Pump(300);
  EXPECT_EQ(shell_->videoWindow().webPage(), nullptr);
  EXPECT_FALSE(WebEngineMapped());

  QWidget* view = showStartPage();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(WebEngineMapped());
  EXPECT_EQ(view->property("url").toUrl(), QUrl(QString::fromStdString(host_.url("/corda/index.asp"))));
  EXPECT_EQ(view->objectName(), QStringLiteral(u"超文本浏览框1"));
  EXPECT_EQ(view->parentWidget(), &shell_->videoWindow().webArea());
  EXPECT_TRUE(view->isVisible());
}

TEST_F(WebPageViewTest, RightClickOnThePageShowsNoMenu) {
  QWidget* view = showStartPage();
  ASSERT_NE(view, nullptr);
  const QPoint inside(view->width() / 2, view->height() - 20);
  QTest::mouseClick(inputOf(view), Qt::RightButton, {}, inside);
  test::Pump(1500);
  EXPECT_EQ(VisibleMenu(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // The same click reaches the page: with the browser's own policy it
  // opens the browser's menu.
  view->setContextMenuPolicy(Qt::DefaultContextMenu);
  QTest::mouseClick(inputOf(view), Qt::RightButton, {}, inside);
  EXPECT_TRUE(WaitUntil([] { return VisibleMenu() != nullptr; }, 5000));
  if (QMenu* menu = VisibleMenu()) menu->close();
}

TEST_F(WebPageViewTest, NewWindowLinkOfASongPlaysItInThePlayers) {
  QWidget* view = showStartPage();
  ASSERT_NE(view, nullptr);
  const services::WebSong& song = services::ProductWebService::Songs().front();
  const std::string media = web_.playerAddress(song);

  followLink(view, 1);
  ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 1; }, 10000));
  EXPECT_EQ(shell_->store().at(0).title, song.name);
  EXPECT_EQ(shell_->store().at(0).detail, "网络歌曲");
  EXPECT_EQ(shell_->store().at(0).address, media);
  EXPECT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePlaying; }, 10000));
  EXPECT_EQ(shell_->player().currentUrl(), media);
  // The page stays: no window was opened and the view did not move.
  EXPECT_EQ(view->property("url").toUrl(), QUrl(QString::fromStdString(host_.url("/corda/index.asp"))));
}

TEST_F(WebPageViewTest, MusicVideoLinkKeepsItsChineseNameAndPlays) {
  QWidget* view = showStartPage();
  ASSERT_NE(view, nullptr);
  const services::WebMusicVideo& video = services::ProductWebService::MusicVideos().front();
  // The music videos follow the songs on the page.
  followLink(view, static_cast<int>(services::ProductWebService::Songs().size()) + 1);
  ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 1; }, 10000));
  EXPECT_EQ(shell_->store().at(0).title, video.name);
  EXPECT_EQ(resolvers_.requests(services::ResolverEndpoint::kMusicVideoInfo),
            std::vector<std::string>{video.name + "/" + video.videoId});
  EXPECT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePlaying; }, 10000));
}

}  // namespace
}  // namespace lumelo
