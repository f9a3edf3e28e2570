#include "platform/framework/aax/IPlugAAX.h"

#include "platform/framework/IMutexLock.h"
#include "platform/framework/aax/AAXContextFields.h"

IPlugAAX::IPlugAAX(const IPlugInstanceInfo& /*instanceInfo*/, int nParams,
                   const char* channelIOStr, int nPresets, const char* effectName,
                   const char* productName, const char* mfrName, int version, int uniqueID,
                   int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks,
                   bool plugIsInst)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, version,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst),
      AAX_CIPlugParameters(this) {}

IPlugAAX::~IPlugAAX() = default;

void IPlugAAX::RenderCallback(void* const* context) {
  if (!context) return;
  auto* const* ppPlug = static_cast<IPlugAAX* const*>(context[kAAXFieldPlug]);
  const auto* pFrames = static_cast<const std::int32_t*>(context[kAAXFieldBufferLength]);
  if (!ppPlug || !*ppPlug || !pFrames) return;
  (*ppPlug)->RenderAudio(static_cast<const float* const*>(context[kAAXFieldAudioIn]),
                         static_cast<float* const*>(context[kAAXFieldAudioOut]), *pFrames);
}

bool IPlugAAX::SetupRendering(double sampleRate, int maxFrames, int inChannels,
                              int outChannels) {
  IMutexLock lock(this);
  return mRenderer.SetUp(this, sampleRate, maxFrames, inChannels, outChannels);
}

void IPlugAAX::RenderAudio(const float* const* inputs, float* const* outputs, int frames) {
  IMutexLock lock(this);
  mRenderer.Render(this, inputs, outputs, frames);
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
