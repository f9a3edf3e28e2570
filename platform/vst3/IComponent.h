/*
 * Declares the component interface. The host uses it to query and switch buses, turn the component
 * on and off, and save or restore its state through a stream. The file also holds the media,
 * direction, bus-type and mode constants, and the bus and routing records the component fills in.
 * Static asserts pin those records' layout, with 4-byte alignment.
 */
#pragma once

#include <cstddef>

#include "platform/vst3/IPluginBase.h"

namespace Steinberg {
class IBStream;

namespace Vst {

// MediaType
constexpr MediaType kAudio = 0;
constexpr MediaType kEvent = 1;
constexpr int32 kNumMediaTypes = 2;
// BusDirection
constexpr BusDirection kInput = 0;
constexpr BusDirection kOutput = 1;
// BusType: main buses come before aux buses.
constexpr BusType kMain = 0;
constexpr BusType kAux = 1;
// IoMode
constexpr IoMode kSimple = 0;
constexpr IoMode kAdvanced = 1;
constexpr IoMode kOfflineProcessing = 2;

struct BusInfo {
  // flags
  static constexpr uint32 kDefaultActive = 1;
  static constexpr uint32 kIsControlVoltage = 2;

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo {
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

// The processing side of a plug-in: buses, activation and the processor's
// saved state.
class IComponent : public IPluginBase {
 public:
  // Writes 16 bytes.
  virtual tresult getControllerClassId(TUID classId) = 0;
  virtual tresult setIoMode(IoMode mode) = 0;
  virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult setActive(TBool state) = 0;
  virtual tresult setState(IBStream* state) = 0;
  virtual tresult getState(IBStream* state) = 0;

  static constexpr Uid iid{0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802};
};

static_assert(sizeof(BusInfo) == 276 && alignof(BusInfo) == 4);
// The name field spans the 256 bytes from offset 12 to 268, with no padding on either side.
static_assert(offsetof(BusInfo, direction) == 4 && offsetof(BusInfo, channelCount) == 8 &&
              offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268 &&
              offsetof(BusInfo, flags) == 272);
// Three int32 fields packed with no padding.
static_assert(sizeof(RoutingInfo) == 12 && alignof(RoutingInfo) == 4);
static_assert(offsetof(RoutingInfo, busIndex) == 4 && offsetof(RoutingInfo, channel) == 8);

}  // namespace Vst
}  // namespace Steinberg
