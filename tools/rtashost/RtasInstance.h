#pragma once

#include <memory>

#include "platform/rtas/IProcessGroup.h"
#include "tools/shellhost/FloatBlocks.h"
#include "tools/vst3host/AudioData.h"

namespace rtashost {

// One process of an effect type, made as an RTAS host makes it: through the
// group, set up for a rate and a largest block, rendered block by block on
// float buffers of the type's stems. Released when it goes.
class RtasInstance {
 public:
  // Throws HostError when the group makes no process or the process refuses
  // the set-up.
  RtasInstance(IProcessGroup* pGroup, int typeIndex, double sampleRate, int maxFrames);
  ~RtasInstance();
  RtasInstance(const RtasInstance&) = delete;
  RtasInstance& operator=(const RtasInstance&) = delete;

  CEffectProcess* Process() const { return mProcess; }
  int InputChannels() const { return mBlocks->InputChannels(); }

  // Runs input, which must have InputChannels() channels, in blocks of the
  // largest size.
  vst3host::AudioData Render(const vst3host::AudioData& input);

 private:
  CEffectProcess* mProcess = nullptr;
  std::unique_ptr<shellhost::FloatBlocks> mBlocks;
};

}  // namespace rtashost
