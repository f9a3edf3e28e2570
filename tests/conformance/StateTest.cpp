// The saved state: 23 little-endian doubles and the bypass flag, and what
// loading does with streams that are short, long, odd or random.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"
#include "tools/vst3host/MemoryStream.h"

using namespace Steinberg;
using Bytes = std::vector<unsigned char>;

namespace {

// The parameters' plain defaults in index order.
constexpr double kDefaults[kPlugParams] = {0, 1, 5, 1, 0, 0, 0, 5,  5, 5, 5, 5,
                                           0, 1, 0, 1, 1, 0, 5, 30, 0, 1, 0};

// Parameter i is stored in bytes 8*i to 8*i+7. For example, index 22, the last of the 23 values,
// ends at byte 184. The caller must pass a state at least 8*(index+1) bytes long. The memcpy reads
// the double without alignment or aliasing concerns.
double ValueAt(const Bytes& state, int index) {
  double value = 0.0;
  std::memcpy(&value, state.data() + 8 * index, 8);  // little-endian, as the host
  return value;
}

void PutValue(Bytes& state, int index, double value) {
  std::memcpy(state.data() + 8 * index, &value, 8);
}

// The flag follows the 23 doubles at byte 23*8 = 184 and takes 4 bytes, so a state that holds it
// is at least 188 bytes long.
std::int32_t BypassFlag(const Bytes& state) {
  std::int32_t flag = 0;
  std::memcpy(&flag, state.data() + 184, 4);
  return flag;
}

class StateTest : public PlugTest {
 protected:
  // A state far from the defaults: "Distorted Heavy" with bypass on.
  Bytes Distinctive() {
    // A separate instance leaves the fixture's plug at its defaults, which the cut-stream test
    // compares against.
    auto plug = MakeInstance();
    plug->Controller()->setParamNormalized(kPresetId, 8.0 / 12.0);
    plug->Controller()->setParamNormalized(kBypassId, 1.0);
    return plug->SaveState();
  }

