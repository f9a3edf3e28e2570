#pragma once

#include <utility>

#include "platform/framework/HostBlockRenderer.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"

// What the AAX and RTAS wrappers share: the plug-in as their hosts render
// it, one block of float stems at a time, set up for the stems' channels.
//
// Threads: the host sets parameters from its UI thread while its audio
// thread renders; both hold the plug-in mutex.
class IPlugShell : public IPlugBase {
 public:
  // The identity as IPlugBase takes it; the instance info carries nothing a
  // plug-in format needs.
  template <typename... IdentityArgs>
  explicit IPlugShell(const IPlugInstanceInfo& /*instanceInfo*/, IdentityArgs&&... identity)
      : IPlugBase(std::forward<IdentityArgs>(identity)...) {}

  // Under the plug-in mutex, HostBlockRenderer::SetUp for the stems'
  // channels.
  bool SetupRendering(double sampleRate, int maxFrames, int inChannels, int outChannels);
  // One block of the host's float channels under the plug-in mutex.
  void RenderAudio(const float* const* inputs, float* const* outputs, int frames);

 private:
  HostBlockRenderer mRenderer;
};
