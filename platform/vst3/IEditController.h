#pragma once

#include <cstddef>

#include "platform/vst3/IPluginBase.h"

namespace Steinberg {
class IBStream;
class IPlugView;

namespace Vst {

struct ParameterInfo {
  // flags
  static constexpr int32 kNoFlags = 0;
  static constexpr int32 kCanAutomate = 1 << 0;
  static constexpr int32 kIsReadOnly = 1 << 1;
  static constexpr int32 kIsWrapAround = 1 << 2;
  static constexpr int32 kIsList = 1 << 3;
  static constexpr int32 kIsHidden = 1 << 4;
  static constexpr int32 kIsProgramChange = 1 << 15;
  static constexpr int32 kIsBypass = 1 << 16;

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // 0 continuous, 1 a toggle, n > 1 n + 1 discrete values at index / n.
  int32 stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

// restartComponent flags
constexpr int32 kReloadComponent = 1 << 0;
constexpr int32 kIoChanged = 1 << 1;
constexpr int32 kParamValuesChanged = 1 << 2;
constexpr int32 kLatencyChanged = 1 << 3;
constexpr int32 kParamTitlesChanged = 1 << 4;
constexpr int32 kMidiCCAssignmentChanged = 1 << 5;
constexpr int32 kNoteExpressionChanged = 1 << 6;
constexpr int32 kIoTitlesChanged = 1 << 7;
constexpr int32 kPrefetchableSupportChanged = 1 << 8;
constexpr int32 kRoutingInfoChanged = 1 << 9;
constexpr int32 kKeyswitchChanged = 1 << 10;
constexpr int32 kParamIDMappingChanged = 1 << 11;

// KnobMode
constexpr KnobMode kCircularMode = 0;
constexpr KnobMode kRelativCircularMode = 1;
constexpr KnobMode kLinearMode = 2;

// The one view name hosts ask createView for.
constexpr const char* kEditor = "editor";

// The host's side of parameter edits, given by setComponentHandler.
class IComponentHandler : public FUnknown {
 public:
  virtual tresult beginEdit(ParamID id) = 0;
  virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult endEdit(ParamID id) = 0;
  virtual tresult restartComponent(int32 flags) = 0;

  static constexpr Uid iid{0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6};
};

// Optional on the component handler.
class IComponentHandler2 : public FUnknown {
 public:
  virtual tresult setDirty(TBool state) = 0;
  virtual tresult requestOpenEditor(FIDString name) = 0;
  virtual tresult startGroupEdit() = 0;
  virtual tresult finishGroupEdit() = 0;

  static constexpr Uid iid{0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC};
};

// The controller side of a plug-in: parameters and the editor. Slots 6 and 7
// carry the controller's own state. They keep their own C++ names here:
// sharing IComponent's setState/getState names, one override in a class that
// implements both would fill all four slots.
class IEditController : public IPluginBase {
 public:
  virtual tresult setComponentState(IBStream* state) = 0;
  virtual tresult setControllerState(IBStream* state) = 0;
  virtual tresult getControllerState(IBStream* state) = 0;
  virtual int32 getParameterCount() = 0;
  virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                        String128 string) = 0;
  virtual tresult getParamValueByString(ParamID id, TChar* string,
                                        ParamValue& valueNormalized) = 0;
  virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue getParamNormalized(ParamID id) = 0;
  virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* createView(FIDString name) = 0;

  static constexpr Uid iid{0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E};
};

class IEditController2 : public FUnknown {
 public:
  virtual tresult setKnobMode(KnobMode mode) = 0;
  virtual tresult openHelp(TBool onlyCheck) = 0;
  virtual tresult openAboutBox(TBool onlyCheck) = 0;

  static constexpr Uid iid{0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038};
};

static_assert(sizeof(ParameterInfo) == 792 && alignof(ParameterInfo) == 8);
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
              offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);

}  // namespace Vst
}  // namespace Steinberg
