#include "app/AudioStreamCallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StandInPlug.h"
#include "app/AudioDevices.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/StreamUnderflowReport.h"

namespace {

constexpr size_t kGuard = 64;
constexpr double kInputGuard = 1.0e6;
constexpr double kOutputGuard = -1.0e6;

// The stream's two buffers, each two channel runs of nFrames samples, with a
// guard zone before and after that nothing may read or write.
struct StreamBuffers {
  explicit StreamBuffers(uint32_t frames)
      : nFrames(frames),
        in(2 * frames + 2 * kGuard, kInputGuard),
        out(2 * frames + 2 * kGuard, kOutputGuard) {
    for (uint32_t i = 0; i < frames; ++i) {
      In(0, i) = 1.0 + i;
      In(1, i) = 0.001 * (1.0 + i);
    }
  }
  double& In(int channel, uint32_t i) { return in[kGuard + channel * nFrames + i]; }
  double& Out(int channel, uint32_t i) { return out[kGuard + channel * nFrames + i]; }
  // What the stand-in makes of frame i, before the callback scales it.
  double PlugOut(int channel, uint32_t i, bool mono = false) {
    const double second = mono ? In(0, i) : In(1, i);
    return channel == 0 ? In(0, i) + 10.0 * second : 2.0 * second;
  }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i) {
      if (in[i] != kInputGuard || in[in.size() - 1 - i] != kInputGuard) return false;
      if (out[i] != kOutputGuard || out[out.size() - 1 - i] != kOutputGuard) return false;
    }
    return true;
  }
  int Call(RtAudioStreamStatus status = 0) {
    return AudioStreamCallback(out.data() + kGuard, in.data() + kGuard, nFrames, 0.0, status,
                               nullptr);
  }

  uint32_t nFrames;
  std::vector<double> in, out;
};

class AudioStreamCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSettingsRecords();
    mPlug = new StandInPlug;
    StorePluginInstance(mPlug);
    SignalVectorFrames = 32;
    CallbackCount = 0;
    FadeInGain = 0.0;
    StreamUnderflows = 0;
  }
  void TearDown() override {
    delete mPlug;
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
  }
  // Past the silent calls, with the fade-in done.
  void SkipToSteadyOutput() {
    CallbackCount = 51;
    FadeInGain = 1.0;
  }

  StandInPlug* mPlug = nullptr;
};

}  // namespace

TEST_F(AudioStreamCallbackTest, TheFirst51CallsAreSilentAndLeaveThePlugInAlone) {
  StreamBuffers buffers(256);
  for (int call = 0; call < 51; ++call) {
    std::fill(buffers.out.begin() + kGuard, buffers.out.end() - kGuard, 7.0);
    ASSERT_EQ(buffers.Call(), 0);
    for (uint32_t i = 0; i < 256; ++i) {
      ASSERT_EQ(buffers.Out(0, i), 0.0) << call;
      ASSERT_EQ(buffers.Out(1, i), 0.0) << call;
    }
  }
  EXPECT_TRUE(mPlug->mBlockFrames.empty());
  EXPECT_EQ(CallbackCount, 51u);
  EXPECT_EQ(FadeInGain, 0.0);
  buffers.Call();
  EXPECT_EQ(mPlug->mBlockFrames.size(), 8u);
  EXPECT_TRUE(buffers.GuardsIntact());
}

// The callback may not print: it counts, and the GUI thread prints one line
// per flagged call.
TEST_F(AudioStreamCallbackTest, AStatusFlagIsCountedForTheGuiThreadAndTheCallGoesOn) {
  StreamBuffers buffers(64);
  ::testing::internal::CaptureStdout();
  buffers.Call(RTAUDIO_OUTPUT_UNDERFLOW);
  SkipToSteadyOutput();
  buffers.Call(RTAUDIO_INPUT_OVERFLOW);
  buffers.Call();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(StreamUnderflows.load(), 2u);
  EXPECT_EQ(buffers.Out(0, 63), 0.25 * buffers.PlugOut(0, 63));

  ::testing::internal::CaptureStdout();
  ReportStreamUnderflows();
  ReportStreamUnderflows();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Stream underflow detected!\nStream underflow detected!\n");
  EXPECT_EQ(StreamUnderflows.load(), 0u);
}

// Each gain step is 1/512, exact in binary: frame k of the first processed
// buffer is scaled by exactly (k + 1) / 512, and the last by 1.
TEST_F(AudioStreamCallbackTest, ThePowerOfTwoFadeInEndsAtExactlyOne) {
  StreamBuffers buffers(512);
  CallbackCount = 51;
  buffers.Call();
  for (uint32_t k = 0; k < 512; ++k) {
    const double gain = (k + 1) / 512.0;
    ASSERT_EQ(buffers.Out(0, k), buffers.PlugOut(0, k) * gain * 0.25) << k;
    ASSERT_EQ(buffers.Out(1, k), buffers.PlugOut(1, k) * gain * 0.25) << k;
  }
  EXPECT_EQ(FadeInGain, 1.0);
  buffers.Call();
  for (uint32_t k = 0; k < 512; ++k) {
    ASSERT_EQ(buffers.Out(0, k), 0.25 * buffers.PlugOut(0, k)) << k;
  }
}

