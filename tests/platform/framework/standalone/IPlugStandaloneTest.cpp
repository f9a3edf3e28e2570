/*
 * Tests the standalone wrapper around a plug-in's block: it runs under the plug-in mutex, zeroes
 * non-finite input samples before the plug-in sees them, splits blocks longer than the block size
 * into slices, and refuses to send MIDI without an output or MIDI support. RunningSumPlug keeps
 * its sums across blocks, so any leaked or skipped sample would show in every later output.
 * Buffers feeds ones on both channels and fills the outputs with -7 beforehand, so a frame that
 * was never written stands out.
 */
#include "platform/framework/standalone/IPlugStandalone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "platform/framework/IMidiMsg.h"

namespace {

// Each output is the running sum of its input: one non-finite sample that
// got in would stay in every later output.
class RunningSumPlug : public IPlugStandalone {
 public:
  explicit RunningSumPlug(bool doesMidi = false, const IPlugInstanceInfo& info = {})
      : IPlugStandalone(info, 0, "1-1 2-2", 0, "Sum", "", "Tester", 0x10000, 1, 2, 0, doesMidi,
                        false, false) {}

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override {
    mBlockFrames.push_back(nFrames);
    // The try runs on another thread: a try on this thread could succeed even while the caller
    // holds the mutex, so it would not show whether the mutex is held.
    std::thread probe([this] { mMutexWasFree = GetMutex()->TryEnter(); });
    probe.join();
    if (mMutexWasFree) GetMutex()->Leave();
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < nFrames; ++i) {
        mSums[c] += inputs[c][i];
        outputs[c][i] = mSums[c];
      }
    }
  }

  double mSums[2] = {};
  std::vector<int> mBlockFrames;
  bool mMutexWasFree = false;
};

struct Buffers {
  explicit Buffers(int frames)
      : in(2, std::vector<double>(frames, 1.0)), out(2, std::vector<double>(frames, -7.0)) {}
  std::vector<std::vector<double>> in, out;
  // The pointers are taken from in and out, which are declared first and so are already built
  // here.
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
};

}  // namespace

TEST(IPlugStandalone, RunsTheBlockUnderThePlugInMutex) {
  RunningSumPlug plug;
  Buffers buffers(8);
  plug.LockMutexAndProcessDoubleReplacing(buffers.inputs, buffers.outputs, 8);
  EXPECT_FALSE(plug.mMutexWasFree);
  EXPECT_EQ(plug.mBlockFrames, std::vector<int>{8});
  // Eight input frames of 1.0 sum to 8.0 at the last frame.
  EXPECT_EQ(buffers.out[0][7], 8.0);
  EXPECT_EQ(buffers.out[1][7], 8.0);
}

TEST(IPlugStandalone, NonFiniteInputSamplesReachThePlugInAsZero) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double sample : bad) {
    RunningSumPlug plug;
    Buffers buffers(16);
    buffers.in[0][3] = sample;
    buffers.in[1][0] = sample;
    plug.LockMutexAndProcessDoubleReplacing(buffers.inputs, buffers.outputs, 16);
    plug.LockMutexAndProcessDoubleReplacing(buffers.inputs, buffers.outputs, 16);
    // Each 16-frame block has one zeroed sample, adding 15; over two blocks that is 30.
    EXPECT_EQ(buffers.out[0][15], 30.0) << sample;
    EXPECT_EQ(buffers.out[1][15], 30.0) << sample;
    EXPECT_TRUE(std::isnan(buffers.in[0][3]) || std::isinf(buffers.in[0][3]))
        << "the device's buffer is left as it came";
  }
}

// The input copies hold one block size; a longer block is served in slices
// rather than overrun, and a shorter one reads only its own frames.
TEST(IPlugStandalone, BlocksLongerThanTheBlockSizeComeInSlices) {
  struct Row {
    int blockSize;
    int frames;
    std::vector<int> slices;
  };
  // A block size of 0 still yields one-frame slices, so two frames come as {1, 1}.
  const Row rows[] = {{4, 10, {4, 4, 2}}, {4, 3, {3}}, {0, 2, {1, 1}}, {16, 16, {16}}};
  for (const Row& row : rows) {
    RunningSumPlug plug;
    plug.SetBlockSize(row.blockSize);
    Buffers buffers(row.frames);
    plug.LockMutexAndProcessDoubleReplacing(buffers.inputs, buffers.outputs, row.frames);
    EXPECT_EQ(plug.mBlockFrames, row.slices) << row.blockSize << "/" << row.frames;
    // The running sum carries across slices, so output frame i reads i+1 only if every slice was
    // processed in order.
    for (int i = 0; i < row.frames; ++i) ASSERT_EQ(buffers.out[1][i], i + 1.0) << i;
  }
}

TEST(IPlugStandalone, SendsNoMidiWithoutAnOutputOrForAPlugInWithoutMidi) {
  const uint16_t channel = 0;
  IMidiMsg msg;
  msg.MakeNoteOnMsg(60, 100, 0);
  // Made without a server: an output that has no port cannot send anyway,
  // and the plug-in must not try.
  RtMidiOut output(RtMidi::UNIX_JACK);
  RunningSumPlug withoutMidi(false, IPlugInstanceInfo{&output, &channel, ""});
  EXPECT_FALSE(withoutMidi.SendMidiMsg(&msg));
  RunningSumPlug withoutOutput(true, IPlugInstanceInfo{nullptr, &channel, ""});
  EXPECT_FALSE(withoutOutput.SendMidiMsg(&msg));
  // A null message is refused as well.
  EXPECT_FALSE(withoutOutput.SendMidiMsg(nullptr));
}
