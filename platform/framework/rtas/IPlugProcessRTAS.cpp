/*
 * Sets up and runs the plug-in's rendering for the RTAS host. The channel counts come from the
 * stem formats of the process's effect type. Set-up turns an allocation failure into kRTASFailure,
 * so the exception does not leave the host's call. Rendering does nothing without a plug-in.
 */
#include "platform/framework/rtas/IPlugProcessRTAS.h"

#include <new>

#include "platform/framework/rtas/IPlugRTAS.h"

ComponentResult IPlugProcessRTAS::SetupRendering(double sampleRate, std::int32_t maxFrames) {
  const CEffectType* pType = GetEffectType();
  if (!Plug() || !pType) return kRTASFailure;
  try {
    return Plug()->SetupRendering(sampleRate, maxFrames,
                                  RTASStemFormatChannels(pType->GetInputStemFormat()),
                                  RTASStemFormatChannels(pType->GetOutputStemFormat()))
               ? kRTASSuccess
               : kRTASFailure;
  } catch (const std::bad_alloc&) {
    // Only std::bad_alloc is caught here.
    return kRTASFailure;
  }
}

void IPlugProcessRTAS::RenderAudio(const float* const* inputs, float* const* outputs,
                                   std::int32_t frames) {
  if (Plug()) Plug()->RenderAudio(inputs, outputs, frames);
}
