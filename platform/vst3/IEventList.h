#pragma once

#include <cstddef>

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

// A note or data event. An effect without event buses never reads one; the
// per-type records stay an opaque block of the right size and alignment.
struct Event {
  int32 busIndex;
  int32 sampleOffset;
  TQuarterNotes ppqPosition;
  uint16 flags;
  uint16 type;
  alignas(8) uint8 payload[24];
};

class IEventList : public FUnknown {
 public:
  virtual int32 getEventCount() = 0;
  // Copies the event into e.
  virtual tresult getEvent(int32 index, Event& e) = 0;
  virtual tresult addEvent(Event& e) = 0;

  static constexpr Uid iid{0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44};
};

static_assert(sizeof(Event) == 48 && alignof(Event) == 8);
static_assert(offsetof(Event, ppqPosition) == 8 && offsetof(Event, flags) == 16 &&
              offsetof(Event, type) == 18 && offsetof(Event, payload) == 24);

}  // namespace Vst
}  // namespace Steinberg
