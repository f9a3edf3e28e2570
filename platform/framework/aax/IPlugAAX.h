#pragma once

#include "platform/framework/HostBlockRenderer.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"
#include "platform/framework/aax/AAX_CIPlugParameters.h"

// The AAX wrapper: the plug-in as the instance an AAX host makes through the
// effect's create-parameters procedure. The host drives it through its
// parameters part (AAX_CIPlugParameters) and renders it through the render
// callback of the component it was made from, which finds the plug-in in
// the context record's private data.
//
// The host's stems are mono or stereo as the channel layouts allow; the
// plug-in always gets NInChannels() inputs and NOutChannels() outputs of
// doubles, a mono input feeding every one of its inputs.
//
// Threads: the host sets parameters from its UI thread while its audio
// thread renders; both hold the plug-in mutex. Calls into the host's
// controller are made without it.
class IPlugAAX : public IPlugBase, public AAX_CIPlugParameters {
 public:
  // The identity as IPlugBase takes it; the instance info carries nothing a
  // plug-in format needs.
  IPlugAAX(const IPlugInstanceInfo& instanceInfo, int nParams, const char* channelIOStr,
           int nPresets, const char* effectName, const char* productName, const char* mfrName,
           int version, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
           bool plugDoesChunks, bool plugIsInst);
  ~IPlugAAX() override;

  // The render callback of every component: one block of the instance whose
  // address the context's private data holds.
  static void RenderCallback(void* const* context);

  // Under the plug-in mutex, HostBlockRenderer::SetUp for the stems'
  // channels.
  bool SetupRendering(double sampleRate, int maxFrames, int inChannels, int outChannels);
  // One block of the host's float channels under the plug-in mutex.
  void RenderAudio(const float* const* inputs, float* const* outputs, int frames);

  // Host notifications, through the controller: touch, value, release.
  void InformHostOfParamChange(int idx, double normalizedValue) override;
  void BeginInformHostOfParamChange(int idx) override;
  void EndInformHostOfParamChange(int idx) override;

 private:
  HostBlockRenderer mRenderer;
};
