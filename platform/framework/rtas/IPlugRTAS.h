#pragma once

#include <string>

#include "platform/framework/HostBlockRenderer.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"

// The RTAS wrapper: the plug-in as the RTAS process (IPlugProcess) makes
// and renders it. The host reaches the plug-in only through its process,
// which sets it up, renders it on the host's float stems and gives it the
// host's control values.
//
// Threads: the host sets controls from its UI thread while its audio thread
// renders; both hold the plug-in mutex.
class IPlugRTAS : public IPlugBase {
 public:
  // The module handle the plug-in's editor surface starts from: the folder
  // of the file's pictures, set by the group before any plug-in is made.
  static std::string sModuleHandle;

  // The identity as IPlugBase takes it; the instance info carries nothing a
  // plug-in format needs.
  IPlugRTAS(const IPlugInstanceInfo& instanceInfo, int nParams, const char* channelIOStr,
            int nPresets, const char* effectName, const char* productName, const char* mfrName,
            int version, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
            bool plugDoesChunks, bool plugIsInst);
  ~IPlugRTAS() override;

  // Under the plug-in mutex, HostBlockRenderer::SetUp for the stems'
  // channels.
  bool SetupRendering(double sampleRate, int maxFrames, int inChannels, int outChannels);
  // One block of the host's float channels under the plug-in mutex.
  void RenderAudio(const float* const* inputs, float* const* outputs, int frames);

 private:
  HostBlockRenderer mRenderer;
};
