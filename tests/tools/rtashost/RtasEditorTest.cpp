// A process's view in a host window. Skipped without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/tools/rtashost/RtasTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"
#include "tools/rtashost/RtasEditor.h"
#include "tools/rtashost/RtasInstance.h"

namespace {

class RtasEditorTest : public RtasHostTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    RtasHostTest::SetUp();
    mInstance = std::make_unique<rtashost::RtasInstance>(mGroup, 1, kEditorInstanceRate,
                                                         kEditorInstanceFrames);
  }
  void TearDown() override {
    mEditor.reset();
    mInstance.reset();
    RtasHostTest::TearDown();
  }

  std::unique_ptr<rtashost::RtasInstance> mInstance;
  std::unique_ptr<rtashost::RtasEditor> mEditor;
};

}  // namespace

// The view registered as "IPlugDigiView" shows the whole editor, its
// pictures found through the module's handle in the bundle's resources; it
// opens and closes as often as the host likes.
TEST_F(RtasEditorTest, TheViewShowsTheEditorFromTheBundlesPictures) {
  for (int round = 0; round < 2; ++round) {
    mEditor = std::make_unique<rtashost::RtasEditor>(mGroup, "IPlugDigiView", mInstance->Process());
    std::int32_t width = 0, height = 0;
    ASSERT_EQ(mEditor->View()->GetViewSize(&width, &height), kRTASSuccess);
    EXPECT_EQ(width, 728);
    EXPECT_EQ(height, 609);
    EXPECT_GE(mEditor->View()->GetViewDescriptor(), 0);
    ExpectShowsTheEditor(*mEditor);
    mEditor.reset();
  }
}
