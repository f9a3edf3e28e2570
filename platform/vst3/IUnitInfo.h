/*
 * Declares the unit and program-list records and the two interfaces around them. A host walks a
 * plug-in's units and program lists by index with the count and info calls, then reaches programs
 * by list id and program index. Through IUnitHandler the plug-in reports a unit selection or a
 * changed program list back to the host. The records are fixed-layout and copied across the module
 * boundary, so the static_asserts pin their sizes and offsets.
 */
#pragma once

#include <cstddef>

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
class IBStream;

namespace Vst {

// Special values: the id of the root unit, and the values that stand for no parent unit, no
// program list, and every program of a list.
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr int32 kAllProgramInvalid = -1;

// 4 + 4 + 256 + 4 = 268 bytes; the 128-unit name takes 256 bytes.
struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

// 4 + 256 + 4 = 264 bytes.
struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32 programCount;
};

// Units and program lists. Program calls name the list by its id, not by
// its index.
class IUnitInfo : public FUnknown {
 public:
  virtual int32 getUnitCount() = 0;
  virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
  virtual int32 getProgramListCount() = 0;
  virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
  virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
  virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                 String128 attributeValue) = 0;
  virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
  virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                      String128 name) = 0;
  // Gives back a unit id, not an index.
  virtual UnitID getSelectedUnit() = 0;
  virtual tresult selectUnit(UnitID unitId) = 0;
  virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                               UnitID& unitId) = 0;
  virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

  static constexpr Uid iid{0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1};
};

// Optional on the component handler.
class IUnitHandler : public FUnknown {
 public:
  virtual tresult notifyUnitSelection(UnitID unitId) = 0;
  // programIndex kAllProgramInvalid: every program of the list.
  virtual tresult notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;

  static constexpr Uid iid{0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56};
};

// Catches any edit that moves a field the host reads at a fixed offset.
static_assert(sizeof(UnitInfo) == 268 && alignof(UnitInfo) == 4);
static_assert(offsetof(UnitInfo, parentUnitId) == 4 && offsetof(UnitInfo, name) == 8 &&
              offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(ProgramListInfo) == 264 && alignof(ProgramListInfo) == 4);
static_assert(offsetof(ProgramListInfo, name) == 4 && offsetof(ProgramListInfo, programCount) == 260);

}  // namespace Vst
}  // namespace Steinberg