  void ExpectCleanSound() {
    // Starts processing only when no earlier Start did, so a test's own setup is kept. The 256
    // frames and 2 channels match the buffers below.
    if (!Plug().Active()) Start(44100.0, 256, 2);
    vst3host::ProcessBuffers buffers(2, 256, false);
    TestSignal noise(Signal::kNoise);
    noise.Fill(buffers, 256);
    ASSERT_EQ(kResultOk, buffers.Process(Processor(), 256));
    for (int c = 0; c < 2; ++c) {
      // All 2 × 256 samples must pass. The ASSERT stops at the first bad one.
      for (int i = 0; i < 256; ++i) ASSERT_TRUE(IsCleanOutput(buffers, c, i));
    }
  }
};

TEST_F(StateTest, ANewInstanceSavesItsDefaultsAndBypassOff) {
  const Bytes state = Plug().SaveState();
  ASSERT_EQ(static_cast<size_t>(kStateBytes), state.size());
  // Exact comparison: a saved value must be the default double itself, not merely close to it.
  for (int i = 0; i < kPlugParams; ++i) EXPECT_EQ(kDefaults[i], ValueAt(state, i)) << "param " << i;
  EXPECT_EQ(0, BypassFlag(state));
}

TEST_F(StateTest, LoadingAndSavingAgainGivesTheSameBytes) {
  Start();
  auto buffers = MakeBuffers();
  // The fixed seed makes the random values, and so the saved bytes, the same on every run.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int id = 0; id < kPlugParams; ++id)
    SendInBlock(*buffers, static_cast<Vst::ParamID>(id), unit(random));
  SendInBlock(*buffers, kBypassId, 1.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  const Bytes saved = Plug().SaveState();
  // Saving twice with nothing in between must give identical bytes.
  EXPECT_EQ(saved, Plug().SaveState());

  auto other = MakeInstance();
  ASSERT_EQ(kResultOk, other->LoadState(saved));
  EXPECT_EQ(saved, other->SaveState());
  // The second instance's controller must report the values the first instance's processor
  // received.
  for (int id = 0; id < kPlugParams; ++id) {
    EXPECT_EQ(Normalized(static_cast<Vst::ParamID>(id)),
              other->Controller()->getParamNormalized(static_cast<Vst::ParamID>(id)))
        << "param " << id;
  }
  EXPECT_EQ(1.0, other->Controller()->getParamNormalized(kBypassId));
}

TEST_F(StateTest, AStreamCutShortAppliesTheWholeValuesItHoldsAndFails) {
  const Bytes full = Distinctive();
  // The lengths straddle boundaries: 7, 8 and 9 sit around the end of the first value; 183, 184
  // and 185 sit around the end of the last value and the flag's start; 187 is one byte short of a
  // whole flag.
  for (size_t length : {0, 1, 7, 8, 9, 100, 183, 184, 185, 187}) {
    auto plug = MakeInstance();
    // The cast turns the size into an iterator difference type.
    const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
    EXPECT_NE(kResultOk, plug->LoadState(cut)) << length << " bytes: no bypass flag";
    const Bytes after = plug->SaveState();
    for (int i = 0; i < kPlugParams; ++i) {
      // A value the stream holds only part of keeps its current value.
      const bool covered = static_cast<size_t>(8 * (i + 1)) <= length;
      EXPECT_EQ(covered ? ValueAt(full, i) : kDefaults[i], ValueAt(after, i))
          << length << " bytes, param " << i;
    }
    // Distinctive saved bypass on, but no length here holds the whole flag, so bypass stays off.
    EXPECT_EQ(0, BypassFlag(after)) << length << " bytes";
  }
}

TEST_F(StateTest, AStreamLongerThanTheStateLoadsItsStart) {
  Bytes longer = Distinctive();
  // 40 filler bytes follow a complete state. Loading must succeed and ignore them.
  longer.resize(longer.size() + 40, 0xEE);
  ASSERT_EQ(kResultOk, Plug().LoadState(longer));
  // Trimming back to the state's size gives what the plug must now save.
  longer.resize(kStateBytes);
  EXPECT_EQ(longer, Plug().SaveState());
}

TEST_F(StateTest, StoredValuesAreLimitedToTheirRanges) {
  struct Case {
    int index;
    double stored;
    double loaded;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Out-of-range values are clamped to the nearest end. For example, gain 12 loads as 10, and
  // input -100 loads as -30. Parameter 19, whose default is 30, loads 50 as 45. Infinities are
  // clamped the same way.
  const Case cases[] = {
      {kGainId, 12.0, 10.0}, {kInputId, -100.0, -30.0},
      {19, 50.0, 45.0},      {14, 2.6, 2.6},  // list values are not rounded to a step
      {kGainId, inf, 10.0},  {kGainId, -inf, 0.0},
  };
  for (const Case& c : cases) {
    // Each case starts from what the plug saves now, so earlier cases' values carry over. Only
    // c.index is overwritten.
    Bytes state = Plug().SaveState();
    PutValue(state, c.index, c.stored);
    ASSERT_EQ(kResultOk, Plug().LoadState(state)) << c.stored;
    EXPECT_EQ(c.loaded, ValueAt(Plug().SaveState(), c.index))
        << "param " << c.index << " stored as " << c.stored;
  }
}

TEST_F(StateTest, NotANumberInAStreamLeavesEveryValueInRange) {
  Bytes state = Plug().SaveState();
  for (int i = 0; i < kPlugParams; ++i)
    PutValue(state, i, std::numeric_limits<double>::quiet_NaN());
  // LoadState's result is not checked: whatever it returns, every value must end in range and the
  // audio must stay clean.
  Plug().LoadState(state);
  for (int i = 0; i < kPlugParams; ++i) {
    const double value = Normalized(static_cast<Vst::ParamID>(i));
    EXPECT_TRUE(value >= 0.0 && value <= 1.0) << "param " << i << ": " << value;
  }
  ExpectCleanSound();
}

TEST_F(StateTest, RandomStreamsAreSurvived) {
  std::mt19937 random(11);
  // Lengths from 0 to 400 include empty, short, exact and overlong streams.
  std::uniform_int_distribution<int> length(0, 400);
  std::uniform_int_distribution<int> byte(0, 255);
  Start(44100.0, 256, 2);
  for (int round = 0; round < 300; ++round) {
    Bytes noise(static_cast<size_t>(length(random)));
    for (unsigned char& b : noise) b = static_cast<unsigned char>(byte(random));
    Plug().LoadState(noise);
    // Checks the 23 parameters, then kBypassId, then kPresetId.
    for (int i = 0; i < kPlugParams + 2; ++i) {
      const auto id = i < kPlugParams    ? static_cast<Vst::ParamID>(i)
                      : i == kPlugParams ? kBypassId
                                         : kPresetId;
      const double value = Normalized(id);
      ASSERT_TRUE(value >= 0.0 && value <= 1.0)
          << "round " << round << ", param " << id << ": " << value;
    }
    ExpectCleanSound();
  }
}

TEST_F(StateTest, StreamsThatDeliverLittleAtATimeOrStartMidwayLoadTheSame) {
  const Bytes full = Distinctive();
  {
    vst3host::MemoryStream trickle(full);
    // At most 3 bytes per read, so each 8-byte double arrives over several reads.
    trickle.SetMaxTransfer(3);
    EXPECT_EQ(kResultOk, Plug().Component()->setState(&trickle));
    EXPECT_EQ(full, Plug().SaveState());
  }
  auto other = MakeInstance();
  // 10 bytes of 0x55 precede the state. The seek below puts the stream past them, so loading must
  // begin at the current position rather than at zero.
  Bytes framed(10, 0x55);
  // Byte by byte: GCC 12 takes a range insert here, in the thread-sanitizer
  // build, for a copy out of bounds.
  for (const unsigned char byte : full) framed.push_back(byte);
  vst3host::MemoryStream window(framed);
  ASSERT_EQ(kResultOk, window.seek(10, IBStream::kIBSeekSet, nullptr));
  EXPECT_EQ(kResultOk, other->Component()->setState(&window));
  EXPECT_EQ(full, other->SaveState()) << "the state starts where the stream stands";
  vst3host::MemoryStream trickleOut;
  // At most 5 bytes per write, so saving must keep writing until every byte is out.
  trickleOut.SetMaxTransfer(5);
  EXPECT_EQ(kResultOk, other->Component()->getState(&trickleOut));
  EXPECT_EQ(full, trickleOut.Bytes()) << "a stream that takes a few bytes per write";
}

TEST_F(StateTest, TheControllerTakesTheComponentStateWithoutFailing) {
  // Hosts sync the controller from the component's state, sometimes with a
  // stream the component has already read to its end.
  const Bytes full = Distinctive();
  vst3host::MemoryStream stream(full);
  ASSERT_EQ(kResultOk, Plug().Component()->setState(&stream));
  // The stream is not rewound, so the controller receives it positioned at its end.
  EXPECT_EQ(kResultOk, Controller()->setComponentState(&stream));
  EXPECT_EQ(full, Plug().SaveState());
}

}  // namespace
