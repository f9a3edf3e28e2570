/*
 * Tests base plug-in behaviour through TestPlug: identity, defaults and empty preset slots,
 * channel layouts from the configuration text, default processing that copies inputs to outputs,
 * MIDI passed on unchanged, the path of a parameter change from the GUI, and the rate and block
 * size a wrapper sets.
 */
#include "platform/framework/IPlugBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestPlug.h"

TEST(IPlugBase, NewPlugInHasItsIdentityDefaultsAndEmptySlots) {
  const TestPlug plug;
  EXPECT_EQ(plug.NParams(), 23);
  EXPECT_EQ(plug.NPresets(), 13);
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  EXPECT_STREQ(plug.GetEffectName(), "TestAmp");
  EXPECT_STREQ(plug.GetProductName(), "");
  EXPECT_STREQ(plug.GetMfrName(), "Tester");
  // The version packs as 0x10200, reads 10200 in decimal form and prints as "1.2.0".
  EXPECT_EQ(plug.GetEffectVersion(false), 0x10200);
  EXPECT_EQ(plug.GetEffectVersion(true), 10200);
  EXPECT_EQ(plug.GetEffectVersionStr(), "1.2.0");
  EXPECT_EQ(plug.GetUniqueID(), 0x4178426E);
  EXPECT_EQ(plug.GetMfrID(), 0x42725678);
  EXPECT_EQ(plug.GetLatency(), 0);
  EXPECT_FALSE(plug.DoesMIDI());
  EXPECT_FALSE(plug.DoesStateChunks());
  EXPECT_FALSE(plug.IsInst());
  EXPECT_EQ(plug.Values(), TestDefaults());
  // Indices outside 0..22 give null rather than a parameter.
  EXPECT_EQ(plug.GetParam(23), nullptr);
  EXPECT_EQ(plug.GetParam(-1), nullptr);
  for (int i = 0; i < plug.NPresets(); ++i) {
    EXPECT_EQ(plug.GetPresetName(i), "empty") << i;
    EXPECT_FALSE(plug.GetPreset(i)->mInitialized) << i;
  }
}

TEST(IPlugBase, ChannelLayoutsComeFromTheConfigurationText) {
  const TestPlug plug;
  // The default text gives two layouts, 1-1 and 2-2; the channel counts are 2.
  EXPECT_EQ(plug.NChannelIO(), 2);
  EXPECT_EQ(plug.NInChannels(), 2);
  EXPECT_EQ(plug.NOutChannels(), 2);
  int nIn = 0, nOut = 0;
  EXPECT_TRUE(plug.GetChannelIO(0, &nIn, &nOut));
  // Packs both counts into one check: 1 in, 1 out.
  EXPECT_EQ(nIn * 10 + nOut, 11);
  EXPECT_FALSE(plug.GetChannelIO(2, &nIn, &nOut));
  EXPECT_TRUE(plug.LegalIO(1, 1));
  EXPECT_TRUE(plug.LegalIO(2, 2));
  EXPECT_FALSE(plug.LegalIO(1, 2));
  // -1 acts as a wildcard for the input count.
  EXPECT_TRUE(plug.LegalIO(-1, 2));
}

TEST(IPlugBase, BaseProcessingCopiesInputsToOutputs) {
  TestPlug plug;
  std::vector<double> left = {0.1, 0.2, 0.3}, right = {-1, -2, -3};
  std::vector<double> outLeft(3, 9.0), outRight(3, 9.0);
  double* inputs[] = {left.data(), right.data()};
  double* outputs[] = {outLeft.data(), outRight.data()};

  // Zero frames leave the outputs as they were.
  plug.ProcessDoubleReplacing(inputs, outputs, 0);
  EXPECT_EQ(outLeft, std::vector<double>(3, 9.0));

  plug.ProcessDoubleReplacing(inputs, outputs, 3);
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
}

TEST(IPlugBase, MonoLayoutSilencesTheSecondOutput) {
  // With one input and two outputs, the input goes to the first output and the second is zeroed.
  TestPlug plug("1-2");
  std::vector<double> in = {0.5, 0.5};
  std::vector<double> outLeft(2, 9.0), outRight(2, 9.0);
  double* inputs[] = {in.data()};
  double* outputs[] = {outLeft.data(), outRight.data()};
  plug.ProcessDoubleReplacing(inputs, outputs, 2);
  EXPECT_EQ(outLeft, in);
  EXPECT_EQ(outRight, std::vector<double>(2, 0.0));
}

TEST(IPlugBase, MidiInputIsHandedOnToTheSendOperation) {
  TestPlug plug;
  IMidiMsg msg(5, 0x90, 60, 100);
  // The message keeps its status and sample offset when passed on.
  plug.ProcessMidiMsg(&msg);
  ASSERT_EQ(plug.mSentMidi.size(), 1u);
  EXPECT_EQ(plug.mSentMidi[0].mStatus, 0x90);
  EXPECT_EQ(plug.mSentMidi[0].mOffset, 5);
}

TEST(IPlugBase, ControlChangeStoresRoundedValueTellsHostThenPlugIn) {
  TestPlug plug;
  // 0.5 on the six-entry enum gives 3, and the host is told the normalised form of the rounded
  // value, 3/5 = 0.6, not the 0.5 sent; the plug-in is told too.
  plug.SetParameterFromGUI(kHighGainTubeType, 0.5);
  EXPECT_EQ(plug.GetParam(kHighGainTubeType)->Value(), 3.0);
  ASSERT_EQ(plug.mHostChanges.size(), 1u);
  EXPECT_EQ(plug.mHostChanges[0].first, kHighGainTubeType);
  EXPECT_DOUBLE_EQ(plug.mHostChanges[0].second, 0.6);
  EXPECT_EQ(plug.mChanges, std::vector<int>{kHighGainTubeType});

  // An index with no parameter is ignored by both host and plug-in.
  plug.SetParameterFromGUI(99, 0.5);
  EXPECT_EQ(plug.mChanges.size(), 1u);
  EXPECT_EQ(plug.mHostChanges.size(), 1u);
}

TEST(IPlugBase, WrapperSetsRateAndBlockSize) {
  TestPlug plug;
  // The rate starts at 44100, and there is no GUI.
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  plug.SetSampleRate(48000.5);
  plug.SetBlockSize(256);
  EXPECT_EQ(plug.GetSampleRate(), 48000.5);
  EXPECT_EQ(plug.GetBlockSize(), 256);
  EXPECT_EQ(plug.GetGUI(), nullptr);
}
