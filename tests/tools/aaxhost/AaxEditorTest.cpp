// The editor of an instance in a host window, with a user at the mouse.
// Skipped without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/conformance/editor/XUser.h"
#include "tests/tools/aaxhost/AaxTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"
#include "tools/aaxhost/AaxEditor.h"

using aaxhost::HostController;

namespace {

constexpr int kAmpSimulation = 1;
// The Amp Simulation switch on the editor.
constexpr int kAmpSwitchX = 596;
constexpr int kAmpSwitchY = 106;

class AaxEditorTest : public AaxHostTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    mUser = XUser::Open();
    if (!mUser) GTEST_SKIP() << "the display has no XTest";
    AaxHostTest::SetUp();
    mInstance = MakeInstance(1, kEditorInstanceRate, kEditorInstanceFrames);
  }
  void TearDown() override {
    mEditor.reset();
    mInstance.reset();
  }

  std::unique_ptr<XUser> mUser;
  std::unique_ptr<aaxhost::AaxInstance> mInstance;
  std::unique_ptr<aaxhost::AaxEditor> mEditor;
};

}  // namespace

// The view shows the whole editor, its controls on the background, the
// pictures found through the module's handle in the bundle's resources.
TEST_F(AaxEditorTest, TheViewShowsTheEditorFromTheBundlesPictures) {
  mEditor = std::make_unique<aaxhost::AaxEditor>(Effect(), mInstance->Parameters());
  std::int32_t width = 0, height = 0;
  ASSERT_EQ(mEditor->Gui()->GetViewSize(&width, &height), kAAX_Success);
  EXPECT_EQ(width, 728);
  EXPECT_EQ(height, 609);
  EXPECT_GE(mEditor->Gui()->GetViewDescriptor(), 0);
  ExpectShowsTheEditor(*mEditor);
  EXPECT_EQ(SharedAaxModule().CanUnloadNow(), kAAX_ErrorInUse);
}

// A click on a switch reaches the host as an edit: touch, value, release.
TEST_F(AaxEditorTest, AnEditInTheViewIsAutomatedWithTouchAndRelease) {
  mEditor = std::make_unique<aaxhost::AaxEditor>(Effect(), mInstance->Parameters());
  mEditor->RunFor(std::chrono::milliseconds(200));
  int x = 0, y = 0;
  mEditor->Window().ScreenPosition(&x, &y);
  mUser->Click(x + kAmpSwitchX, y + kAmpSwitchY);
  HostController& controller = mInstance->Controller();
  EXPECT_TRUE(mEditor->RunUntil(
      [&] { return controller.Count(HostController::Edit::Kind::kRelease, kAmpSimulation) > 0; },
      std::chrono::seconds(10)));
  const auto edits = controller.Edits();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0].kind, HostController::Edit::Kind::kTouch);
  EXPECT_EQ(edits[1].kind, HostController::Edit::Kind::kValue);
  EXPECT_EQ(edits[1].value, 0.0);
  EXPECT_EQ(edits[2].kind, HostController::Edit::Kind::kRelease);
  double value = -1.0;
  ASSERT_EQ(mInstance->Parameters()->GetParameterNormalizedValue(kAmpSimulation, &value),
            kAAX_Success);
  EXPECT_EQ(value, 0.0);
}

// Closed and released, the editor leaves the instance whole, and the
// module may go once the instance has.
TEST_F(AaxEditorTest, ClosingTheEditorAndTheInstanceLetsTheModuleGo) {
  for (int round = 0; round < 2; ++round) {
    mEditor = std::make_unique<aaxhost::AaxEditor>(Effect(), mInstance->Parameters());
    mEditor->RunFor(std::chrono::milliseconds(100));
    mEditor.reset();
  }
  EXPECT_EQ(SharedAaxModule().CanUnloadNow(), kAAX_ErrorInUse);
  mInstance.reset();
  EXPECT_EQ(SharedAaxModule().CanUnloadNow(), kAAX_Success);
}
