#include <gtest/gtest.h>

#include <cstring>

#include "Vst3TestKit.h"
#include "platform/vst3/CPluginFactory.h"

using namespace vst3test;
using namespace Steinberg;

namespace {

void* const kParentWindow = reinterpret_cast<void*>(0x2A00017);

class IPlugVST3ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlug = new Vst3TestPlug;
    ASSERT_EQ(mPlug->initialize(nullptr), kResultOk);
  }
  void TearDown() override {
    mPlug->terminate();
    EXPECT_EQ(mPlug->release(), 0u);
    EXPECT_EQ(Vst3TestPlug::sAlive, 0) << "a view kept the plug-in alive";
    EXPECT_TRUE(mRunLoop.mTimers.empty());
    EXPECT_TRUE(mRunLoop.mEventHandlers.empty());
    EXPECT_EQ(mRunLoop.mRefs, 1);
    EXPECT_EQ(mFrame.mRefs, 1);
  }

  IPlugView* CreateView() { return mPlug->createView("editor"); }

  Vst3TestPlug* mPlug = nullptr;
  RunLoopSpy mRunLoop;
  RunLoopOwner mFrame{&mRunLoop};
};

}  // namespace

TEST_F(IPlugVST3ViewTest, OnlyTheEditorViewIsOffered) {
  for (const char* name : {"", "Editor", "editor2"}) {
    EXPECT_EQ(mPlug->createView(name), nullptr) << name;
  }
  EXPECT_EQ(mPlug->createView(nullptr), nullptr);
  IPlugView* pView = CreateView();
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->release(), 0u);
}

// Hosts size their window from getSize before they attach the view.
TEST_F(IPlugVST3ViewTest, ReportsAFixedSizeOnLinuxWindowsOnly) {
  IPlugView* pView = CreateView();
  ViewRect rect{};
  ASSERT_EQ(pView->getSize(&rect), kResultTrue);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, mPlug->GetGUI()->Width());
  EXPECT_EQ(rect.bottom, mPlug->GetGUI()->Height());
  EXPECT_EQ(pView->getSize(nullptr), kInvalidArgument);
  EXPECT_EQ(pView->canResize(), kResultFalse);
  ViewRect asked{10, 20, 30, 40};
  EXPECT_EQ(pView->checkSizeConstraint(&asked), kResultTrue);
  EXPECT_EQ(asked.getWidth(), rect.right);
  EXPECT_EQ(asked.getHeight(), rect.bottom);
  EXPECT_EQ(pView->onSize(&rect), kResultTrue);

  EXPECT_EQ(pView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  for (const char* type : {kPlatformTypeHWND, kPlatformTypeNSView, "X11EmbedWindowID "}) {
    EXPECT_NE(pView->isPlatformTypeSupported(type), kResultTrue) << type;
    EXPECT_NE(pView->attached(kParentWindow, type), kResultOk) << type;
  }
  EXPECT_EQ(mPlug->Graphics()->mOpens, 0);
  EXPECT_EQ(pView->onKeyDown(u'a', 0, 0), kResultFalse);
  pView->release();
}

