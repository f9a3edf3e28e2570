#pragma once

#include <string>

#include "platform/vst3/IEditController.h"

namespace vst3host {

// A parameter as the edit controller describes it, with its texts in UTF-8.
struct ParameterRecord {
  Steinberg::Vst::ParamID id = 0;
  std::string title;
  std::string shortTitle;
  std::string units;
  Steinberg::int32 stepCount = 0;
  Steinberg::Vst::ParamValue defaultValue = 0.0;
  Steinberg::Vst::UnitID unitId = 0;
  Steinberg::int32 flags = 0;

  bool Has(Steinberg::int32 flag) const { return (flags & flag) != 0; }
};

}  // namespace vst3host
