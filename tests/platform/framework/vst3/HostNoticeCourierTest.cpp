// The module's courier thread: it tells each enlisted plug-in's host what
// the plug-in kept, never after the plug-in was dismissed or its handler
// let go, and leaves the notices to an open editor's timer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Vst3TestKit.h"
#include "platform/framework/vst3/HostNoticeCourier.h"

using namespace vst3test;
using namespace Steinberg;

namespace {

constexpr ParamID kPreset = IPlugVST3::kPresetParamId;

bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A client that always has something to tell, and counts the deliveries.
// A delivery may be held until the test lets it go.
class CountingClient : public HostNoticeCourier::Client {
 public:
  bool HasNoticesForCourier() const override { return true; }
  void DeliverFromCourier() override {
    ++mDeliveries;
    std::unique_lock<std::mutex> lock(mLock);
    mInside = true;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return !mHold; });
    mInside = false;
  }

  void Hold() {
    std::lock_guard<std::mutex> lock(mLock);
    mHold = true;
  }
  void AwaitInside() {
    std::unique_lock<std::mutex> lock(mLock);
    mChanged.wait(lock, [&] { return mInside; });
  }
  void LetGo() {
    std::lock_guard<std::mutex> lock(mLock);
    mHold = false;
    mChanged.notify_all();
  }

  std::atomic<int> mDeliveries{0};

 private:
  std::mutex mLock;
  std::condition_variable mChanged;
  bool mHold = false;
  bool mInside = false;
};

// Waits for the courier to go round its list twice more, by a client of its
// own: whatever it was to deliver meanwhile, it has.
void AwaitTwoRounds(CountingClient& witness) {
  const int seen = witness.mDeliveries;
  ASSERT_TRUE(WaitFor([&] { return witness.mDeliveries >= seen + 2; }));
}

// A handler that the courier's thread and the test's thread may call at
// once; like some hosts, it rereads and sets back every value inside
// restartComponent.
class RereadingHandler : public HandlerSpy {
 public:
  explicit RereadingHandler(IPlugVST3* pPlug) : mPlug(pPlug) {}

  tresult restartComponent(int32 flags) override {
    for (ParamID id = 0; id < kNumTestParams; ++id) {
      mPlug->setParamNormalized(id, mPlug->getParamNormalized(id));
    }
    std::lock_guard<std::mutex> lock(mLock);
    return HandlerSpy::restartComponent(flags);
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(mLock);
    return mCalls;
  }

 private:
  IPlugVST3* mPlug;
  std::mutex mLock;
};

class HostNoticeCourierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostNoticeCourier::PutInService();
    HostNoticeCourier::Enlist(&mWitness);
  }
  void TearDown() override {
    HostNoticeCourier::Dismiss(&mWitness);
    HostNoticeCourier::TakeOutOfService();
  }

  CountingClient mWitness;
};

}  // namespace

TEST_F(HostNoticeCourierTest, NothingReachesAClientOnceDismissedNorWhileADeliveryIsUnderWay) {
  CountingClient client;
  HostNoticeCourier::Enlist(&client);
  client.Hold();
  client.AwaitInside();
  std::atomic<bool> dismissed{false};
  std::thread dismissing([&] {
    HostNoticeCourier::Dismiss(&client);
    dismissed = true;
  });
  // The held delivery keeps the courier from going round: a while of
  // waiting is all that can show Dismiss waits with it.
  EXPECT_FALSE(WaitFor([&] { return dismissed.load(); }, std::chrono::milliseconds(200)))
      << "Dismiss returned while a delivery was under way";
  client.LetGo();
  dismissing.join();
  const int delivered = client.mDeliveries;
  AwaitTwoRounds(mWitness);
  EXPECT_EQ(client.mDeliveries, delivered) << "a delivery came after Dismiss";
}

