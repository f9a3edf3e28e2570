/*
 * Fixture helpers that drive one plug-in instance per test. SetUp builds the instance from the
 * shared module with mContext as its host context. Start sets it up and activates it. MakeBuffers
 * sizes buffers from the configuration that Start applied, so Start has to run first.
 */
#include "tests/conformance/kit/PlugTest.h"

#include <algorithm>
#include <thread>

using namespace Steinberg;
using namespace vst3host;

void PlugTest::SetUp() { mPlug = MakeInstance(); }

void PlugTest::TearDown() { mPlug.reset(); }

std::unique_ptr<PluginInstance> PlugTest::MakeInstance() {
  return std::make_unique<PluginInstance>(SharedModule(), mContext);
}

void PlugTest::Start(double sampleRate, int maxBlock, int channels, bool doublePrecision) {
  ProcessConfig config;
  config.sampleRate = sampleRate;
  config.maxBlockSize = maxBlock;
  config.channels = channels;
  config.doublePrecision = doublePrecision;
  mPlug->Setup(config);
  mPlug->Activate();
}

std::unique_ptr<ProcessBuffers> PlugTest::MakeBuffers(bool inPlace) const {
  const ProcessConfig& config = mPlug->Config();
  return std::make_unique<ProcessBuffers>(config.channels, config.maxBlockSize,
                                          config.doublePrecision, inPlace);
}

void PlugTest::Run(ProcessBuffers& buffers, TestSignal& signal, long frames) {
  for (long done = 0; done < frames;) {
    // Each block is at most MaxFrames, so 1000 frames with 512-frame buffers run as 512 and then
    // 488.
    const int block = static_cast<int>(std::min<long>(buffers.MaxFrames(), frames - done));
    signal.Fill(buffers, block);
    // A failed ASSERT returns from Run only; the calling test goes on unless it checks for fatal
    // failures.
    ASSERT_EQ(kResultOk, buffers.Process(Processor(), block));
    done += block;
  }
}

void PlugTest::SendInBlock(ProcessBuffers& buffers, Vst::ParamID id, double normalized) {
  ASSERT_TRUE(buffers.InputChanges().Add(id, normalized));
}

double PlugTest::Plain(Vst::ParamID id) {
  return Controller()->normalizedParamToPlain(id, Controller()->getParamNormalized(id));
}

bool PlugTest::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tried before any wait, so one that already holds returns at once. Otherwise
  // it polls every millisecond and gives up after the first false check past the deadline.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
