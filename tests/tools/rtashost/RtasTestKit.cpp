/*
 * Shares one loaded module and opens it once per fixture. TearDown closes only when SetUp got a
 * group, so every open is paired with one close.
 */
#include "tests/tools/rtashost/RtasTestKit.h"

rtashost::RtasModule& SharedRtasModule() {
  static rtashost::RtasModule sModule(RTAS_BUNDLE_PATH);
  return sModule;
}

void RtasHostTest::SetUp() {
  ASSERT_EQ(SharedRtasModule().Open(&mListener, &mGroup), kRTASSuccess);
  ASSERT_NE(mGroup, nullptr);
}

void RtasHostTest::TearDown() {
  if (mGroup) {
    EXPECT_EQ(SharedRtasModule().Close(), kRTASSuccess);
  }
}
