#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {

// The life of a plug-in object after it is made: initialize with the host's
// context, terminate before the last release.
class IPluginBase : public FUnknown {
 public:
  virtual tresult initialize(FUnknown* context) = 0;
  virtual tresult terminate() = 0;

  static constexpr Uid iid{0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625};
};

}  // namespace Steinberg
