// Factory presets through the program selector, and bypass.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tools/vst3host/HostText.h"

using namespace Steinberg;
using Bytes = std::vector<unsigned char>;

namespace {

const char* const kPresetNames[kPresets] = {
    "Default",         "Clean 800",         "Clean Brit 30",   "Clean D-Lux",
    "Crunch 800",      "Crunch Brit 30",    "Crunch D-Lux",    "Distorted 800",
    "Distorted Heavy", "Distorted Brit 30", "Distorted D-Lux", "Distorted MS Modern",
    "Distorted MS Raw"};

// Every preset's plain values in parameter order (8 to a line), exactly as
// saved: the fractions are single-precision values widened to double.
// clang-format off
const double kPresetValues[kPresets][kPlugParams] = {
    // "Default"
    {0, 1, 5, 1, 0, 0, 0, 5,
     5, 5, 5, 5, 1, 1, 0, 1,
     1, 0, 5, 30, 0, 1, 0},
    // "Clean 800"
    {0, 1, 2, 1, 1, 1, 1, 6,
     5, 7, 7, 6, 1, 1, 2, 1,
     1, 0, 5, 30, 8.600000381469727, 1, 2},
    // "Clean Brit 30"
    {0, 1, 8, 0, 0, 1, 3, 2,
     8, 9, 9, 7.5, 3, 1, 1, 0,
     1, 1, 0, 0, -0.5, 1, 2},
    // "Clean D-Lux"
    {0, 1, 5.5, 0, 0, 1, 0, 8.189655172413795,
     8, 6, 8, 8.699999809265137, 3, 1, 0, 0,
     1, 0, 13, 0, 9.100000381469727, 1, 1},
    // "Crunch 800"
    {0, 1, 4, 1, 1, 1, 1, 6,
     5, 7, 7, 6, 1, 1, 2, 1,
     1, 0, 5, 30, 1.7999999523162842, 1, 2},
    // "Crunch Brit 30"
    {0, 1, 8, 0, 0, 1, 3, 2,
     8, 9, 9, 7.5, 3, 1, 1, 0,
     1, 1, 0, 0, -0.5, 1, 2},
    // "Crunch D-Lux"
    {2, 1, 8, 0, 0, 1, 0, 10,
     8, 6, 8, 10, 3, 1, 0, 0,
     1, 0, 13, 0, 0.5, 1, 1},
    // "Distorted 800"
    {10, 1, 10, 1, 1, 0, 1, 7.900000095367432,
     8, 7.900000095367432, 10, 4, 1, 1, 3, 1,
     1, 0, 3.299999952316284, 0, -6.800000190734863, 1, 2},
    // "Distorted Heavy"
    {0, 1, 10, 1, 0, 0, 1, 8.600000381469727,
     3.0999999046325684, 10, 6.5, 6, 1, 1, 2, 1,
     1, 3, 7, 0, -4.5, 1, 2},
    // "Distorted Brit 30"
    {0, 1, 7, 1, 1, 1, 3, 3.799999952316284,
     4.099999904632568, 10, 10, 5.699999809265137, 2, 1, 3, 0,
     1, 3, 15.5, 24.100000381469727, -5, 1, 2},
    // "Distorted D-Lux"
    {0, 1, 8, 1, 3, 2, 0, 6,
     6, 8.100000381469727, 0, 7, 3, 1, 1, 0,
     1, 0, 8.800000190734863, 19.5, -0.8999999761581421, 1, 1},
    // "Distorted MS Modern"
    {10.5, 1, 10, 1, 1, 4, 2, 7.099999904632568,
     5.099999904632568, 6, 9, 6, 3, 1, 3, 1,
     1, 2, 4.199999809265137, 0, -4.099999904632568, 1, 3},
    // "Distorted MS Raw"
    {6.800000190734863, 1, 10, 1, 1, 4, 2, 6.300000190734863,
     2.9000000953674316, 5.099999904632568, 7.099999904632568, 5.5, 1, 1, 3, 0,
     1, 2, 13.899999618530273, 5, -3.200000047683716, 1, 3},
};
// clang-format on

double ValueAt(const Bytes& state, int index) {
  double value = 0.0;
  std::memcpy(&value, state.data() + 8 * index, 8);
  return value;
}

// The restarts the host heard from a thread other than this one: after
// this thread's calls had returned.
int RestartsAfterTheCall(const vst3host::HostContext& context) {
  int count = 0;
  for (const vst3host::HostEdit& edit : context.Edits()) {
    if (edit.kind == vst3host::HostEdit::Kind::kRestart &&
        edit.flags == Vst::kParamValuesChanged && edit.thread != std::this_thread::get_id()) {
      ++count;
    }
  }
  return count;
}

bool HeardOnThisThread(const vst3host::HostContext& context) {
  for (const vst3host::HostEdit& edit : context.Edits()) {
    if (edit.thread == std::this_thread::get_id()) return true;
  }
  return false;
}

class ProgramTest : public PlugTest {
 protected:
  void ExpectPresetValues(int preset, const char* path) {
    const Bytes state = Plug().SaveState();
    for (int i = 0; i < kPlugParams; ++i) {
      EXPECT_EQ(kPresetValues[preset][i], ValueAt(state, i))
          << kPresetNames[preset] << " through " << path << ", param " << i;
    }
    EXPECT_DOUBLE_EQ(preset / 12.0, Normalized(kPresetId)) << path;
  }
};

TEST_F(ProgramTest, TheProgramListNamesThePresetsInOrder) {
  const std::vector<std::string> names = Plug().ProgramNames();
  ASSERT_EQ(static_cast<size_t>(kPresets), names.size());
  for (int i = 0; i < kPresets; ++i) EXPECT_EQ(kPresetNames[i], names[static_cast<size_t>(i)]);
  Vst::ProgramListInfo list{};
  ASSERT_EQ(kResultOk, Plug().UnitInfo()->getProgramListInfo(0, list));
  EXPECT_EQ("Factory Presets", vst3host::ToUtf8(list.name, Vst::kString128Units));
  Vst::String128 name{};
  EXPECT_NE(kResultOk, Plug().UnitInfo()->getProgramName(list.id + 1, 0, name)) << "by list id";
  EXPECT_NE(kResultOk, Plug().UnitInfo()->getProgramName(list.id, kPresets, name));
  EXPECT_NE(kResultOk, Plug().UnitInfo()->getProgramName(list.id, -1, name));
}

class PresetTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(PresetTest, SelectingThePresetInABlockLoadsItsValues) {
  Start();
  auto buffers = MakeBuffers();
  // From another preset first, so that every preset is a change.
  SendInBlock(*buffers, kPresetId, GetParam() == 3 ? 0.0 : 3.0 / 12.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  SendInBlock(*buffers, kPresetId, GetParam() / 12.0);
  TestSignal noise(Signal::kNoise);
  Run(*buffers, noise, 512);
  ExpectPresetValues(GetParam(), "a block");
}

// A host without the editor open learns a preset chosen in a block after
// the block, as a request to reread every value. The block's output tells it
// nothing: a host that takes output changes into a cache of its own would
// find nothing new on the reread and never show the preset.
TEST_P(PresetTest, SelectingThePresetInABlockTellsTheHostAfterTheBlockNotInIt) {
  Start();
  auto buffers = MakeBuffers();
  // Away from the first preset, current at the start, and from this one.
  SendInBlock(*buffers, kPresetId, GetParam() == 3 ? 1.0 / 12.0 : 3.0 / 12.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  ASSERT_TRUE(WaitFor([&] { return RestartsAfterTheCall(mContext) > 0; }));
  mContext.ClearEdits();

  SendInBlock(*buffers, kPresetId, GetParam() / 12.0);
  ASSERT_EQ(kResultOk, buffers->Process(Processor(), 256));
  EXPECT_EQ(0, buffers->OutputChanges().getParameterCount());
  ExpectPresetValues(GetParam(), "a block");
  EXPECT_TRUE(WaitFor([&] { return RestartsAfterTheCall(mContext) > 0; }))
      << "the host never heard of the preset";
  EXPECT_FALSE(HeardOnThisThread(mContext)) << "the host was called back inside its call";
}

// The host hears of the preset's values after its call (HostCallTest).
TEST_P(PresetTest, SelectingThePresetFromTheHostLoadsItsValuesWithoutCallingItBack) {
  Controller()->setParamNormalized(kPresetId, GetParam() == 3 ? 0.0 : 3.0 / 12.0);
  mContext.ClearEdits();
  ASSERT_EQ(kResultOk, Controller()->setParamNormalized(kPresetId, GetParam() / 12.0));
  ExpectPresetValues(GetParam(), "setParamNormalized");
  EXPECT_FALSE(HeardOnThisThread(mContext)) << "the host was called back inside its call";
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetTest, ::testing::Range(0, kPresets));

struct BypassCase {
  int channels;
  bool doublePrecision;
};

void PrintTo(const BypassCase& c, std::ostream* os) {
  *os << c.channels << " channel(s), " << (c.doublePrecision ? "64" : "32") << "-bit";
}

class BypassTest : public PlugTest, public ::testing::WithParamInterface<BypassCase> {};

TEST_P(BypassTest, BypassPassesEachInputUnchanged) {
  Start(44100.0, 256, GetParam().channels, GetParam().doublePrecision);
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kGainId, 1.0);
  SendInBlock(*buffers, kBypassId, 1.0);
  TestSignal noise(Signal::kNoise);
  for (int block = 0; block < 8; ++block) {
    noise.Fill(*buffers, 256);
    ASSERT_EQ(kResultOk, buffers->Process(Processor(), 256));
    // A switch may take a block to settle.
    if (block < 1) continue;
    for (int c = 0; c < buffers->Channels(); ++c) {
      for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(buffers->Input(c, i), buffers->Output(c, i))
            << "block " << block << ", channel " << c << ", frame " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BypassTest,
                         ::testing::Values(BypassCase{1, false}, BypassCase{2, false},
                                           BypassCase{2, true}));

TEST_F(ProgramTest, BypassIsKeptInTheState) {
  Start();
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kBypassId, 1.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  Controller()->setParamNormalized(kBypassId, 1.0);
  const Bytes saved = Plug().SaveState();
  std::int32_t flag = 0;
  std::memcpy(&flag, saved.data() + 184, 4);
  EXPECT_EQ(1, flag);

  Controller()->setParamNormalized(kBypassId, 0.0);
  SendInBlock(*buffers, kBypassId, 0.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  ASSERT_EQ(0.0, Normalized(kBypassId));
  ASSERT_EQ(kResultOk, Plug().LoadState(saved));
  EXPECT_EQ(1.0, Normalized(kBypassId));
}

}  // namespace
