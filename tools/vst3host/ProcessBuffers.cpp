/*
 * Holds every buffer of one process call and fills a ProcessData for each call. The constructor
 * makes channel vectors of both sample sizes, stores a pointer to each channel, and points the two
 * bus structs at the pointer arrays of the chosen size. Nothing is resized afterwards, so those
 * pointers stay valid. Process and Flush both go through Call, which attaches the two change
 * lists, clears the output changes before process and the delivered input changes after it.
 */
#include "tools/vst3host/ProcessBuffers.h"

#include <algorithm>

using namespace Steinberg;

namespace vst3host {

ProcessBuffers::ProcessBuffers(int channels, int maxFrames, bool doublePrecision, bool inPlace)
    : mChannels(channels), mMaxFrames(maxFrames), mDouble(doublePrecision) {
  // At least one frame is allocated per channel, so a maxFrames of 0 still gives valid channel
  // pointers, while mMaxFrames keeps the value as given.
  const auto frames = static_cast<size_t>(std::max(1, maxFrames));
  const auto count = static_cast<size_t>(channels);
  mIn32.assign(count, std::vector<float>(frames));
  mIn64.assign(count, std::vector<double>(frames));
  // With inPlace no output vectors are made and the output pointers point into the input vectors,
  // so the plug-in writes over its own input.
  mOut32.assign(inPlace ? 0 : count, std::vector<float>(frames));
  mOut64.assign(inPlace ? 0 : count, std::vector<double>(frames));
  for (size_t c = 0; c < count; ++c) {
    mInPtr32.push_back(mIn32[c].data());
    mInPtr64.push_back(mIn64[c].data());
    mOutPtr32.push_back(inPlace ? mIn32[c].data() : mOut32[c].data());
    mOutPtr64.push_back(inPlace ? mIn64[c].data() : mOut64[c].data());
  }
  mInputBus.numChannels = channels;
  mOutputBus.numChannels = channels;
  if (mDouble) {
    mInputBus.channelBuffers64 = mInPtr64.data();
    mOutputBus.channelBuffers64 = mOutPtr64.data();
  } else {
    mInputBus.channelBuffers32 = mInPtr32.data();
    mOutputBus.channelBuffers32 = mOutPtr32.data();
  }
}

// channel must be below Channels() and frame below the allocated length; neither is checked here.
void ProcessBuffers::SetInput(int channel, int frame, double value) {
  if (mDouble) {
    mInPtr64[static_cast<size_t>(channel)][frame] = value;
  } else {
    mInPtr32[static_cast<size_t>(channel)][frame] = static_cast<float>(value);
  }
}

double ProcessBuffers::Input(int channel, int frame) const {
  return mDouble ? mInPtr64[static_cast<size_t>(channel)][frame]
                 : mInPtr32[static_cast<size_t>(channel)][frame];
}

double ProcessBuffers::Output(int channel, int frame) const {
  return mDouble ? mOutPtr64[static_cast<size_t>(channel)][frame]
                 : mOutPtr32[static_cast<size_t>(channel)][frame];
}

void ProcessBuffers::FillOutput(double value) {
  for (int c = 0; c < mChannels; ++c) {
    for (int i = 0; i < mMaxFrames; ++i) {
      if (mDouble) {
        mOutPtr64[static_cast<size_t>(c)][i] = value;
      } else {
        mOutPtr32[static_cast<size_t>(c)][i] = static_cast<float>(value);
      }
    }
  }
}

tresult ProcessBuffers::Process(Vst::IAudioProcessor* pProcessor, int frames, int32 processMode) {
  // Silence flags are reset every block, since a plug-in may set those of the output bus during a
  // call.
  mInputBus.silenceFlags = 0;
  mOutputBus.silenceFlags = 0;
  Vst::ProcessData data{};
  data.processMode = processMode;
  data.symbolicSampleSize = mDouble ? Vst::kSample64 : Vst::kSample32;
  // Example: with mMaxFrames 512, frames 600 becomes 512 and frames -3 becomes 0.
  data.numSamples = std::clamp(frames, 0, mMaxFrames);
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &mInputBus;
  data.outputs = &mOutputBus;
  return Call(pProcessor, data);
}

tresult ProcessBuffers::Flush(Vst::IAudioProcessor* pProcessor, int32 processMode) {
  // numSamples, the bus counts and the bus pointers stay zero from value-initialisation, so only
  // parameter changes reach the plug-in.
  Vst::ProcessData data{};
  data.processMode = processMode;
  data.symbolicSampleSize = mDouble ? Vst::kSample64 : Vst::kSample32;
  return Call(pProcessor, data);
}

tresult ProcessBuffers::Call(Vst::IAudioProcessor* pProcessor, Vst::ProcessData& data) {
  data.inputParameterChanges = &mInputChanges;
  data.outputParameterChanges = &mOutputChanges;
  mOutputChanges.Clear();
  const tresult result = pProcessor->process(data);
  mInputChanges.Clear();
  return result;
}

}  // namespace vst3host
