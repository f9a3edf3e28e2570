#pragma once

#include <thread>

#include "platform/vst3/Types.h"

namespace vst3host {

// One call a plug-in made to the host's component handler.
struct HostEdit {
  enum class Kind { kBegin, kPerform, kEnd, kRestart, kDirty, kProgramListChange };

  Kind kind;
  Steinberg::Vst::ParamID id = 0;
  Steinberg::Vst::ParamValue value = 0.0;
  // restartComponent flags, setDirty's state or the program index.
  Steinberg::int32 flags = 0;
  std::thread::id thread = std::this_thread::get_id();
};

}  // namespace vst3host
