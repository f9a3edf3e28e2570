#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppTestKit.h"
#include "JackLoop.h"
#include "JackServer.h"
#include "StandInPlug.h"
#include "app/AudioDevices.h"
#include "app/AudioStreamCallback.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StandalonePlatform.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/standalone/MakePlug.h"

namespace {

constexpr uint32_t kSilentCalls = 51;
constexpr uint32_t kSteadyCalls = 20;
constexpr uint32_t kBlockFrames = 32;
constexpr uint32_t kLastComparedCall = kSilentCalls + 1 + kSteadyCalls;
constexpr double kWaitSeconds = 30.0;

// The first port whose name holds part; empty when none does.
std::string PortNamed(const std::vector<std::string>& ports, const char* part) {
  for (const std::string& port : ports) {
    if (port.find(part) != std::string::npos) return port;
  }
  return "";
}

using Message = std::vector<unsigned char>;

// The program against a JACK server of its own, as a user's would run it.
class JackProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sServer = new JackServer; }
  static void TearDownTestSuite() {
    delete sServer;
    sServer = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(sServer->Ready()) << "jackd (Debian's jackd2) did not start";
    MakeSettingsRecords();
  }
  // The program's own tear-down, which deletes the plug-in once the stream
  // and the MIDI input have stopped.
  void TearDown() override {
    // A test that ran the stream set PluginInstance itself, and the audio
    // callback may still be reading it: written only when it is not set.
    if (PluginInstance != mPlug.get()) PluginInstance = mPlug.get();
    mPlug.release();
    ShutDownStandalone();
  }

  // The first period that carried the output of this call; -1 when the
  // recorder missed it.
  static long PeriodOfCall(const JackLoop& loop, uint32_t call) {
    for (size_t p = 0; p < loop.RecordedPeriods(); ++p) {
      if (loop.PeriodAt(p).linked && loop.PeriodAt(p).callbackCount == call) return static_cast<long>(p);
    }
    return -1;
  }

  // Silence in every call up to the 51st that the recorder heard, and
  // sound in the 52nd.
  static void ExpectSilenceThenSound(const JackLoop& loop) {
    uint32_t silentCalls = 0;
    for (uint32_t call = 1; call <= kSilentCalls + 1; ++call) {
      const long p = PeriodOfCall(loop, call);
      if (p < 0) continue;
      float loudest = 0.0f;
      for (int c = 0; c < 2; ++c) {
        for (uint32_t i = 0; i < JackServer::kPeriod; ++i) {
          loudest = std::max(loudest, std::fabs(loop.Recorded(c, p, i)));
        }
      }
      if (call <= kSilentCalls) {
        ASSERT_EQ(loudest, 0.0f) << "call " << call;
        ++silentCalls;
      } else {
        EXPECT_GT(loudest, 0.0f) << "call " << call;
      }
    }
    EXPECT_GE(silentCalls, 11u) << "linked too late to hear the silence";
  }

  // The program's plug-in as it is before its stream opens.
  static std::unique_ptr<BrivoxAxebench> FreshReference() {
    std::unique_ptr<BrivoxAxebench> reference(MakePlug(nullptr, nullptr));
    reference->RestorePreset(0);
    PrepareAsTheStreamDoes(*reference);
    return reference;
  }
  static void PrepareAsTheStreamDoes(BrivoxAxebench& plug) {
    plug.SetBlockSize(kBlockFrames);
    plug.SetSampleRate(JackServer::kRate);
    plug.Reset();
  }

  // Runs the reference over the input of one call, in the stream's blocks.
  static bool RunCall(const JackLoop& loop, BrivoxAxebench& reference, uint32_t call,
                      uint32_t delay, std::vector<double> (&out)[2]) {
    constexpr uint32_t kFrames = JackServer::kPeriod;
    const int64_t played = loop.PlayedStartOfCall(call - delay);
    if (played < 0) return false;
    std::vector<double> in[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
    for (int c = 0; c < 2; ++c) {
      out[c].resize(kFrames);
      for (uint32_t i = 0; i < kFrames; ++i) in[c][i] = JackLoop::Played(c, played + i);
    }
    for (uint32_t start = 0; start < kFrames; start += kBlockFrames) {
      double* inputs[2] = {in[0].data() + start, in[1].data() + start};
      double* outputs[2] = {out[0].data() + start, out[1].data() + start};
      reference.LockMutexAndProcessDoubleReplacing(inputs, outputs, kBlockFrames);
    }
    return true;
  }

  // Whether every processed period up to the last steady call holds the
  // reference's output on the same input, in the same blocks, times 0.25
  // (faded in over the 52nd call), as the 32-bit samples JACK carries. The
  // player's signal reaches the program delay periods after the player wrote
  // it: the server may run the two in either order.
  static bool MatchesPlugIn(const JackLoop& loop, BrivoxAxebench& reference, uint32_t delay,
                            std::string* mismatch) {
    std::vector<double> out[2];
    for (uint32_t call = kSilentCalls + 1; call <= kLastComparedCall; ++call) {
      if (!RunCall(loop, reference, call, delay, out)) {
        *mismatch = "the player did not play for call " + std::to_string(call);
        return false;
      }
      const long p = PeriodOfCall(loop, call);
      if (p < 0) continue;
      const bool fading = call == kSilentCalls + 1;
      for (int c = 0; c < 2; ++c) {
        for (uint32_t i = 0; i < JackServer::kPeriod; ++i) {
          const double gain = fading ? (i + 1) / static_cast<double>(JackServer::kPeriod) : 1.0;
          const float expected = static_cast<float>(out[c][i] * gain * 0.25);
          if (loop.Recorded(c, p, i) != expected) {
            char text[160];
            std::snprintf(text, sizeof text, "call %u channel %d frame %u: %.9g for %.9g", call, c,
                          i, loop.Recorded(c, p, i), expected);
            *mismatch = text;
            return false;
          }
        }
      }
    }
    return true;
  }

  // Finds the delay at which a fresh reference matches the first run, and
  // keeps that reference in *reference.
  static void ExpectThePlugInsOutput(const JackLoop& loop, uint32_t* delay,
                                     std::unique_ptr<BrivoxAxebench>* reference) {
    std::string mismatches;
    for (*delay = 0; *delay <= 2; ++*delay) {
      std::string mismatch;
      *reference = FreshReference();
      if (MatchesPlugIn(loop, **reference, *delay, &mismatch)) return;
      mismatches += "\n  delay " + std::to_string(*delay) + ": " + mismatch;
    }
    FAIL() << "the output is not the plug-in's at any delay:" << mismatches;
  }

  static JackServer* sServer;
  // Outlives the stream and the MIDI ports: TearDown hands it to the
  // program's tear-down.
  std::unique_ptr<IPlugStandalone> mPlug;
};

