// A host that holds a lock of its own across its calls into the plug-in:
// the plug-in never calls it back from inside one of them, whatever the
// call, and the host still comes to show every value of a program it chose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/conformance/kit/LockHoldingHost.h"
#include "tests/conformance/kit/PlugTest.h"

using namespace Steinberg;

namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

std::string Listed(const std::vector<Vst::ParamID>& ids) {
  std::string text;
  for (Vst::ParamID id : ids) text += std::to_string(id) + " ";
  return text;
}

class HostCallTest : public PlugTest {
 protected:
  void SetParam(LockHoldingHost& host, Vst::ParamID id, double value) {
    host.Call([&] { EXPECT_EQ(kResultOk, Controller()->setParamNormalized(id, value)); });
  }
};

TEST_F(HostCallTest, NoCallbackComesFromInsideTheHostsCalls) {
  LockHoldingHost host(Plug(), mContext);
  host.Call([&] { Start(); });
  auto buffers = MakeBuffers();
  for (int i = 0; i < kPlugParams; ++i) {
    for (double value : {1.0, 0.0, 0.37}) SetParam(host, static_cast<Vst::ParamID>(i), value);
  }
  SetParam(host, kBypassId, 1.0);
  SetParam(host, kBypassId, 0.0);
  ASSERT_EQ(kResultOk, host.Process(*buffers, 256));
  for (int preset = kPresets - 1; preset >= 0; --preset) {
    SetParam(host, kPresetId, preset / 12.0);
    SendInBlock(*buffers, kPresetId, (preset + 1) % kPresets / 12.0);
    ASSERT_EQ(kResultOk, host.Process(*buffers, 256));
  }
  std::vector<unsigned char> state;
  host.Call([&] { state = Plug().SaveState(); });
  host.Call([&] { EXPECT_EQ(kResultOk, Plug().LoadState(state)); });
  host.Call([&] {
    Plug().Deactivate();
    Start(48000.0, 128);
  });
  ASSERT_EQ(kResultOk, host.Process(*buffers, 128));
  EXPECT_EQ("", Listed(host.CallbacksInsideCalls()));
}

// With no editor open to tell it on its timer, the host learns the values
// of a program it chose all the same, after its call, whether or not it
// processes meanwhile.
TEST_F(HostCallTest, WithoutAnEditorTheHostLearnsEachProgramItChoseAfterItsCall) {
  LockHoldingHost host(Plug(), mContext);
  Start();
  auto buffers = MakeBuffers();
  // From the last program down, so that each one is a change.
  for (int preset = kPresets - 1; preset >= 0; --preset) {
    SetParam(host, kPresetId, preset / 12.0);
    ASSERT_DOUBLE_EQ(preset / 12.0, Normalized(kPresetId));
    if (preset % 2 == 0) {
      ASSERT_EQ(kResultOk, host.Process(*buffers, 256));
    }
    EXPECT_TRUE(WaitFor([&] { return host.ValuesShownWrong().empty(); }))
        << "program " << preset << ": " << Listed(host.ValuesShownWrong());
  }
  EXPECT_EQ("", Listed(host.CallbacksInsideCalls()));
}

}  // namespace
