#pragma once

#include "platform/framework/rtas/IPlugProcess.h"

// The real-time RTAS process: renders the plug-in on the stems of its
// effect type.
class IPlugProcessRTAS : public IPlugProcess {
 public:
  explicit IPlugProcessRTAS(OSType plugInCode) : IPlugProcess(plugInCode) {}

  // Refused for a rate or block size outside the plug-in's limits, and for
  // stems the plug-in has no layout for; kRTASFailure also when memory runs
  // out, after which nothing is rendered until a set-up succeeds.
  ComponentResult SetupRendering(double sampleRate, std::int32_t maxFrames) override;
  // Nothing before the first set-up.
  void RenderAudio(const float* const* inputs, float* const* outputs,
                   std::int32_t frames) override;

 protected:
  ~IPlugProcessRTAS() override = default;
};
