// CoverArt: lookups on threads of their own, their pictures shown in the
// picture box on the interface thread, the last to finish winning, and
// nothing left waiting when it goes.
#include "online/cover_art.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "cover_site_fixture.h"
#include "event_wait.h"
#include "loopback_server.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using services::CoverSiteEndpoint;

// The placeholder's colour as a 24-bit RGB value; shownColour() masks off alpha, so after a failed
// lookup the box must read back exactly this value.
constexpr QRgb kPlaceholder = 0xFF00FF;

// Each test gets a fresh QLabel with a placeholder picture and a CoverArt aimed at the loopback
// catalogue site, and every shown signal it emits is appended to shown_ in arrival order.
class CoverArtTest : public test::CoverSiteTest {
 protected:
  void SetUp() override {
    CoverSiteTest::SetUp();
    // The placeholder matches the box's size, so the middle pixel sampled by shownColour() is the
    // fill colour.
    QImage placeholder(70, 68, QImage::Format_RGB32);
    placeholder.fill(kPlaceholder);
    box_ = std::make_unique<QLabel>();
    box_->resize(70, 68);
    box_->setScaledContents(true);
    box_->setPixmap(QPixmap::fromImage(placeholder));
    // CoverArt gets a raw pointer to the box, which box_ owns;
    // ThePictureBoxMayGoBeforeTheLookupEnds destroys the box while a lookup is still running.
    art_ = std::make_unique<CoverArt>(box_.get(), host_.host());
    // The lambda writes into shown_ through this, so it must not fire after the fixture's members
    // are gone.
    QObject::connect(art_.get(), &CoverArt::shown, [this](bool found) { shown_.push_back(found); });
  }
  // The CoverArt is dropped here, before any member is destroyed, so shown_, which is declared
  // last and destroyed first, is still alive if a late signal arrives.
  void TearDown() override { art_.reset(); }

  // The colour in the middle of what the box shows.
  QRgb shownColour() const {
    const QImage image = box_->pixmap().toImage();
    // Masking drops the alpha byte so the pixel compares with colourOf() values; for example,
    // 0xFF123456 becomes 0x123456.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
  }
  // Pictures come as JPEG too: each channel within a few steps.
  static bool near(QRgb a, std::uint32_t b) {
    // A tolerance of 8 per channel absorbs JPEG loss; for example, red 0x7A against an expected
    // 0x80 differs by 6 and still counts as close.
    const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
    return close(qRed(a), (b >> 16) & 0xFF) && close(qGreen(a), (b >> 8) & 0xFF) && close(qBlue(a), b & 0xFF);
  }
  // Returns false on timeout, so callers use ASSERT_TRUE to stop before they index shown_.
  bool waitShown(std::size_t count, int timeoutMs = 10000) {
    return test::WaitUntil([&] { return shown_.size() >= count; }, timeoutMs);
  }

  std::unique_ptr<QLabel> box_;
  std::unique_ptr<CoverArt> art_;
  std::vector<bool> shown_;
};

TEST_F(CoverArtTest, ShowsTheFoundPictureInTheBox) {
  art_->start("月亮代表我的心");
  // running() counts lookups still in flight; it is read straight after start(), before any answer
  // can arrive.
  EXPECT_EQ(art_->running(), 1);
  ASSERT_TRUE(waitShown(1));
  EXPECT_TRUE(shown_[0]);
  EXPECT_TRUE(near(shownColour(), colourOf("moon.jpg"))) << std::hex << shownColour();
  // By the time shown has been emitted, the finished lookup no longer counts as running.
  EXPECT_EQ(art_->running(), 0);

  art_->start("北京欢迎你");
  ASSERT_TRUE(waitShown(2));
  // The PNG picture is lossless, so an exact match is expected here, unlike the JPEG check above.
  EXPECT_EQ(shownColour(), colourOf("city.png"));
}