// attached opens the editor in the host's window and asks the host's run
// loop for a timer at the editor's frame rate; removed gives everything
// back. Many rounds leave nothing behind.
TEST_F(IPlugVST3ViewTest, AttachAndRemoveManyTimes) {
  FakeWindowGraphics* pGraphics = mPlug->Graphics();
  for (int round = 0; round < 50; ++round) {
    IPlugView* pView = CreateView();
    ASSERT_EQ(pView->setFrame(&mFrame), kResultTrue);
    ASSERT_EQ(pView->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_TRUE(pGraphics->mOpen);
    EXPECT_EQ(pGraphics->mParent, kParentWindow);
    ASSERT_EQ(mRunLoop.mTimers.size(), 1u);
    EXPECT_EQ(mRunLoop.mTimers[0].second, 1000u / IGraphics::kDefaultFPS);
    EXPECT_EQ(pView->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultFalse);

    EXPECT_EQ(pView->removed(), kResultOk);
    EXPECT_FALSE(pGraphics->mOpen);
    EXPECT_TRUE(mRunLoop.mTimers.empty());
    ASSERT_EQ(pView->setFrame(nullptr), kResultTrue);
    EXPECT_EQ(pView->release(), 0u);
  }
  EXPECT_EQ(pGraphics->mOpens, 50);
  EXPECT_EQ(pGraphics->mCloses, 50);
}

// Hosts differ in where they offer the run loop and in the order of the
// frame calls; the view finds it and always gives it back.
TEST_F(IPlugVST3ViewTest, FindsTheRunLoopWhereverTheHostOffersIt) {
  enum Source { kFrame, kInitializeContext, kFactoryContext, kFrameAfterAttach };
  for (Source source : {kFrame, kInitializeContext, kFactoryContext, kFrameAfterAttach}) {
    RunLoopOwner context(&mRunLoop);
    RunLoopOwner frameWithoutLoop(nullptr);
    CPluginFactory* pFactory = nullptr;
    if (source == kInitializeContext) {
      mPlug->terminate();
      mPlug->initialize(&context);
    } else if (source == kFactoryContext) {
      pFactory = new CPluginFactory(PFactoryInfo{});
      gPluginFactory = pFactory;
      pFactory->setHostContext(&context);
    }
    IPlugView* pView = CreateView();
    const bool frameFirst = source != kFrameAfterAttach;
    if (frameFirst) pView->setFrame(source == kFrame ? &mFrame : &frameWithoutLoop);
    ASSERT_EQ(pView->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
    if (!frameFirst) pView->setFrame(&mFrame);
    EXPECT_EQ(mRunLoop.mTimers.size(), 1u) << source;

    // Some hosts let go of the frame before they remove the view.
    pView->setFrame(nullptr);
    pView->removed();
    EXPECT_TRUE(mRunLoop.mTimers.empty()) << source;
    pView->release();
    if (pFactory) pFactory->release();
    mPlug->terminate();
    mPlug->initialize(nullptr);
    EXPECT_EQ(context.mRefs, 1) << source;
  }
}

TEST_F(IPlugVST3ViewTest, WithoutARunLoopTheWindowStillOpens) {
  IPlugView* pView = CreateView();
  RunLoopOwner frameWithoutLoop(nullptr);
  pView->setFrame(&frameWithoutLoop);
  EXPECT_EQ(pView->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
  EXPECT_TRUE(mPlug->Graphics()->mOpen);
  EXPECT_EQ(pView->removed(), kResultOk);
  pView->release();
  EXPECT_EQ(frameWithoutLoop.mRefs, 1);
}

// A preset the host selected on the audio thread reaches it on the next
// editor tick, from the UI thread.
TEST_F(IPlugVST3ViewTest, TimerDeliversWhatTheAudioThreadCouldNot) {
  HandlerSpy handler;
  mPlug->setComponentHandler(&handler);
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 32), kResultOk);
  IPlugView* pView = CreateView();
  pView->setFrame(&mFrame);
  ASSERT_EQ(pView->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);

  ParamChanges changes;
  changes.Add(IPlugVST3::kPresetParamId, {{0, 1.0}});
  Block block(2, 2, 8, true);
  block.mData.inputParameterChanges = &changes;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  ASSERT_EQ(mPlug->GetCurrentPresetIdx(), 2);
  EXPECT_TRUE(handler.mCalls.empty());

  ASSERT_EQ(mRunLoop.mTimers.size(), 1u);
  mRunLoop.mTimers[0].first->onTimer();
  EXPECT_EQ(handler.mCalls, std::vector<std::string>{"restart 4"});
  mRunLoop.mTimers[0].first->onTimer();
  EXPECT_EQ(handler.mCalls.size(), 1u);

  pView->removed();
  pView->release();
  mPlug->setComponentHandler(nullptr);
}

// The window belongs to the view attached last; an older view's removal,
// or a release without removal, must not take it from the newer one.
TEST_F(IPlugVST3ViewTest, TheLastAttachedViewOwnsTheWindow) {
  FakeWindowGraphics* pGraphics = mPlug->Graphics();
  IPlugView* pFirst = CreateView();
  IPlugView* pSecond = CreateView();
  ASSERT_EQ(pFirst->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
  ASSERT_EQ(pSecond->attached(kParentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
  EXPECT_EQ(pGraphics->mOpens, 2);

  pFirst->removed();
  EXPECT_TRUE(pGraphics->mOpen);
  pFirst->release();

  // A host that releases an attached view without removing it.
  pSecond->release();
  EXPECT_FALSE(pGraphics->mOpen);
}
