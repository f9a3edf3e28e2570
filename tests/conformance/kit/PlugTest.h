#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "tests/conformance/kit/Bundle.h"
#include "tests/conformance/kit/PlugIds.h"
#include "tests/conformance/kit/TestSignal.h"
#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/ProcessBuffers.h"

// A fixture with one fresh instance of the bundle's plug-in, created as a
// host creates it, and the helpers most tests share.
class PlugTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<vst3host::PluginInstance> MakeInstance();
  vst3host::PluginInstance& Plug() { return *mPlug; }
  Steinberg::Vst::IEditController* Controller() { return mPlug->Controller(); }
  Steinberg::Vst::IAudioProcessor* Processor() { return mPlug->Processor(); }

  // Set-up and activation; buffers to match.
  void Start(double sampleRate = 44100.0, int maxBlock = 512, int channels = 2,
             bool doublePrecision = false);
  std::unique_ptr<vst3host::ProcessBuffers> MakeBuffers(bool inPlace = false) const;

  // Runs frames frames of signal in blocks of the set-up size; expects every
  // call to succeed.
  void Run(vst3host::ProcessBuffers& buffers, TestSignal& signal, long frames);
  // A value delivered as a host delivers it: in the next block's queue.
  void SendInBlock(vst3host::ProcessBuffers& buffers, Steinberg::Vst::ParamID id,
                   double normalized);

  // Polls condition until it holds or timeout passes: what the plug-in
  // tells a host after its call comes from a thread of the plug-in's own.
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

  double Normalized(Steinberg::Vst::ParamID id) { return Controller()->getParamNormalized(id); }
  double Plain(Steinberg::Vst::ParamID id);

  vst3host::HostContext mContext{"conformance"};
  std::unique_ptr<vst3host::PluginInstance> mPlug;
};
