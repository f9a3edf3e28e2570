/*
 * Allocates one fixed float buffer per input and output channel at the largest block size, and
 * keeps arrays of their data pointers for render callbacks. Render checks the channel count, then
 * walks the input in blocks: it copies doubles into the input buffers, calls the callback, and
 * copies the outputs back into doubles.
 */
#include "tools/shellhost/FloatBlocks.h"

#include <algorithm>
#include <string>

#include "tools/vst3host/HostError.h"

using vst3host::AudioData;
using vst3host::HostError;

namespace shellhost {

FloatBlocks::FloatBlocks(int inChannels, int outChannels, int maxFrames)
    : mMaxFrames(std::max(maxFrames, 1)) {
  const auto frames = static_cast<size_t>(mMaxFrames);
  mInputs.assign(static_cast<size_t>(std::max(inChannels, 0)), std::vector<float>(frames));
  mOutputs.assign(static_cast<size_t>(std::max(outChannels, 0)), std::vector<float>(frames));
  // These pointers stay valid because the channel buffers are never resized after this.
  for (auto& channel : mInputs) mInputPtrs.push_back(channel.data());
  for (auto& channel : mOutputs) mOutputPtrs.push_back(channel.data());
}

AudioData FloatBlocks::Render(const AudioData& input, const RenderBlock& render) {
  if (input.Channels() != InputChannels()) {
    throw HostError("the input has " + std::to_string(input.Channels()) +
                    " channel(s), the plug-in takes " + std::to_string(InputChannels()));
  }
  AudioData output;
  output.sampleRate = input.sampleRate;
  output.channels.assign(mOutputs.size(), std::vector<double>(static_cast<size_t>(input.Frames())));
  for (long start = 0; start < input.Frames(); start += mMaxFrames) {
    const int frames = static_cast<int>(std::min<long>(mMaxFrames, input.Frames() - start));
    for (size_t c = 0; c < mInputs.size(); ++c) {
      std::copy_n(input.channels[c].begin() + start, frames, mInputs[c].begin());
    }
    render(mInputPtrs.data(), mOutputPtrs.data(), frames);
    for (size_t c = 0; c < mOutputs.size(); ++c) {
      std::copy_n(mOutputs[c].begin(), frames, output.channels[c].begin() + start);
    }
  }
  return output;
}

}  // namespace shellhost
