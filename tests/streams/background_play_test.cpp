// Items resolved on workers against the loopback services, their plans
// carried out on the test's thread through a queue it drains.
#include "streams/background_play.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "resolver_test_fixture.h"

namespace lumelo {
namespace {

using namespace std::chrono_literals;
using services::AnswerMode;
using services::ResolverEndpoint;
using test::RecordingPlayTarget;
using Clock = std::chrono::steady_clock;

// Calls posted from the workers, run when the test drains the queue: the
// test's thread plays the interface thread.
class PostQueue {
 public:
  BackgroundPlay::Poster poster() {
    return [this](std::function<void()> call) {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      arrived_.notify_all();
    };
  }

  // Runs posted calls until `done` answers true or `limit` passes.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      std::function<void()> call;
      {
        std::unique_lock lock(mutex_);
        // In slices: `done` may turn true without a call being posted.
        const auto until = std::min(deadline, Clock::now() + 10ms);
        if (!arrived_.wait_until(lock, until, [this] { return !calls_.empty(); })) {
          if (Clock::now() >= deadline) return done();
          continue;
        }
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      call();
    }
    return true;
  }
  void runFor(std::chrono::milliseconds span) {
    runUntil([] { return false; }, span);
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> calls_;
};

class BackgroundPlayTest : public test::ResolverTest {
 protected:
  void SetUp() override {
    ResolverTest::SetUp();
    background_ = std::make_unique<BackgroundPlay>(target_, context_, queue_.poster());
  }
  void TearDown() override { background_.reset(); }

  bool settle() {
    return queue_.runUntil([this] { return !background_->resolving(); });
  }

  PostQueue queue_;
  std::unique_ptr<BackgroundPlay> background_;
};

TEST_F(BackgroundPlayTest, EveryRoadEndsAsResolvingInPlaceDoes) {
  struct Case {
    const char* item;
    bool waits;  // needs a service, so it is answered later
  } cases[] = {
      {"101", true},
      {"102", true},
      {"103", true},
      {"105", true},
      {"106", true},
      {"zevo://hd@5|Channel One", true},
      {"mp3://abc-def", true},
      {"http://www.56.com/u/v_MTIzNDU2.html", true},
      {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101", true},
      {"104", true},  // loops back to its request: nothing opened
      {"rtmp://h/app$live1", false},
      {"http://{host}/media/clip.flv", false},
  };
  RecordingPlayTarget direct;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::string directItem = withHost(c.item);
    ItemDispatcher(direct, context_).play(directItem, "");

    const std::size_t before = target_.opened.size();
    std::string item = withHost(c.item);
    background_->play(item, "", AddressOrigin::kNetwork);
    EXPECT_EQ(background_->resolving(), c.waits);
    if (c.waits) {
      EXPECT_EQ(target_.opened.size(), before);  // nothing before the answer
      EXPECT_EQ(item, withHost(c.item));
      ASSERT_TRUE(settle());
    } else {
      EXPECT_EQ(item, directItem);  // rewritten in place, as the synchronous road does
    }
    ASSERT_EQ(target_.opened.size(), direct.opened.size());
    if (!direct.opened.empty()) {
      EXPECT_EQ(target_.opened.back().address, direct.opened.back().address);
    }
    EXPECT_EQ(target_.currentTitle, direct.currentTitle);
    EXPECT_EQ(target_.currentUrl, direct.currentUrl);
  }
}

// Ten requests in a row against a stalled service and answering ones
// alike: only the last one opens anything, and the stalled transfers are
// abandoned rather than left to their limits.
TEST_F(BackgroundPlayTest, TheNewestRequestWinsAndOlderTransfersAreAbandoned) {
  services_.setMode(ResolverEndpoint::kLiveAddress, AnswerMode::kStalled);
  const char* items[] = {"101", "mp3://abc-def", "102", "103", "mp3://boxed", "zevo://12345|x",
                         "mp3://paged$$song", "101", "106", "mp3://boxed$$duo"};
  for (const char* raw : items) {
    std::string item = raw;
    background_->play(item, "", AddressOrigin::kNetwork);
    EXPECT_TRUE(background_->resolving());
  }
  ASSERT_TRUE(settle());
  queue_.runFor(300ms);  // answers of dropped requests that arrive late change nothing
  ASSERT_EQ(target_.opened.size(), 1u);
  EXPECT_EQ(target_.opened[0].address, withHost("http://{host}/media/song.mp3"));
  EXPECT_EQ(target_.currentTitle, "boxed-duo");
  EXPECT_TRUE(queue_.runUntil([this] { return background_->workersRunning() == 0; }, 5000ms));
}

TEST_F(BackgroundPlayTest, CancelAndDestructionDropTheRequestAtOnce) {
  services_.setMode(ResolverEndpoint::kLiveAddress, AnswerMode::kStalled);
  std::string item = "101";
  background_->play(item, "", AddressOrigin::kNetwork);
  background_->cancel();
  EXPECT_FALSE(background_->resolving());
  EXPECT_TRUE(queue_.runUntil([this] { return background_->workersRunning() == 0; }, 5000ms));

  item = "102";
  background_->play(item, "", AddressOrigin::kNetwork);
  queue_.runFor(100ms);
  const auto start = Clock::now();
  background_.reset();
  EXPECT_LT(Clock::now() - start, 2s);  // the service would hold it for 60 s
  queue_.runFor(200ms);
  EXPECT_TRUE(target_.opened.empty());
  EXPECT_EQ(target_.currentTitle, "");
}

}  // namespace
}  // namespace lumelo
