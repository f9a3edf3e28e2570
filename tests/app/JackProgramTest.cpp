#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppTestKit.h"
#include "JackCycles.h"
#include "JackLoop.h"
#include "JackServerSuite.h"
#include "StandInPlug.h"
#include "app/AudioDevices.h"
#include "app/AudioStreamCallback.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StandalonePlatform.h"
#include "platform/framework/standalone/SharedField.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/standalone/MakePlug.h"

namespace {

constexpr uint32_t kSilentCalls = 51;
constexpr uint32_t kSteadyCalls = 20;
constexpr uint32_t kBlockFrames = 32;
constexpr uint32_t kLastComparedCall = kSilentCalls + 1 + kSteadyCalls;
constexpr double kWaitSeconds = 30.0;
constexpr int kRuns = 10;

// The first port whose name holds part; empty when none does.
std::string PortNamed(const std::vector<std::string>& ports, const char* part) {
  for (const std::string& port : ports) {
    if (port.find(part) != std::string::npos) return port;
  }
  return "";
}

using Message = std::vector<unsigned char>;

// The program against a JACK server of its own, as a user's would run it.
class JackProgramTest : public JackServerSuite {
 protected:
  // Without a server every test fails, the first with the reason.
  void SetUp() override {
    ASSERT_TRUE(sServer->Ready()) << sServer->FailureOnce();
    MakeSettingsRecords();
  }
  // The program's own tear-down, which deletes the plug-in once the stream
  // and the MIDI input have stopped.
  void TearDown() override {
    // A test that ran the stream set PluginInstance itself, and the audio
    // callback may still be reading it: written only when it is not set.
    if (PluginInstance != mPlug.get()) StorePluginInstance(mPlug.get());
    mPlug.release();
    ShutDownStandalone();
  }

  // The plug-in is the program's, and a sender's port "keys" the settings'
  // MIDI input, its full name in *pPort; the port is not opened yet.
  void NameTheSendersPortAsInput(IPlugStandalone* plug, std::string* pPort) {
    StorePluginInstance(plug);
    ASSERT_TRUE(SetUpMidi());
    mSender = std::make_unique<RtMidiOut>(MidiApi(), "axebench-sender");
    mSender->openVirtualPort("keys");
    ScanMidiPorts();
    *pPort = PortNamed(MidiInputPorts, "keys");
    ASSERT_FALSE(pPort->empty());
    CopySettingsText(CurrentSettings->midiInputDevice, pPort->c_str());
  }

  // The first period that carried the output of this call; -1 when the
  // recorder missed it.
  static long PeriodOfCall(const JackLoop& loop, uint32_t call) {
    for (size_t p = 0; p < loop.RecordedPeriods(); ++p) {
      if (loop.PeriodAt(p).linked && loop.PeriodAt(p).callbackCount == call) return static_cast<long>(p);
    }
    return -1;
  }

  // What one run of the stream showed: empty when the plug-in's output came
  // out as it should.
  struct Outcome {
    std::string mismatch;
    // The recorder heard too little of the start to tell, or the server
    // reported an xrun while it recorded.
    bool disturbed = false;
  };

  // Silence in every call up to the 51st that the recorder heard, and
  // sound in the 52nd.
  static Outcome SilenceThenSound(const JackLoop& loop) {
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
      if (call <= kSilentCalls && loudest != 0.0f) {
        return {"call " + std::to_string(call) + " is not silent"};
      }
      if (call <= kSilentCalls) ++silentCalls;
      if (call > kSilentCalls && loudest == 0.0f) {
        return {"call " + std::to_string(call) + " is silent"};
      }
    }
    if (silentCalls < 11) return {"linked too late to hear the silence", true};
    return {};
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
  static Outcome FindThePlugInsOutput(const JackLoop& loop, uint32_t* delay,
                                      std::unique_ptr<BrivoxAxebench>* reference) {
    std::string mismatches;
    for (*delay = 0; *delay <= 2; ++*delay) {
      std::string mismatch;
      *reference = FreshReference();
      if (MatchesPlugIn(loop, **reference, *delay, &mismatch)) return {};
      mismatches += "\n  delay " + std::to_string(*delay) + ": " + mismatch;
    }
    return {"the output is not the plug-in's at any delay:" + mismatches};
  }

