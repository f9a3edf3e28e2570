#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
namespace Linux {

using TimerInterval = uint64;  // milliseconds
using FileDescriptor = int;

// Called on the UI thread when a registered descriptor is readable. The two
// callbacks return nothing.
class IEventHandler : public FUnknown {
 public:
  virtual void onFDIsSet(FileDescriptor fd) = 0;

  static constexpr Uid iid{0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983};
};

class ITimerHandler : public FUnknown {
 public:
  virtual void onTimer() = 0;

  static constexpr Uid iid{0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9};
};

// The host's UI run loop, found on the plug-in frame or the host context. A
// host may refuse a registration.
class IRunLoop : public FUnknown {
 public:
  virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
  virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
  virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
  virtual tresult unregisterTimer(ITimerHandler* handler) = 0;

  static constexpr Uid iid{0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389};
};

}  // namespace Linux
}  // namespace Steinberg