TEST_F(HostNoticeCourierTest, OutOfServiceNothingIsEnlisted) {
  HostNoticeCourier::TakeOutOfService();
  CountingClient client;
  HostNoticeCourier::Enlist(&client);
  HostNoticeCourier::PutInService();
  HostNoticeCourier::Enlist(&mWitness);
  AwaitTwoRounds(mWitness);
  EXPECT_EQ(client.mDeliveries, 0);
  HostNoticeCourier::Dismiss(&client);
}

// A program the host chose reaches it with no editor open, after its call;
// with an editor's timer running, on the timer as before.
TEST_F(HostNoticeCourierTest, TellsThePlugInsHostWhenNoEditorsTimerRuns) {
  auto* pPlug = new Vst3TestPlug;
  ASSERT_EQ(pPlug->initialize(nullptr), kResultOk);
  RereadingHandler handler(pPlug);
  pPlug->setComponentHandler(&handler);

  ASSERT_EQ(pPlug->setParamNormalized(kPreset, 1.0), kResultOk);
  EXPECT_TRUE(WaitFor([&] { return handler.Calls() == std::vector<std::string>{"restart 4"}; }));

  RunLoopSpy runLoop;
  RunLoopOwner frame(&runLoop);
  IPlugView* pView = pPlug->createView("editor");
  pView->setFrame(&frame);
  ASSERT_EQ(pView->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
  ASSERT_EQ(runLoop.mTimers.size(), 1u);
  ASSERT_EQ(pPlug->setParamNormalized(kPreset, 0.0), kResultOk);
  AwaitTwoRounds(mWitness);
  EXPECT_EQ(handler.Calls().size(), 1u) << "the courier took the editor's timer's part";
  runLoop.mTimers[0].first->onTimer();
  EXPECT_EQ(handler.Calls(), (std::vector<std::string>{"restart 4", "restart 4"}));
  pView->removed();
  pView->setFrame(nullptr);
  pView->release();

  pPlug->terminate();
  EXPECT_EQ(handler.mRefs, 1);
  EXPECT_EQ(pPlug->release(), 0u);
}

namespace {

// Holds restartComponent until the test lets it go.
class HoldingHandler : public HandlerSpy {
 public:
  tresult restartComponent(int32 /*flags*/) override {
    std::unique_lock<std::mutex> lock(mLock);
    ++mRestarts;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return mLetGo; });
    return kResultOk;
  }
  void AwaitRestart() {
    std::unique_lock<std::mutex> lock(mLock);
    mChanged.wait(lock, [&] { return mRestarts > 0; });
  }
  void LetGo() {
    std::lock_guard<std::mutex> lock(mLock);
    mLetGo = true;
    mChanged.notify_all();
  }
  int Restarts() {
    std::lock_guard<std::mutex> lock(mLock);
    return mRestarts;
  }

 private:
  std::mutex mLock;
  std::condition_variable mChanged;
  int mRestarts = 0;
  bool mLetGo = false;
};

}  // namespace

// The host may free its handler once terminate has returned: terminate
// waits for a call under way, and none comes after it.
TEST_F(HostNoticeCourierTest, TerminateReturnsOnlyOnceTheHandlerIsNoLongerCalled) {
  auto* pPlug = new Vst3TestPlug;
  ASSERT_EQ(pPlug->initialize(nullptr), kResultOk);
  HoldingHandler handler;
  pPlug->setComponentHandler(&handler);
  ASSERT_EQ(pPlug->setParamNormalized(kPreset, 1.0), kResultOk);
  handler.AwaitRestart();
  std::atomic<bool> terminated{false};
  std::thread host([&] {
    pPlug->terminate();
    terminated = true;
  });
  EXPECT_FALSE(WaitFor([&] { return terminated.load(); }, std::chrono::milliseconds(200)))
      << "terminate returned while the handler was being called";
  handler.LetGo();
  host.join();
  EXPECT_EQ(handler.mRefs, 1);
  ASSERT_EQ(pPlug->setParamNormalized(kPreset, 0.0), kResultOk);
  AwaitTwoRounds(mWitness);
  EXPECT_EQ(handler.Restarts(), 1);
  EXPECT_EQ(pPlug->release(), 0u);
}
