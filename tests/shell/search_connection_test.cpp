// The search as the user drives it: the function window's source box, edit
// field and search button, the video window's result list, the playlist
// store, against the loopback search sites (offscreen).
#include <QApplication>
#include <QElapsedTimer>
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
#include "stall_probe.h"
#include "online/function_window.h"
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

// SetUp runs the base setup first, then builds the video window under owner_ and a
// SearchConnection over the shared deployment, store, player and that window. The window is shown
// so the result list lays out rows that clicks can hit.
class SearchConnectionTest : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    video_ = std::make_unique<VideoWindow>(player_, &owner_);
    connection_ = std::make_unique<SearchConnection>(deployment_, store_, player_, *video_);
    video_->show();
  }
  // Both orders of destruction are exercised separately in the closing test below; this one is the
  // ordinary path.
  void TearDown() override {
    // The windows go first, as in the program.
    video_.reset();
    connection_.reset();
  }

  FunctionWindow& function() { return video_->functionWindow(); }
  QTreeWidget& list() { return video_->resultList(); }

  // Clicks the search button and, unless told not to, waits for the
  // search's effects.
  void searchFor(int source, const char* text, bool wait = true) {
    // Index -1 leaves the source box with no selection. That is the case in which the button must
    // do nothing.
    function().sourceBox()->setCurrentIndex(source);
    function().searchField()->setText(QStringFromGbk(text));
    FindControl<QPushButton>(&function(), "搜索按钮")->click();
    if (wait) {
      // Waits up to 10 s for the search to finish. Callers pass wait = false when they need to
      // observe the search still in flight.
      EXPECT_TRUE(test::WaitUntil([this] { return !connection_->searching(); }, 10000));
    }
  }
  void doubleClickRow(int row) {
    clickRow(row);
    // Resolving a row is asynchronous, so the helper waits until the connection no longer reports
    // resolving, with the same 10 s limit.
    EXPECT_TRUE(test::WaitUntil([this] { return !connection_->resolving(); }, 10000));
  }
  void clickRow(int row) {
    QTreeWidgetItem* item = list().topLevelItem(row);
    ASSERT_NE(item, nullptr);
    // The rows are laid out when the event loop next runs.
    test::Pump(10);
    // An invalid rect would mean the row is not laid out or not visible, and the clicks below
    // would miss it.
    ASSERT_TRUE(list().visualItemRect(item).isValid());
    const QPoint at = list().visualItemRect(item).center();
    // A user's double-click starts with a press on the row, which the item
    // view needs before the double-click; QTest's double-click has none.
    QTest::mousePress(list().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
  }
  // Each store entry becomes "title|detail|extra|address", so a whole playlist can be compared in
  // one expectation.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const PlaylistEntry& e : store_.entries())
      out.push_back(e.title + "|" + e.detail + "|" + e.extra + "|" + e.address);
    return out;
  }

  // owner_ is declared before video_, so the window, which is owner_'s child, is destroyed first
  // and owner_ never deletes it a second time.
  PlaylistStore store_;
  test::ScriptedPlayer player_;
  QWidget owner_;
  std::unique_ptr<VideoWindow> video_;
  std::unique_ptr<SearchConnection> connection_;
};

// Without a source, no entry, player call or site request may happen; zero requests shows nothing
// was even sent.
TEST_F(SearchConnectionTest, WithNoSourceChosenTheButtonDoesNothing) {
  searchFor(-1, "让子弹飞");
  EXPECT_TRUE(store_.empty());
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_EQ(sites_.requestCount(), 0u);
}

// Source 0 appends its two results without playing them. Source 3 plays its single result at once
// and appends it after those two, so the store ends with 3 entries.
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

// Source 6 does not touch the store: it fills the result list with serial, title and script
// address per row, and shows the list in place of the web area. Only a double-click resolves a
// row, here into two parts appended after the old entry.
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
  // Three rows rather than 4 + 3 shows the list is cleared before new results arrive.
  EXPECT_EQ(list().topLevelItemCount(), 3);
}

// A hand-made row whose address is the single character "x" must produce neither a store entry nor
// any site request.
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

