#pragma once

#include "platform/vst3/Types.h"
#include "platform/vst3/Uid.h"

// Interface declarations follow one pattern: pure virtual methods in the
// order of their vtable slots, no data members, no virtual destructor and
// single inheritance from the base interface. Anything else would move the
// slots hosts call. The identifier is a static member, which takes no room.
namespace Steinberg {

// The root of every interface. A new object starts with one reference; a
// successful queryInterface adds one and writes the interface pointer;
// release destroys the object at 0 and answers the new count.
class FUnknown {
 public:
  virtual tresult queryInterface(const TUID queryIid, void** obj) = 0;
  virtual uint32 addRef() = 0;
  virtual uint32 release() = 0;

  static constexpr Uid iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};
};

}  // namespace Steinberg