  // Starts the stream with a fresh plug-in in the program, stops it, and
  // restarts it with another I/O vector size: silence, then the plug-in's
  // output each time, the second time from the state the first left.
  Outcome PlayStartAndRestart(JackLoop& loop, JackCycles& server) {
    mPlug.reset(MakePlug(nullptr, nullptr));
    mPlug->RestorePreset(0);
    StorePluginInstance(mPlug.get());
    if (!ApplyAudioSettings()) return Failed("the stream did not start");
    EXPECT_EQ(IOVectorFrames, JackServer::kPeriod) << "the server's period, not the 512 asked";
    unsigned xruns = 0;
    std::string failure = Record(loop, server, &xruns);
    if (!failure.empty()) return Failed(failure);
    const uint32_t lastCall = CallbackCount;
    uint32_t delay = 0;
    std::unique_ptr<BrivoxAxebench> reference;
    Outcome outcome = SilenceThenSound(loop);
    if (outcome.mismatch.empty()) outcome = FindThePlugInsOutput(loop, &delay, &reference);
    std::vector<double> out[2];
    for (uint32_t call = kLastComparedCall + 1; outcome.mismatch.empty() && call <= lastCall;
         ++call) {
      if (!RunCall(loop, *reference, call, delay, out)) {
        outcome.mismatch = "the player did not play for call " + std::to_string(call);
      }
    }
    if (!outcome.mismatch.empty()) return Disturbed(outcome, xruns);

    CopySettingsText(CurrentSettings->ioVectorSize, "1024");
    if (!ApplyAudioSettings()) return Failed("the stream did not restart");
    EXPECT_EQ(IOVectorFrames, JackServer::kPeriod);
    EXPECT_STREQ(RunningSettings->ioVectorSize, "1024");
    PrepareAsTheStreamDoes(*reference);
    failure = Record(loop, server, &xruns);
    if (!failure.empty()) return Failed(failure);
    outcome = SilenceThenSound(loop);
    if (outcome.mismatch.empty()) MatchesPlugIn(loop, *reference, delay, &outcome.mismatch);
    return Disturbed(outcome, xruns);
  }

  // Links the loop to the running stream, records up to the last compared
  // call and stops the stream, so that the reference can follow every call
  // the program's plug-in made. The xruns that the server reported meanwhile
  // add to *xruns. The reason when that did not work.
  static std::string Record(JackLoop& loop, JackCycles& server, unsigned* xruns) {
    if (!server.CatchUpWithReports()) return "no notice from the server";
    const unsigned before = server.Xruns();
    if (!loop.LinkToProgram()) return "no link to the program's ports";
    if (!loop.WaitForCallback(kLastComparedCall, kWaitSeconds)) return "no calls";
    // At once: the library's draining stop can wait for ever.
    Audio->abortStream();
    loop.StopRecording();
    if (!server.CatchUpWithReports()) return "no notice from the server";
    *xruns += server.Xruns() - before;
    return "";
  }

  static Outcome Disturbed(Outcome outcome, unsigned xruns) {
    if (xruns > 0) outcome.disturbed = true;
    return outcome;
  }

  // A failure that no lateness of the server explains.
  static Outcome Failed(const std::string& what) {
    ADD_FAILURE() << what;
    return {what};
  }

  // Outlives the stream and the MIDI ports: TearDown hands it to the
  // program's tear-down.
  std::unique_ptr<IPlugStandalone> mPlug;
  std::unique_ptr<RtMidiOut> mSender;
};

}  // namespace

