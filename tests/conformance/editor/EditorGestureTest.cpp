// A host that closes the editor while the user presses a control: every
// gesture whose begin the host heard gets its end, after the host's call.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/conformance/editor/EditorFixture.h"

using namespace Steinberg;
using vst3host::HostEdit;

namespace {

// Where things are on the editor.
constexpr int kGainKnob[2] = {76, 221};
constexpr int kPowerTubeCaption[2] = {649, 171};

class EditorGestureTest : public EditorFixture {
 protected:
  int Heard(HostEdit::Kind kind, Vst::ParamID id) { return mContext.Count(kind, id); }
};

TEST_F(EditorGestureTest, ClosingTheEditorDuringAPressEndsEveryGestureTheHostHeardBegin) {
  struct Press {
    const char* name;
    Vst::ParamID id;
    const int* spot;
    // What the user does with the button down.
    std::function<void(XUser&, int x, int y)> hold;
    // The sign that the press is under way.
    HostEdit::Kind under;
  };
  const Press presses[] = {
      {"a switch caption's value list open", kPowerAmpTubeTypeId, kPowerTubeCaption,
       [](XUser& user, int x, int y) { user.Click(x, y); }, HostEdit::Kind::kBegin},
      {"a knob held", kGainId, kGainKnob,
       [](XUser& user, int x, int y) {
         user.Press(x, y);
         for (int step = 1; step <= 5; ++step) user.MoveTo(x, y - 4 * step);
       },
       HostEdit::Kind::kPerform},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    OpenEditor();
    mContext.ClearEdits();
    const int x = ScreenX(press.spot[0]);
    const int y = ScreenY(press.spot[1]);
    std::atomic<bool> held{false};
    std::atomic<bool> letGo{false};
    std::thread user([&] {
      auto hands = XUser::Open();
      if (!hands) return;
      press.hold(*hands, x, y);
      held = true;
      while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      hands->Release();
    });
    const bool underWay = RunUntil([&] { return held && Heard(press.under, press.id) > 0; });
    // The host closes the editor from inside a call of its own.
    CloseEditor();
    const int begins = Heard(HostEdit::Kind::kBegin, press.id);
    EXPECT_TRUE(WaitFor([&] { return Heard(HostEdit::Kind::kEnd, press.id) == begins; }))
        << begins << " begins, " << Heard(HostEdit::Kind::kEnd, press.id) << " ends";
    letGo = true;
    user.join();
    ASSERT_TRUE(underWay) << "the press did not reach the host";
    EXPECT_GT(begins, 0);
  }
}

}  // namespace
