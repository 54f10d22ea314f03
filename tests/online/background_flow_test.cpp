// BackgroundFlow on its own: which flow's effects are applied, and what
// becomes of a worker that outlives its flow.
#include "online/background_flow.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "event_wait.h"

namespace lumelo {
namespace {

using namespace std::chrono_literals;

// Records what the flows play.
struct Played : SearchPlayer {
  // The items are in the order play calls reached this player.
  std::vector<std::string> items;
  void play(const std::string& item) override { items.push_back(item); }
};

class BackgroundFlowTest : public ::testing::Test {
 protected:
  Played played_;
  // Every applied queue is replayed with played_ as its only target, so play effects are what the
  // tests observe.
  std::unique_ptr<BackgroundFlow> flow_ = std::make_unique<BackgroundFlow>(
      [this](const EffectQueue& effects) { effects.replay({nullptr, &played_, nullptr, {}}); });
};

TEST_F(BackgroundFlowTest, OfManyQuickStartsOnlyTheLastIsApplied) {
  for (int i = 0; i < 20; ++i) {
    flow_->start([i](EffectQueue& effects) {
      // Sleeps of 0, 5 or 10 ms let workers finish out of start order, so an older worker often
      // ends after a newer one. Only worker 19's two plays may land, in order.
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 3 * 5));
      effects.play(std::to_string(i));
      effects.play("then " + std::to_string(i));
    });
  }
  ASSERT_TRUE(test::WaitUntil([this] { return !flow_->running(); }));
  // Pumping after the flow stops gives any late effects of older workers the chance to arrive and
  // fail the check.
  test::Pump(100);
  EXPECT_EQ(played_.items, (std::vector<std::string>{"19", "then 19"}));
}

TEST_F(BackgroundFlowTest, AFlowThatThrowsAppliesNothingAndTheNextRuns) {
  flow_->start([](EffectQueue& effects) {
    effects.play("half");
    // The throw follows a play, so the half-filled queue must be dropped whole.
    throw std::runtime_error("lost");
  });
  ASSERT_TRUE(test::WaitUntil([this] { return !flow_->running(); }));
  EXPECT_TRUE(played_.items.empty());
  flow_->start([](EffectQueue& effects) { effects.play("next"); });
  ASSERT_TRUE(test::WaitUntil([this] { return !flow_->running(); }));
  EXPECT_EQ(played_.items, std::vector<std::string>{"next"});
}

TEST_F(BackgroundFlowTest, AWorkerThatIgnoresItsCancelIsLeftToEndOnItsOwn) {
  auto ended = std::make_shared<std::atomic<bool>>(false);
  flow_->start([ended](EffectQueue& effects) {
    // The worker sleeps past kStopWaitMs without looking at any cancel.
    std::this_thread::sleep_for(1500ms);
    effects.play("late");
    *ended = true;
  });
  QElapsedTimer clock;
  clock.start();
  // Destroying the flow must stop waiting after about kStopWaitMs, with 400 ms of slack, without
  // joining the sleeping worker.
  flow_.reset();
  EXPECT_LT(clock.elapsed(), BackgroundFlow::kStopWaitMs + 400);
  EXPECT_FALSE(*ended);
  ASSERT_TRUE(test::WaitUntil([ended] { return ended->load(); }, 5000));
  // After the worker ends, its late play must not reach played_ even when the event loop runs.
  test::Pump(100);
  EXPECT_TRUE(played_.items.empty());
}

}  // namespace
}  // namespace lumelo