// A server that runs late (an xrun) may hand the program another period's
// input, or show the recorder another period's output: a run that it
// disturbed proves nothing either way, and is run again; a difference that
// no xrun explains fails at once.
TEST_F(JackProgramTest, TheStreamPlaysThePlugInAfterItsSilenceAndAgainAfterARestart) {
  // The default device names: JACK's one device, "system", is its default.
  CurrentSettings->driverType = static_cast<uint16_t>(apptest::JackDriverType());
  CopySettingsText(CurrentSettings->sampleRate, "48000");
  ASSERT_TRUE(SelectAudioDriver());
  ASSERT_TRUE(apptest::ScanUntilListed("system"));
  ASSERT_EQ(AudioDeviceNames, std::vector<std::string>{"system"});
  const std::string ioVectorSize = CurrentSettings->ioVectorSize;

  JackLoop loop(&CallbackCount);
  ASSERT_TRUE(loop.Opened());
  JackCycles server;
  ASSERT_TRUE(server.Opened());
  for (int run = 1;; ++run) {
    CopySettingsText(CurrentSettings->ioVectorSize, ioVectorSize.c_str());
    const Outcome outcome = PlayStartAndRestart(loop, server);
    if (outcome.mismatch.empty() || HasFailure()) return;
    ASSERT_TRUE(outcome.disturbed) << outcome.mismatch;
    ASSERT_LT(run, kRuns) << "every run was disturbed; the last: " << outcome.mismatch;
    std::fprintf(stderr, "run %d disturbed, run again: %s\n", run, outcome.mismatch.c_str());
  }
}

