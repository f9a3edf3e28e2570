/*
 * Loads the shell once through a function-local static. Each fixture gets the description freshly
 * registered into its own collection, with the printed output swallowed, and builds instances from
 * the registered effect.
 */
#include "tests/tools/aaxhost/AaxTestKit.h"

#include <cstdio>

aaxhost::AaxModule& SharedAaxModule() {
  static aaxhost::AaxModule sModule(AAX_BUNDLE_PATH);
  return sModule;
}

void AaxHostTest::SetUp() {
  // What the description prints is checked once, elsewhere.
  testing::internal::CaptureStdout();
  mResult = SharedAaxModule().Register(mCollection, &mRegistration);
  std::fflush(stdout);
  testing::internal::GetCapturedStdout();
  // Asserting in SetUp stops the test before its body when registration fails or gives no effect.
  ASSERT_EQ(mResult, kAAX_Success);
  ASSERT_NE(mCollection.effect, nullptr);
}

std::unique_ptr<aaxhost::AaxInstance> AaxHostTest::MakeInstance(int component, double sampleRate,
                                                                int maxFrames) const {
  return std::make_unique<aaxhost::AaxInstance>(Effect(), component, sampleRate, maxFrames);
}
