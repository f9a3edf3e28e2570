#pragma once

#if defined(AXEBENCH_VST3)

#include "platform/framework/vst3/IPlugVST3.h"

// The VST3 module's base: the wrapper that makes the plug-in the host's
// component, audio processor and edit controller in one object.
using PlugBase = IPlugVST3;

#elif defined(AXEBENCH_AAX)

#include "platform/framework/aax/IPlugAAX.h"

// The AAX shell's base: the wrapper that makes the plug-in an AAX instance
// with its parameters part.
using PlugBase = IPlugAAX;

#elif defined(AXEBENCH_RTAS)

#include "platform/framework/rtas/IPlugRTAS.h"

// The RTAS shell's base: the wrapper that the RTAS process makes and
// renders.
using PlugBase = IPlugRTAS;

#elif defined(AXEBENCH_STANDALONE)

#include "platform/framework/standalone/IPlugStandalone.h"

// The standalone program's base: the wrapper that the program's audio
// callback and MIDI ports drive.
using PlugBase = IPlugStandalone;

#else

#include <utility>

#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"

// The base of the plug-in class: the framework's wrapper for the format being
// built, which the plug-in hands its instance info ahead of its identity.
// Without a format the plug-in sits on the bare IPlugBase, as the tests drive
// it; that base has no use for the instance info.
class PlugBase : public IPlugBase {
 public:
  template <typename... IdentityArgs>
  explicit PlugBase(const IPlugInstanceInfo& /*instanceInfo*/, IdentityArgs&&... identity)
      : IPlugBase(std::forward<IdentityArgs>(identity)...) {}
};

#endif