namespace {

// A MIDI message that a client sends reaches the other client in the next
// cycle or two; one that has not come after this many, without an xrun, is
// lost.
constexpr unsigned kDeliveryCycles = 8;

// Every message the receiver has queued.
std::vector<Message> Queued(RtMidiIn& receiver) {
  std::vector<Message> queued;
  for (Message message; receiver.getMessage(&message), !message.empty();) {
    queued.push_back(message);
  }
  return queued;
}

// Sends, and checks what arrived once it has had time to: the mismatch, or
// empty. A round during which the server reported an xrun runs again, as a
// server that runs late drops the MIDI events of the period it missed. The
// mismatch of a round that no xrun explains, or of the last of kRuns
// disturbed rounds; empty once a round passed.
std::string RunUntilUndisturbed(JackCycles& server, const std::function<void()>& send,
                                const std::function<std::string()>& check) {
  for (int run = 1;; ++run) {
    // What an earlier round left on its way has come by now, or never will.
    server.WaitForCycles(kDeliveryCycles);
    if (!server.CatchUpWithReports()) return "no notice from the server";
    const unsigned xruns = server.Xruns();
    send();
    server.WaitForCycles(kDeliveryCycles);
    if (!server.CatchUpWithReports()) return "no notice from the server";
    const std::string mismatch = check();
    if (mismatch.empty()) return "";
    if (server.Xruns() == xruns) return mismatch;
    if (run == kRuns) return "every run was disturbed; the last: " + mismatch;
    std::fprintf(stderr, "run %d disturbed, run again: %s\n", run, mismatch.c_str());
  }
}

template <typename Messages>
std::string Mismatch(const Messages& got, const Messages& expected) {
  if (got == expected) return "";
  return "got " + ::testing::PrintToString(got) + "\nfor " + ::testing::PrintToString(expected);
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
  std::string port;
  ASSERT_NO_FATAL_FAILURE(NameTheSendersPortAsInput(plug, &port));
  RtMidiOut& sender = *mSender;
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
  // Waits for the plug-in to have count messages.
  auto awaitCount = [&](size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plug->ReceivedMidiCount() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  // The JACK connection takes effect at the next period: send only once it
  // carries messages.
  StoreSharedField(CurrentSettings->midiInputChannel, 0);
  const Message probe{0x8F, 0, 0};
  for (int tries = 0; tries < 20 && plug->ReceivedMidiCount() == 0; ++tries) {
    sender.sendMessage(&probe);
    awaitCount(1);
  }
  ASSERT_GT(plug->ReceivedMidiCount(), 0u);

  JackCycles server;
  ASSERT_TRUE(server.Opened());
  for (const Row& row : rows) {
    size_t before = 0;
    const Message marker{static_cast<unsigned char>(0x80 | (row.channel ? row.channel - 1 : 0)),
                         127, 0};
    const std::string mismatch = RunUntilUndisturbed(
        server,
        [&] {
          StoreSharedField(CurrentSettings->midiInputChannel, row.channel);
          before = plug->ReceivedMidiCount();
          for (const Message& message : sent) sender.sendMessage(&message);
          sender.sendMessage(&marker);
        },
        [&] {
          std::vector<Message> got = Bytes(plug->ReceivedMidi());
          got.erase(got.begin(), got.begin() + static_cast<long>(before));
          std::vector<Message> expected = row.passed;
          expected.push_back(marker);
          return Mismatch(got, expected);
        });
    EXPECT_EQ(mismatch, "") << "channel " << row.channel;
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!connected && std::chrono::steady_clock::now() < deadline) {
    plug->SendMidiMsg(&probe);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Message message;
    receiver.getMessage(&message);
    connected = message == probeBytes;
  }
  ASSERT_TRUE(connected);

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
  JackCycles server;
  ASSERT_TRUE(server.Opened());
  std::vector<Message> expected;
  const std::string mismatch = RunUntilUndisturbed(
      server,
      [&] {
        Queued(receiver);
        expected.clear();
        for (const Row& row : rows) {
          StoreSharedField(CurrentSettings->midiOutputChannel, row.channel);
          IMidiMsg msg = row.msg;
          EXPECT_EQ(plug->SendMidiMsg(&msg), row.sent) << row.channel;
          if (row.sent) expected.push_back(row.arrives);
        }
        StoreSharedField(CurrentSettings->midiOutputChannel, 0);
        plug->SendMidiMsg(&probe);
        expected.push_back(probeBytes);
      },
      [&] { return Mismatch(Queued(receiver), expected); });
  EXPECT_EQ(mismatch, "");
}

namespace {

// A plug-in that, once armed, holds on to the next MIDI message it is handed
// as a slow plug-in would: it waits until it is deleted or a while has
// passed, and then keeps the message in its members. It notes whether it was
// deleted while it held one.
class LingeringPlug : public StandInPlug {
 public:
  ~LingeringPlug() override {
    sDeletedWhileHolding = mHolding.load();
    sDeleted = true;
  }

  void ProcessMidiMsg(IMidiMsg* pMsg) override {
    if (mArmed.exchange(false)) {
      mHolding = true;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      while (!sDeleted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    StandInPlug::ProcessMidiMsg(pMsg);
    mHolding = false;
  }

  void Arm() { mArmed = true; }
  bool Holding() const { return mHolding; }

  static std::atomic<bool> sDeleted;
  static std::atomic<bool> sDeletedWhileHolding;

 private:
  std::atomic<bool> mArmed{false};
  std::atomic<bool> mHolding{false};
};

std::atomic<bool> LingeringPlug::sDeleted{false};
std::atomic<bool> LingeringPlug::sDeletedWhileHolding{false};

}  // namespace

// The program quits while notes keep coming in and a MIDI process cycle is
// inside the plug-in: the plug-in goes only once that cycle has let go of it.
TEST_F(JackProgramTest, AQuitWhileMidiArrivesDeletesThePlugInOnlyOnceNoCycleHoldsIt) {
  LingeringPlug::sDeleted = false;
  LingeringPlug::sDeletedWhileHolding = false;
  LingeringPlug* plug = new LingeringPlug;
  mPlug.reset(plug);
  std::string port;
  ASSERT_NO_FATAL_FAILURE(NameTheSendersPortAsInput(plug, &port));
  RtMidiOut& sender = *mSender;
  ASSERT_TRUE(SelectMidiInput(CurrentSettings->midiInputDevice));

  plug->Arm();
  std::atomic<bool> quitDone{false};
  std::thread keys([&] {
    const Message note{0x90, 60, 100};
    while (!quitDone) {
      sender.sendMessage(&note);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  // The JACK connection takes effect at the next period.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!plug->Holding() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const bool held = plug->Holding();
  if (held) {
    mPlug.release();
    ShutDownStandalone();
  }
  quitDone = true;
  keys.join();
  ASSERT_TRUE(held) << "no message reached the plug-in";
  EXPECT_TRUE(LingeringPlug::sDeleted);
  EXPECT_FALSE(LingeringPlug::sDeletedWhileHolding) << "deleted under a MIDI cycle";
}
