// Running out of memory while the host makes an instance.

#include <gtest/gtest.h>

#include "tests/conformance/AllocationTripwire.h"
#include "tests/tools/aaxhost/AaxTestKit.h"

namespace {

AAX_IEffectParameters* CreateWithAllocationsFailingFrom(const aaxhost::HostEffectDescriptor& effect,
                                                        long n) {
  auto create = reinterpret_cast<AAX_CreateParametersProc>(
      effect.procs.at(kAAX_ProcCreateEffectParameters));
  tripwire::ArmedScope armed;
  tripwire::FailFrom(n);
  return create();
}

}  // namespace

// The plug-in object cannot be allocated: the host gets null, not an
// exception, and the module holds nothing.
TEST_F(AaxHostTest, NoMemoryForThePlugInGivesTheHostNull) {
  EXPECT_EQ(CreateWithAllocationsFailingFrom(Effect(), 0), nullptr);
  EXPECT_EQ(SharedAaxModule().CanUnloadNow(), kAAX_Success);
}

// Memory running out anywhere in the plug-in's construction is the same to
// the host; what was built is freed (the sanitizer build checks for leaks).
TEST_F(AaxHostTest, NoMemoryInsideTheConstructorGivesTheHostNull) {
  for (long n : {1L, 2L, 10L, 100L}) {
    EXPECT_EQ(CreateWithAllocationsFailingFrom(Effect(), n), nullptr) << "from allocation " << n;
  }
  EXPECT_EQ(SharedAaxModule().CanUnloadNow(), kAAX_Success);
  // And the next instance is whole.
  AAX_IEffectParameters* params = CreateWithAllocationsFailingFrom(Effect(), -1);
  ASSERT_NE(params, nullptr);
  params->Release();
}
