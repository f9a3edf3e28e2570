#pragma once

#include <functional>
#include <vector>

#include "tools/vst3host/AudioData.h"

namespace shellhost {

// The float buffers a host renders a plug-in on, one per channel of its
// stems, and the loop that feeds them a stretch of audio block by block.
class FloatBlocks {
 public:
  using RenderBlock = std::function<void(const float* const* inputs, float* const* outputs,
                                         int frames)>;

  FloatBlocks(int inChannels, int outChannels, int maxFrames);

  int InputChannels() const { return static_cast<int>(mInputs.size()); }
  int OutputChannels() const { return static_cast<int>(mOutputs.size()); }
  // Into the buffers' current contents, for a context that points at them.
  float* const* InputPointers() const { return mInputPtrs.data(); }
  float* const* OutputPointers() const { return mOutputPtrs.data(); }

  // Runs input, which must have InputChannels() channels, through render in
  // blocks of the largest size; throws HostError for another channel count.
  vst3host::AudioData Render(const vst3host::AudioData& input, const RenderBlock& render);

 private:
  int mMaxFrames;
  std::vector<std::vector<float>> mInputs;
  std::vector<std::vector<float>> mOutputs;
  std::vector<float*> mInputPtrs;
  std::vector<float*> mOutputPtrs;
};

}  // namespace shellhost
