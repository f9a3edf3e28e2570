/*
 * Connects the plug-in to AAX at run time. The static render callback turns a context record into
 * one RenderAudio call. The three notifications forward parameter edits to the host's controller
 * and do nothing until Initialize has stored one.
 */
#include "platform/framework/aax/IPlugAAX.h"

#include "platform/framework/aax/AAXContextFields.h"

void IPlugAAX::RenderCallback(void* const* context) {
  if (!context) return;
  auto* const* ppPlug = static_cast<IPlugAAX* const*>(context[kAAXFieldPlug]);
  const auto* pFrames = static_cast<const std::int32_t*>(context[kAAXFieldBufferLength]);
  // A record without the plug-in's address or block length renders nothing.
  if (!ppPlug || !*ppPlug || !pFrames) return;
  (*ppPlug)->RenderAudio(static_cast<const float* const*>(context[kAAXFieldAudioIn]),
                         static_cast<float* const*>(context[kAAXFieldAudioOut]), *pFrames);
}

void IPlugAAX::InformHostOfParamChange(int idx, double normalizedValue) {
  if (AAX_IController* pController = Controller()) {
    pController->SetParameterFromInstance(idx, normalizedValue);
  }
}

void IPlugAAX::BeginInformHostOfParamChange(int idx) {
  if (AAX_IController* pController = Controller()) pController->TouchParameter(idx);
}

void IPlugAAX::EndInformHostOfParamChange(int idx) {
  if (AAX_IController* pController = Controller()) pController->ReleaseParameter(idx);
}
