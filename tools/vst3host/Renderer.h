#pragma once

#include <utility>
#include <vector>

#include "tools/vst3host/AudioData.h"
#include "tools/vst3host/PluginInstance.h"

namespace vst3host {

// Runs a whole stretch of audio through an active instance, block by block
// at the instance's block size, the way a host renders a file.
class Renderer {
 public:
  using Change = std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>;

  // changes arrive in the first block, in their order. input must have the
  // channel count the instance was set up for. Throws HostError when the
  // plug-in fails a block.
  static AudioData Render(PluginInstance& instance, const AudioData& input,
                          const std::vector<Change>& changes);
};

}  // namespace vst3host