TEST_F(CoverArtTest, TheLookupThatFinishesLastSetsThePicture) {
  const struct {
    const char* name;
    const char* slowTitle;
    const char* expectedFile;
  } cases[] = {
      // The second song's lookup finishes last: its picture stays.
      {"second finishes last", "北京欢迎你", "city.png"},
      // The first one finishes last: its picture replaces the second's.
      {"first finishes last", "月亮代表我的心", "moon.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    // Both delays go back to zero before one title is slowed, so the slow title of the previous
    // case does not carry over.
    site_->setSearchDelay("月亮代表我的心", std::chrono::milliseconds(0));
    site_->setSearchDelay("北京欢迎你", std::chrono::milliseconds(0));
    // An 800 ms delay on one title decides which lookup finishes last, whatever the order in which
    // the lookups were started.
    site_->setSearchDelay(c.slowTitle, std::chrono::milliseconds(800));
    art_->start("月亮代表我的心");
    art_->start("北京欢迎你");
    EXPECT_EQ(art_->running(), 2);
    ASSERT_TRUE(waitShown(2));
    // Both lookups report a found picture, including the one whose picture is then overwritten.
    EXPECT_EQ(shown_, std::vector<bool>({true, true}));
    EXPECT_TRUE(near(shownColour(), colourOf(c.expectedFile))) << std::hex << shownColour();
    // Events are pumped for another 100 ms and the colour is checked again, so no late delivery
    // changes the winner.
    test::Pump(100);
    EXPECT_TRUE(near(shownColour(), colourOf(c.expectedFile)));
  }
}

// Each case first shows a real picture and then breaks one endpoint, so the failure must actively
// restore the placeholder rather than leave the box unchanged.
TEST_F(CoverArtTest, EveryFailureBringsThePlaceholderBack) {
  const struct {
    const char* name;
    CoverSiteEndpoint endpoint;
    AnswerMode mode;
    const char* title;
  } cases[] = {
      {"no result row", CoverSiteEndpoint::kSearch, AnswerMode::kNormal, "没有这首歌"},
      {"empty page", CoverSiteEndpoint::kSearch, AnswerMode::kEmpty, "大海"},
      {"page without markers", CoverSiteEndpoint::kSearch, AnswerMode::kWithoutMarkers, "大海"},
      {"garbage page", CoverSiteEndpoint::kSearch, AnswerMode::kGarbage, "大海"},
      {"empty picture", CoverSiteEndpoint::kPicture, AnswerMode::kEmpty, "大海"},
      // Bytes that are no picture show as none.
      {"garbage picture", CoverSiteEndpoint::kPicture, AnswerMode::kGarbage, "大海"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    art_->start("北京欢迎你");
    ASSERT_TRUE(waitShown(1));
    ASSERT_EQ(shownColour(), colourOf("city.png"));
    site_->setMode(c.endpoint, c.mode);
    art_->start(c.title);
    ASSERT_TRUE(waitShown(2));
    EXPECT_FALSE(shown_[1]);
    EXPECT_EQ(shownColour(), kPlaceholder);
    // The endpoint is restored so that the next case's opening lookup succeeds.
    site_->setMode(c.endpoint, AnswerMode::kNormal);
  }
}

TEST_F(CoverArtTest, ASiteThatIsDownShowsNothing) {
  // This CoverArt points at a loopback port that nothing listens on; it needs its own connection
  // because shown_ records only art_'s signals.
  CoverArt down(box_.get(), "127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()));
  // found starts out true, so the check below passes only if the signal really carried false.
  bool found = true;
  bool done = false;
  QObject::connect(&down, &CoverArt::shown, [&](bool f) {
    found = f;
    done = true;
  });
  down.start("大海");
  ASSERT_TRUE(test::WaitUntil([&] { return done; }, 10000));
  EXPECT_FALSE(found);
  EXPECT_EQ(shownColour(), kPlaceholder);
}

TEST_F(CoverArtTest, AStalledSiteLeavesTheWindowWorkingAndShowsNothing) {
  for (const CoverSiteEndpoint endpoint : {CoverSiteEndpoint::kSearch, CoverSiteEndpoint::kPicture}) {
    site_->setMode(endpoint, AnswerMode::kStalled);
    art_->start("大海");
    // The interface thread goes on: timers fire, the box keeps its picture.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    test::Pump(600);
    // A 20 ms timer could fire about 30 times in 600 ms; requiring at least 10 ticks shows the
    // interface thread was not blocked by the stalled lookup.
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(art_->running(), 1);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(shownColour(), kPlaceholder);

    // Going away does not wait for the stalled request (a minute, 90 s limit).
    const auto start = std::chrono::steady_clock::now();
    // Destroying CoverArt while the request is stalled must return in under 5 s instead of waiting
    // out the stall.
    art_.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    // Events are pumped after destruction so that any late delivery gets the chance to touch the
    // box; the placeholder must remain.
    test::Pump(50);
    EXPECT_EQ(shownColour(), kPlaceholder);
    site_->setMode(endpoint, AnswerMode::kNormal);
    // A fresh CoverArt serves the next endpoint and lets TearDown reset it.
    art_ = std::make_unique<CoverArt>(box_.get(), host_.host());
  }
}

TEST_F(CoverArtTest, ThePictureBoxMayGoBeforeTheLookupEnds) {
  site_->setSearchDelay("大海", std::chrono::milliseconds(300));
  art_->start("大海");
  // The box goes while the search is held back by its 300 ms delay; the lookup must still complete
  // and emit shown(true).
  box_.reset();
  ASSERT_TRUE(waitShown(1));
  EXPECT_TRUE(shown_[0]);
}

}  // namespace
}  // namespace lumelo
