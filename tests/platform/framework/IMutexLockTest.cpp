/*
 * Tests that IMutexLock holds a plug-in's mutex for its whole lifetime, that one thread can lock
 * it twice, and that a null mutex is accepted. OtherThreadCanEnter tries the mutex from another
 * thread and releases it at once if it got in.
 */
#include "platform/framework/IMutexLock.h"

#include <gtest/gtest.h>

#include <future>

#include "TestPlug.h"

namespace {

bool OtherThreadCanEnter(WDL_Mutex* pMutex) {
  return std::async(std::launch::async, [pMutex] {
           const bool entered = pMutex->TryEnter();
           if (entered) pMutex->Leave();
           return entered;
         }).get();
}

}  // namespace

TEST(IMutexLock, PlugInMutexIsRecursiveAndHeldForTheLockLifetime) {
  TestPlug plug;
  {
    IMutexLock outer(&plug);
    IMutexLock inner(plug.GetMutex());
    // Reaching this line shows the second lock on the same thread did not block.
    EXPECT_FALSE(OtherThreadCanEnter(plug.GetMutex()));
  }
  EXPECT_TRUE(OtherThreadCanEnter(plug.GetMutex()));
  // A null mutex must construct and destroy without effect.
  IMutexLock none(static_cast<WDL_Mutex*>(nullptr));
}