JackServer* JackProgramTest::sServer = nullptr;

}  // namespace

TEST_F(JackProgramTest, TheStreamPlaysThePlugInAfterItsSilenceAndAgainAfterARestart) {
  mPlug.reset(MakePlug(nullptr, nullptr));
  mPlug->RestorePreset(0);
  PluginInstance = mPlug.get();

  // The default device names: JACK's one device, "system", is its default.
  CurrentSettings->driverType = static_cast<uint16_t>(apptest::JackDriverType());
  CopySettingsText(CurrentSettings->sampleRate, "48000");
  ASSERT_TRUE(SelectAudioDriver());
  ScanAudioDevices();
  ASSERT_EQ(AudioDeviceNames, std::vector<std::string>{"system"});

  JackLoop loop(&CallbackCount);
  ASSERT_TRUE(loop.Opened());
  ASSERT_TRUE(ApplyAudioSettings());
  EXPECT_EQ(IOVectorFrames, JackServer::kPeriod) << "the server's period, not the 512 asked";
  ASSERT_TRUE(loop.LinkToProgram());
  ASSERT_TRUE(loop.WaitForCallback(kLastComparedCall, kWaitSeconds));
  // Stopped here so that the reference can follow every call the program's
  // plug-in made before the restart.
  Audio->stopStream();
  const uint32_t lastCall = CallbackCount;
  loop.StopRecording();
  ExpectSilenceThenSound(loop);
  uint32_t delay = 0;
  std::unique_ptr<BrivoxAxebench> reference;
  ExpectThePlugInsOutput(loop, &delay, &reference);
  ASSERT_TRUE(reference);
  std::vector<double> out[2];
  for (uint32_t call = kLastComparedCall + 1; call <= lastCall; ++call) {
    ASSERT_TRUE(RunCall(loop, *reference, call, delay, out)) << call;
  }

  CopySettingsText(CurrentSettings->ioVectorSize, "1024");
  ASSERT_TRUE(ApplyAudioSettings());
  EXPECT_EQ(IOVectorFrames, JackServer::kPeriod);
  EXPECT_STREQ(RunningSettings->ioVectorSize, "1024");
  PrepareAsTheStreamDoes(*reference);
  ASSERT_TRUE(loop.LinkToProgram());
  ASSERT_TRUE(loop.WaitForCallback(kLastComparedCall, kWaitSeconds));
  loop.StopRecording();
  ExpectSilenceThenSound(loop);
  std::string mismatch;
  EXPECT_TRUE(MatchesPlugIn(loop, *reference, delay, &mismatch)) << mismatch;
}

