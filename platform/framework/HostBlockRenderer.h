#pragma once

#include <vector>

class IPlugBase;

// Runs a plug-in on a host's float channels, for the format wrappers whose
// hosts hand over one block of float channels at a time. The host's layout
// is mono or stereo as the plug-in's channel layouts allow; the plug-in
// always gets NInChannels() inputs and NOutChannels() outputs of doubles, a
// mono input feeding every one of its inputs. Inputs pass ReadHostSamples,
// outputs WriteFloatSamples.
class HostBlockRenderer {
 public:
  // With the plug-in mutex held: sizes the buffers for the host's channels
  // and blocks of up to maxFrames, hands rate and block size to the plug-in
  // and resets it. False, with nothing changed, for a rate or block size
  // outside ProcessingLimits.h and for a layout the plug-in does not have;
  // std::bad_alloc when memory runs out, after which nothing is rendered
  // until a set-up succeeds.
  bool SetUp(IPlugBase* pPlug, double sampleRate, int maxFrames, int inChannels,
             int outChannels);
  bool IsSetUp() const { return mMaxFrames > 0; }

  // With the plug-in mutex held: one block of the host's channels through
  // the plug-in's ProcessDoubleReplacing, in slices of the set-up's size.
  // Before the first set-up the host's layout is not known, so its buffers
  // are left as they are.
  void Render(IPlugBase* pPlug, const float* const* inputs, float* const* outputs, int frames);

 private:
  void ReadInputs(const float* const* inputs, int offset, int frames);
  void WriteOutputs(float* const* outputs, int offset, int frames);

  int mMaxFrames = 0;
  int mHostInputs = 0;
  int mHostOutputs = 0;
  std::vector<std::vector<double>> mInputs;
  std::vector<std::vector<double>> mOutputs;
  std::vector<double*> mInputPtrs;
  std::vector<double*> mOutputPtrs;
};
