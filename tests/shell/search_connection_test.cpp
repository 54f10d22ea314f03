// The search as the user drives it: the function window's source box, edit
// field and search button, the video window's result list, the playlist
// store, against the loopback search sites (offscreen).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "event_wait.h"
#include "online/function_window.h"
#include "online/http/pending_events.h"
#include "online/video_window.h"
#include "scripted_player.h"
#include "search_test_fixture.h"
#include "shell/playlist_store.h"
#include "shell/search_connection.h"
#include "skin/design_controls.h"
#include "skin/qt_text.h"

namespace lumelo {
namespace {

using services::SearchSiteEndpoint;

class SearchConnectionTest : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    video_ = std::make_unique<VideoWindow>(player_, &owner_);
    connection_ = std::make_unique<SearchConnection>(deployment_, store_, player_, *video_);
    video_->show();
  }
  void TearDown() override {
    // The windows go first, as in the program.
    video_.reset();
    connection_.reset();
  }

  FunctionWindow& function() { return video_->functionWindow(); }
  QTreeWidget& list() { return video_->resultList(); }

  void searchFor(int source, const char* text) {
    function().sourceBox()->setCurrentIndex(source);
    function().searchField()->setText(QStringFromGbk(text));
    FindControl<QPushButton>(&function(), "搜索按钮")->click();
  }
  void doubleClickRow(int row) {
    QTreeWidgetItem* item = list().topLevelItem(row);
    ASSERT_NE(item, nullptr);
    // The rows are laid out when the event loop next runs.
    test::Pump(10);
    ASSERT_TRUE(list().visualItemRect(item).isValid());
    const QPoint at = list().visualItemRect(item).center();
    // A user's double-click starts with a press on the row, which the item
    // view needs before the double-click; QTest's double-click has none.
    QTest::mousePress(list().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const PlaylistEntry& e : store_.entries())
      out.push_back(e.title + "|" + e.detail + "|" + e.extra + "|" + e.address);
    return out;
  }

  PlaylistStore store_;
  test::ScriptedPlayer player_;
  QWidget owner_;
  std::unique_ptr<VideoWindow> video_;
  std::unique_ptr<SearchConnection> connection_;
};

TEST_F(SearchConnectionTest, WithNoSourceChosenTheButtonDoesNothing) {
  searchFor(-1, "让子弹飞");
  EXPECT_TRUE(store_.empty());
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_EQ(sites_.requestCount(), 0u);
}

TEST_F(SearchConnectionTest, TheChosenSourceSearchesTheFieldsText) {
  searchFor(0, "让子弹飞");
  EXPECT_EQ(entries(), (std::vector<std::string>{
                           withHost("让子弹飞-第1段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/1.mp4"),
                           withHost("让子弹飞-第2段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/2.flv")}));
  EXPECT_TRUE(player_.calls.empty());

  searchFor(3, "甜蜜蜜");
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play mp3://甜蜜蜜"});
  EXPECT_EQ(entries().back(), "甜蜜蜜|网络音乐|04:09|mp3://甜蜜蜜");
  // Appended after what was there.
  EXPECT_EQ(store_.size(), 3);
}

TEST_F(SearchConnectionTest, SeriesRowsResolveIntoThePlaylistOnDoubleClick) {
  store_.AddEntry("旧的", "", "", "http://old/a.mp3");
  searchFor(6, "家有儿女");
  // The result list view, the browser hidden.
  EXPECT_FALSE(list().isHidden());
  EXPECT_TRUE(video_->webArea().isHidden());
  ASSERT_EQ(list().topLevelItemCount(), 4);
  EXPECT_EQ(GbkFromQString(list().topLevelItem(2)->text(0)), "3");
  EXPECT_EQ(GbkFromQString(list().topLevelItem(2)->text(1)), "家有儿女第3集");
  EXPECT_EQ(GbkFromQString(list().topLevelItem(2)->text(2)), scriptAddress("19rrok4n03"));
  EXPECT_EQ(store_.size(), 1);

  doubleClickRow(2);
  const std::string part = withHost("http://{host}/vs/19rrok4n03/");
  EXPECT_EQ(entries(), (std::vector<std::string>{"家有儿女 第3集 上|网络电影|04:09|" + part + "1.f4v",
                                                 "家有儿女 第3集 下|网络电影|04:09|" + part + "2.f4v"}));
  EXPECT_TRUE(player_.calls.empty());

  // A new search empties the list first.
  searchFor(6, "武林");
  EXPECT_EQ(list().topLevelItemCount(), 3);
}

TEST_F(SearchConnectionTest, ARowWithAOneCharacterAddressDoesNothing) {
  store_.AddEntry("旧的", "", "", "http://old/a.mp3");
  auto* row = new QTreeWidgetItem(&list());
  row->setText(0, QStringLiteral("1"));
  row->setText(1, QStringLiteral("x"));
  row->setText(2, QStringLiteral("x"));
  video_->showView(VideoView::kResultList);
  doubleClickRow(0);
  EXPECT_EQ(store_.size(), 1);
  EXPECT_EQ(sites_.requestCount(), 0u);
}

TEST_F(SearchConnectionTest, AClickWhileASearchWaitsStartsNoSecondSearch) {
  // The series search lets events run while its request waits; a stalled
  // site keeps it waiting for its one-second limit.
  connection_ = std::make_unique<SearchConnection>(deployment_, store_, player_, *video_, QuickLimits());
  SetPendingEventsHandler([] { QApplication::processEvents(); });
  sites_.setMode(SearchSiteEndpoint::kThirdSite, services::AnswerMode::kStalled);
  auto* button = FindControl<QPushButton>(&function(), "搜索按钮");
  QTimer::singleShot(200, button, [button] { button->click(); });
  searchFor(6, "家有儿女");
  SetPendingEventsHandler({});
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kThirdSite).size(), 1u);
  EXPECT_EQ(list().topLevelItemCount(), 0);

  // Once it has ended, the next click searches again.
  sites_.setMode(SearchSiteEndpoint::kThirdSite, services::AnswerMode::kNormal);
  button->click();
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kThirdSite).size(), 2u);
  EXPECT_EQ(list().topLevelItemCount(), 4);
}

}  // namespace
}  // namespace lumelo
