#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/aaxhost/AaxInstance.h"
#include "tools/aaxhost/AaxModule.h"
#include "tools/aaxhost/HostDescription.h"

// The shell under test, loaded once for the whole test program as a host
// keeps a plug-in file loaded; shut down and unloaded when the tests end.
aaxhost::AaxModule& SharedAaxModule();

// A fixture with the shell's description freshly registered into a
// collection of the host's.
class AaxHostTest : public ::testing::Test {
 protected:
  void SetUp() override;

  const aaxhost::HostEffectDescriptor& Effect() const { return *mCollection.effect; }
  // An instance for the component (0 mono, 1 stereo).
  std::unique_ptr<aaxhost::AaxInstance> MakeInstance(int component, double sampleRate = 44100.0,
                                                     int maxFrames = 512) const;

  aaxhost::HostCollection mCollection;
  ACFRegistration mRegistration;
  AAX_Result mResult = kAAX_Success;
};
