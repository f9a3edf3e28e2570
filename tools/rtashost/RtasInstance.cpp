/*
 * Creates a process through the group, sets it up for the rate and largest block, and sizes float
 * buffers from the channel counts of its effect type's input and output stem formats. Render hands
 * each block of those buffers to RenderAudio.
 */
#include "tools/rtashost/RtasInstance.h"

#include "tools/vst3host/HostError.h"

using vst3host::AudioData;
using vst3host::HostError;

namespace rtashost {

RtasInstance::RtasInstance(IProcessGroup* pGroup, int typeIndex, double sampleRate,
                           int maxFrames) {
  if (pGroup->CreateProcess(typeIndex, &mProcess) != kRTASSuccess || !mProcess) {
    throw HostError("the group makes no process of type " + std::to_string(typeIndex));
  }
  if (mProcess->SetupRendering(sampleRate, maxFrames) != kRTASSuccess) {
    // The process is released here because a constructor that throws never runs the destructor.
    mProcess->Release();
    throw HostError("the process refuses the set-up");
  }
  const CEffectType* pType = mProcess->GetEffectType();
  mBlocks = std::make_unique<shellhost::FloatBlocks>(
      RTASStemFormatChannels(pType->GetInputStemFormat()),
      RTASStemFormatChannels(pType->GetOutputStemFormat()), maxFrames);
}

RtasInstance::~RtasInstance() { mProcess->Release(); }

AudioData RtasInstance::Render(const AudioData& input) {
  return mBlocks->Render(input, [this](const float* const* inputs, float* const* outputs,
                                       int frames) { mProcess->RenderAudio(inputs, outputs, frames); });
}

}  // namespace rtashost
