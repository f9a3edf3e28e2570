#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

class IMessage;

// Links a processor with a separate controller. A single-component plug-in
// refuses it, so that hosts do not try to connect the object to itself.
class IConnectionPoint : public FUnknown {
 public:
  virtual tresult connect(IConnectionPoint* other) = 0;
  virtual tresult disconnect(IConnectionPoint* other) = 0;
  virtual tresult notify(IMessage* message) = 0;

  static constexpr Uid iid{0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1};
};

}  // namespace Vst
}  // namespace Steinberg