// The probe records the longest gap between event-loop turns. Staying under 50 ms while the site
// stalls shows the wait does not block the interface. The second search sends its own request, and
// its three rows must not be joined later by the first one's answer.
TEST_F(SearchConnectionTest, ANewerSearchDropsAStalledOneWhileTheInterfaceKeepsAnswering) {
  // The site stalls past the whole test; the program's own limits hold.
  sites_.setMode(SearchSiteEndpoint::kThirdSite, services::AnswerMode::kStalled);
  test::StallProbe probe;
  searchFor(6, "家有儿女", false);
  EXPECT_TRUE(connection_->searching());
  ASSERT_TRUE(test::WaitUntil([this] { return sites_.requests(SearchSiteEndpoint::kThirdSite).size() == 1; }));
  test::Pump(300);
  EXPECT_LT(probe.longestGapMs(), 50);
  EXPECT_TRUE(connection_->searching());
  EXPECT_EQ(list().topLevelItemCount(), 0);

  sites_.setMode(SearchSiteEndpoint::kThirdSite, services::AnswerMode::kNormal);
  searchFor(6, "武林");
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kThirdSite), (std::vector<std::string>{"家有儿女", "武林"}));
  ASSERT_EQ(list().topLevelItemCount(), 3);
  EXPECT_EQ(GbkFromQString(list().topLevelItem(0)->text(1)).rfind("武林", 0), 0u);
  // The site answers normally again here, so 100 ms more of pumping gives any late answer from the
  // first search a chance to land; the row count must stay 3.
  test::Pump(100);
  EXPECT_EQ(list().topLevelItemCount(), 3);
  EXPECT_LT(probe.longestGapMs(), 50);

  // The older search's transfer was abandoned: nothing is left to wait for.
  QElapsedTimer clock;
  clock.start();
  // Destroying the connection within 500 ms shows no transfer is still being waited on.
  connection_.reset();
  EXPECT_LT(clock.elapsed(), 500);
}

// clickRow double-clicks row 1 without waiting, leaving its resolution stalled. A double-click on
// row 2 then resolves normally. Only row 2's two parts may reach the store, even after further
// pumping.
TEST_F(SearchConnectionTest, ANewerDoubleClickDropsAStalledRowWhileTheInterfaceKeepsAnswering) {
  searchFor(6, "家有儿女");
  ASSERT_EQ(list().topLevelItemCount(), 4);
  sites_.setMode(SearchSiteEndpoint::kAddressScript, services::AnswerMode::kStalled);
  test::StallProbe probe;
  clickRow(1);
  EXPECT_TRUE(connection_->resolving());
  ASSERT_TRUE(test::WaitUntil([this] { return sites_.requests(SearchSiteEndpoint::kAddressScript).size() == 1; }));
  test::Pump(300);
  EXPECT_LT(probe.longestGapMs(), 50);
  EXPECT_TRUE(store_.empty());

  sites_.setMode(SearchSiteEndpoint::kAddressScript, services::AnswerMode::kNormal);
  doubleClickRow(2);
  const std::string part = withHost("http://{host}/vs/19rrok4n03/");
  EXPECT_EQ(entries(), (std::vector<std::string>{"家有儿女 第3集 上|网络电影|04:09|" + part + "1.f4v",
                                                 "家有儿女 第3集 下|网络电影|04:09|" + part + "2.f4v"}));
  test::Pump(100);
  EXPECT_EQ(store_.size(), 2);
  EXPECT_LT(probe.longestGapMs(), 50);
}

// Both destruction orders are run. Each pass recreates the window and connection if the previous
// pass destroyed them. Two stalled requests are put in flight, an address script from a hand-made
// row and a video search, and teardown must finish within 1500 ms. Answers released afterwards
// must reach neither the store nor the player.
TEST_F(SearchConnectionTest, ClosingDuringStalledRequestsReturnsAtOnceAndTouchesNothingAfter) {
  for (const bool windowFirst : {false, true}) {
    SCOPED_TRACE(windowFirst ? "the window goes first" : "the connection goes first");
    if (!video_) {
      video_ = std::make_unique<VideoWindow>(player_, &owner_);
      connection_ = std::make_unique<SearchConnection>(deployment_, store_, player_, *video_);
    }
    sites_.setAllModes(services::AnswerMode::kStalled);
    sites_.clearRequests();
    auto* row = new QTreeWidgetItem(&list());
    row->setText(2, QString::fromStdString(scriptAddress("19rrok4n01")));
    video_->showView(VideoView::kResultList);
    clickRow(0);
    searchFor(0, "让子弹飞", false);
    ASSERT_TRUE(test::WaitUntil([this] {
      return sites_.requests(SearchSiteEndpoint::kVideoSearch).size() == 1 &&
             sites_.requests(SearchSiteEndpoint::kAddressScript).size() == 1;
    }));

    QElapsedTimer clock;
    clock.start();
    // When windowFirst is set, the window goes before the connection. Otherwise the connection
    // goes first and the later reset removes the window; resetting an empty pointer again does
    // nothing.
    if (windowFirst) video_.reset();
    connection_.reset();
    video_.reset();
    EXPECT_LT(clock.elapsed(), 1500);
    // The answers come now, to nobody.
    sites_.setAllModes(services::AnswerMode::kNormal);
    test::Pump(300);
    EXPECT_TRUE(store_.empty());
    EXPECT_TRUE(player_.calls.empty());
  }
}

}  // namespace
}  // namespace lumelo
