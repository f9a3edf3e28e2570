#include "platform/framework/rtas/IPlugRTAS.h"

#include "platform/framework/IMutexLock.h"
#include "platform/framework/editor/IGraphics.h"

std::string IPlugRTAS::sModuleHandle;

IPlugRTAS::IPlugRTAS(const IPlugInstanceInfo& /*instanceInfo*/, int nParams,
                     const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* mfrName, int version, int uniqueID,
                     int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks,
                     bool plugIsInst)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, version,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst) {
  // Surfaces made from here on, the plug-in's own included, find the
  // file's pictures.
  if (!sModuleHandle.empty()) IGraphics::SetDefaultResourcePath(sModuleHandle);
}

IPlugRTAS::~IPlugRTAS() = default;

bool IPlugRTAS::SetupRendering(double sampleRate, int maxFrames, int inChannels,
                               int outChannels) {
  IMutexLock lock(this);
  return mRenderer.SetUp(this, sampleRate, maxFrames, inChannels, outChannels);
}

void IPlugRTAS::RenderAudio(const float* const* inputs, float* const* outputs, int frames) {
  IMutexLock lock(this);
  mRenderer.Render(this, inputs, outputs, frames);
}