// Repeated steps of 1/441 or 1/480 do not add up to 1 exactly: 441 steps end
// just above it, 480 just below, and one more step in the next buffer ends
// the fade a little above 1, where the gain stays.
TEST_F(AudioStreamCallbackTest, OtherBufferSizesEndTheFadeWhereTheSumsFall) {
  struct Row {
    uint32_t frames;
    bool doneAfterFirst;
    double finalGain;
    double tolerance;
  };
  const Row rows[] = {{441, true, 1.0000000000000075, 1e-16}, {480, false, 1.0 + 1.0 / 480, 1e-12}};
  for (const Row& row : rows) {
    SignalVectorFrames = 32;
    CallbackCount = 51;
    FadeInGain = 0.0;
    StreamBuffers buffers(row.frames);
    buffers.Call();
    EXPECT_EQ(FadeInGain >= 1.0, row.doneAfterFirst) << row.frames;
    buffers.Call();
    EXPECT_NEAR(FadeInGain, row.finalGain, row.tolerance) << row.frames;
    EXPECT_GT(FadeInGain, 1.0) << row.frames;
    EXPECT_EQ(buffers.Out(1, row.frames - 1),
              buffers.PlugOut(1, row.frames - 1) * FadeInGain * 0.25)
        << row.frames;
  }
}

TEST_F(AudioStreamCallbackTest, MonoInputFeedsTheFirstChannelToBothPlugInInputs) {
  StreamBuffers buffers(64);
  SkipToSteadyOutput();
  CurrentSettings->monoInput = 1;
  buffers.Call();
  EXPECT_EQ(buffers.Out(1, 10), 0.25 * buffers.PlugOut(1, 10, true));
  EXPECT_EQ(buffers.Out(0, 10), 0.25 * buffers.PlugOut(0, 10, true));

  // A signal on the second channel alone does not get in.
  for (uint32_t i = 0; i < 64; ++i) buffers.In(0, i) = 0.0;
  buffers.Call();
  EXPECT_EQ(buffers.Out(0, 20), 0.0);
  EXPECT_EQ(buffers.Out(1, 20), 0.0);

  CurrentSettings->monoInput = 0;
  buffers.Call();
  EXPECT_EQ(buffers.Out(1, 20), 0.25 * buffers.PlugOut(1, 20));
}

// A one-channel input device opens with its one channel: the input buffer
// ends after nFrames samples, and that channel feeds both plug-in inputs.
TEST_F(AudioStreamCallbackTest, AStreamOfOneInputChannelFeedsItToBothPlugInInputs) {
  StreamBuffers buffers(64);
  for (uint32_t i = 0; i < 64; ++i) buffers.In(1, i) = kInputGuard;
  SkipToSteadyOutput();
  StreamInputChannels = 1;
  buffers.Call();
  StreamInputChannels = 2;
  for (uint32_t i : {0u, 10u, 63u}) {
    EXPECT_EQ(buffers.Out(0, i), 0.25 * buffers.PlugOut(0, i, true)) << i;
    EXPECT_EQ(buffers.Out(1, i), 0.25 * buffers.PlugOut(1, i, true)) << i;
  }
}

// Whatever the block size and the library's frame count, the blocks cover
// the buffer exactly once, nothing outside it is touched, and every frame is
// the plug-in's output scaled.
TEST_F(AudioStreamCallbackTest, BlocksCoverEachBufferExactlyWhateverTheSizes) {
  struct Row {
    uint32_t signalVector;
    uint32_t frames;
    std::vector<int> blocks;
  };
  const Row rows[] = {
      {32, 512, std::vector<int>(16, 32)},
      {32, 100, {32, 32, 32, 4}},
      {7, 20, {7, 7, 6}},
      {64, 32, {32}},
      {1000, 441, {441}},
      {0, 100, {100}},
      {32, 0, {}},
  };
  for (const Row& row : rows) {
    SignalVectorFrames = row.signalVector;
    SkipToSteadyOutput();
    for (int call = 0; call < 2; ++call) {
      mPlug->mBlockFrames.clear();
      StreamBuffers buffers(row.frames);
      buffers.Call();
      const std::string label =
          std::to_string(row.signalVector) + "/" + std::to_string(row.frames) + " call " +
          std::to_string(call);
      EXPECT_EQ(mPlug->mBlockFrames, row.blocks) << label;
      EXPECT_TRUE(buffers.GuardsIntact()) << label;
      for (uint32_t i = 0; i < row.frames; ++i) {
        ASSERT_EQ(buffers.Out(0, i), 0.25 * buffers.PlugOut(0, i)) << label << " frame " << i;
        ASSERT_EQ(buffers.Out(1, i), 0.25 * buffers.PlugOut(1, i)) << label << " frame " << i;
      }
    }
    EXPECT_EQ(CallbackCount, 53u);
  }
}