namespace {

// Polls the receiver until the marker arrives; every message before it.
std::vector<Message> ReceiveUntil(RtMidiIn& receiver, const Message& marker) {
  std::vector<Message> received;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    Message message;
    receiver.getMessage(&message);
    if (message.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (message == marker) return received;
    received.push_back(message);
  }
  ADD_FAILURE() << "the marker never came";
  return received;
}

std::vector<Message> Bytes(const std::vector<IMidiMsg>& messages) {
  std::vector<Message> bytes;
  for (const IMidiMsg& msg : messages) bytes.push_back({msg.mStatus, msg.mData1, msg.mData2});
  return bytes;
}

}  // namespace

TEST_F(JackProgramTest, MidiInputPassesExactlyTheMessagesOfTheChosenChannel) {
  StandInPlug* plug = new StandInPlug;
  mPlug.reset(plug);
  PluginInstance = plug;
  ASSERT_TRUE(SetUpMidi());
  RtMidiOut sender(MidiApi(), "axebench-sender");
  sender.openVirtualPort("keys");
  ScanMidiPorts();
  const std::string port = PortNamed(MidiInputPorts, "keys");
  ASSERT_FALSE(port.empty());
  CopySettingsText(CurrentSettings->midiInputDevice, port.c_str());
  std::string failure = "stale";
  ASSERT_TRUE(SelectMidiInput(CurrentSettings->midiInputDevice, &failure));
  EXPECT_EQ(failure, "");
  EXPECT_EQ(CurrentSettings->midiInputDevice, port);

  const std::vector<Message> sent = {{0x90, 60, 100}, {0x91, 61, 101}, {0xB0, 7, 90},
                                     {0xB2, 7, 91},   {0xC0, 5},       {0xC3, 6},
                                     {0xFA}};
  struct Row {
    uint16_t channel;
    std::vector<Message> passed;  // as the plug-in gets them
  };
  const Row rows[] = {
      {0,
       {{0x90, 60, 100}, {0x91, 61, 101}, {0xB0, 7, 90}, {0xB2, 7, 91}, {0xC0, 5, 0},
        {0xC3, 6, 0}, {0xFA, 0, 0}}},
      {1, {{0x90, 60, 100}, {0xB0, 7, 90}, {0xC0, 5, 0}}},
      {11, {{0xFA, 0, 0}}},
  };
  // Waits for the plug-in to get one more message: the end of a round.
  auto awaitCount = [&](size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plug->ReceivedMidiCount() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  // The JACK connection takes effect at the next period: send only once it
  // carries messages.
  CurrentSettings->midiInputChannel = 0;
  const Message probe{0x8F, 0, 0};
  for (int tries = 0; tries < 200 && plug->ReceivedMidiCount() == 0; ++tries) {
    sender.sendMessage(&probe);
    awaitCount(1);
  }
  ASSERT_GT(plug->ReceivedMidiCount(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  for (const Row& row : rows) {
    CurrentSettings->midiInputChannel = row.channel;
    const size_t before = plug->ReceivedMidiCount();
    for (const Message& message : sent) sender.sendMessage(&message);
    const Message marker{static_cast<unsigned char>(0x80 | (row.channel ? row.channel - 1 : 0)),
                         127, 0};
    sender.sendMessage(&marker);
    awaitCount(before + row.passed.size() + 1);
    std::vector<Message> got = Bytes(plug->ReceivedMidi());
    got.erase(got.begin(), got.begin() + static_cast<long>(before));
    ASSERT_FALSE(got.empty()) << row.channel;
    EXPECT_EQ(got.back(), marker) << row.channel;
    got.pop_back();
    EXPECT_EQ(got, row.passed) << "channel " << row.channel;
  }
}

TEST_F(JackProgramTest, ThePlugInsMidiGoesOutOnTheChannelSetAtTheMomentOfSending) {
  ASSERT_TRUE(SetUpMidi());
  StandInPlug* plug =
      new StandInPlug(true, IPlugInstanceInfo{MidiOut, &CurrentSettings->midiOutputChannel, ""});
  mPlug.reset(plug);
  RtMidiIn receiver(MidiApi(), "axebench-receiver");
  receiver.openVirtualPort("synth");
  ScanMidiPorts();
  const std::string port = PortNamed(MidiOutputPorts, "synth");
  ASSERT_FALSE(port.empty());
  ASSERT_TRUE(SelectMidiOutput(port.c_str()));
  IMidiMsg probe(0, 0x8F, 0, 0);
  const Message probeBytes{0x8F, 0, 0};
  // The JACK connection takes effect at the next period.
  bool connected = false;
  for (int tries = 0; tries < 100 && !connected; ++tries) {
    plug->SendMidiMsg(&probe);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Message message;
    receiver.getMessage(&message);
    connected = message == probeBytes;
  }
  ASSERT_TRUE(connected);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  while (true) {
    Message rest;
    receiver.getMessage(&rest);
    if (rest.empty()) break;
  }

  struct Row {
    uint16_t channel;
    IMidiMsg msg;
    bool sent;
    Message arrives;
  };
  const Row rows[] = {
      {0, IMidiMsg(0, 0x93, 60, 100), true, {0x93, 60, 100}},
      {5, IMidiMsg(0, 0x90, 60, 100), true, {0x94, 60, 100}},
      {16, IMidiMsg(0, 0xB0, 7, 64), true, {0xBF, 7, 64}},
      {5, IMidiMsg(0, 0xC2, 9, 0), true, {0xC4, 9}},
      {5, IMidiMsg(0, 0xFA, 0, 0), true, {0xFA}},
      {17, IMidiMsg(0, 0x90, 60, 100), false, {}},
  };
  std::vector<Message> expected;
  for (const Row& row : rows) {
    CurrentSettings->midiOutputChannel = row.channel;
    IMidiMsg msg = row.msg;
    EXPECT_EQ(plug->SendMidiMsg(&msg), row.sent) << row.channel;
    if (row.sent) expected.push_back(row.arrives);
  }
  CurrentSettings->midiOutputChannel = 0;
  plug->SendMidiMsg(&probe);
  EXPECT_EQ(ReceiveUntil(receiver, probeBytes), expected);
}
