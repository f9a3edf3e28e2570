#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

// The context a host hands to initialize.
class IHostApplication : public FUnknown {
 public:
  virtual tresult getName(String128 name) = 0;
  // Makes host objects (messages, attribute lists) that only a plug-in with
  // a separate controller needs.
  virtual tresult createInstance(TUID cid, TUID queryIid, void** obj) = 0;

  static constexpr Uid iid{0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5};
};

// Optional on the host context.
class IPlugInterfaceSupport : public FUnknown {
 public:
  virtual tresult isPlugInterfaceSupported(const TUID queryIid) = 0;

  static constexpr Uid iid{0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA};
};

}  // namespace Vst
}  // namespace Steinberg
