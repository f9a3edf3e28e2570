#pragma once

#include <vector>

#include "platform/vst3/IAudioProcessor.h"
#include "tools/vst3host/ParameterChanges.h"

namespace vst3host {

// Everything one process call needs, made up front: one input and one
// output bus of channels channels and up to maxFrames frames, 32- or 64-bit,
// and the queues of the block's parameter changes. With inPlace the output
// channels are the input channels' memory, as hosts may hand them over.
// Process allocates nothing, so it may run on an audio thread.
class ProcessBuffers {
 public:
  ProcessBuffers(int channels, int maxFrames, bool doublePrecision, bool inPlace = false);
  ProcessBuffers(const ProcessBuffers&) = delete;
  ProcessBuffers& operator=(const ProcessBuffers&) = delete;

  int Channels() const { return mChannels; }
  int MaxFrames() const { return mMaxFrames; }
  bool DoublePrecision() const { return mDouble; }

  void SetInput(int channel, int frame, double value);
  double Input(int channel, int frame) const;
  double Output(int channel, int frame) const;
  // Every output sample set to value, so a call that writes nothing shows.
  void FillOutput(double value);

  // The changes that the next Process or Flush delivers; cleared after it.
  ParameterChanges& InputChanges() { return mInputChanges; }
  ParameterChanges& OutputChanges() { return mOutputChanges; }

  // One block of frames (0..MaxFrames()).
  Steinberg::tresult Process(Steinberg::Vst::IAudioProcessor* pProcessor, int frames,
                             Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
  // A block of no frames and no buses: only the parameter changes.
  Steinberg::tresult Flush(Steinberg::Vst::IAudioProcessor* pProcessor,
                           Steinberg::int32 processMode = Steinberg::Vst::kRealtime);

 private:
  Steinberg::tresult Call(Steinberg::Vst::IAudioProcessor* pProcessor,
                          Steinberg::Vst::ProcessData& data);

  int mChannels;
  int mMaxFrames;
  bool mDouble;
  std::vector<std::vector<float>> mIn32, mOut32;
  std::vector<std::vector<double>> mIn64, mOut64;
  std::vector<float*> mInPtr32, mOutPtr32;
  std::vector<double*> mInPtr64, mOutPtr64;
  Steinberg::Vst::AudioBusBuffers mInputBus{};
  Steinberg::Vst::AudioBusBuffers mOutputBus{};
  ParameterChanges mInputChanges;
  ParameterChanges mOutputChanges;
};

}  // namespace vst3host
