/*
 * Checks the plug-in that MakePlug builds for the standalone build. Through its IPlugStandalone
 * base it must decline to send MIDI, and input samples that are not finite must never show up in
 * its output, in that block or in any block after it.
 */
#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/framework/IMidiMsg.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/standalone/MakePlug.h"

TEST(StandalonePlug, SitsOnTheStandaloneWrapperAndSendsNoMidi) {
  RtMidiOut output(RtMidi::UNIX_JACK);
  const uint16_t channel = 0;
  // MakePlug takes the MIDI output and its channel by pointer; the second test passes null for
  // both.
  std::unique_ptr<BrivoxAxebench> plug(MakePlug(&output, &channel));
  ASSERT_NE(plug, nullptr);
  IPlugStandalone* wrapper = plug.get();
  EXPECT_FALSE(wrapper->DoesMIDI());
  IMidiMsg msg;
  msg.MakeControlChangeMsg(7, 100, 0);
  // Even a well-formed control change is refused: SendMidiMsg answers false, in line with DoesMIDI
  // being false.
  EXPECT_FALSE(wrapper->SendMidiMsg(&msg));
}

// The amplifier's filters are recursive: a NaN that got in once would be in
// every sample after it.
TEST(StandalonePlug, ANonFiniteInputSampleLeavesTheOutputFinite) {
  std::unique_ptr<BrivoxAxebench> plug(MakePlug(nullptr, nullptr));
  plug->RestorePreset(0);
  constexpr int kFrames = 32;
  plug->SetBlockSize(kFrames);
  plug->SetSampleRate(48000.0);
  plug->Reset();
  std::vector<double> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
  double* inputs[2] = {left.data(), right.data()};
  double* outputs[2] = {outLeft.data(), outRight.data()};
  // Twenty blocks of a quiet sine run through the plug. The NaN in block 2 and the infinity in
  // block 3 are checked against every frame of every later block as well, because a recursive
  // filter would carry them on.
  for (int block = 0; block < 20; ++block) {
    for (int i = 0; i < kFrames; ++i) left[i] = right[i] = 0.1 * std::sin(0.05 * (block * kFrames + i));
    if (block == 2) left[5] = std::numeric_limits<double>::quiet_NaN();
    if (block == 3) right[0] = std::numeric_limits<double>::infinity();
    plug->LockMutexAndProcessDoubleReplacing(inputs, outputs, kFrames);
    for (int i = 0; i < kFrames; ++i) {
      ASSERT_TRUE(std::isfinite(outLeft[i]) && std::isfinite(outRight[i]))
          << "block " << block << " frame " << i;
    }
  }
}
