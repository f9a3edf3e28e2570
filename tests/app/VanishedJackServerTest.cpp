// The program when its JACK server goes away under it, or its stream leaves
// the server's cycles: MIDI goes through JACK too wherever the system has no
// ALSA sequencer, so every library object of the program is then a client of
// a server that is gone.

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InProcessProgram.h"
#include "JackCycles.h"
#include "JackServer.h"
#include "app/AudioDevices.h"
#include "app/MainDialog.h"
#include "app/MidiPorts.h"
#include "app/MidiServerWatch.h"
#include "app/ProgramStartUp.h"
#include "app/ResourceIds.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using winapi::PickMenuItem;
using winapi::WhenIdle;

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A plug-in that declares MIDI and sends on every message it is handed, so
// that the program's output shows what reached the plug-in.
class EchoPlug : public StandInPlug {
 public:
  explicit EchoPlug(const IPlugInstanceInfo& info) : StandInPlug(true, info) { sMade = this; }
  ~EchoPlug() override { sMade = nullptr; }

  void ProcessMidiMsg(IMidiMsg* pMsg) override {
    StandInPlug::ProcessMidiMsg(pMsg);
    SendMidiMsg(pMsg);
  }

  static EchoPlug* sMade;
};

EchoPlug* EchoPlug::sMade = nullptr;

IPlugStandalone* MakeEchoPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  IPlugInstanceInfo info;
  info.mRtMidiOut = midiOut;
  info.mMidiOutChan = midiOutputChannel;
  return new EchoPlug(info);
}

// A keyboard and a synthesizer of the test's on its JACK server, and the
// program's settings naming them as its MIDI input and output.
struct MidiPeers {
  std::unique_ptr<RtMidiOut> keys;
  std::unique_ptr<RtMidiIn> synth;
};

MidiPeers OpenMidiPeers(InProcessProgram& program) {
  MidiPeers peers;
  peers.keys = std::make_unique<RtMidiOut>(MidiApi(), "axebench-keys");
  peers.keys->openVirtualPort("keys");
  peers.synth = std::make_unique<RtMidiIn>(MidiApi(), "axebench-synth");
  peers.synth->openVirtualPort("synth");
  program.WriteSettings(InProcessProgram::JackSettings() +
                        "indev=system\noutdev=system\nsr=48000\n"
                        "[midi]\nindev=axebench-keys:keys\noutdev=axebench-synth:synth\n");
  return peers;
}

std::vector<std::string> ComboEntries(HWND dialog, int id) {
  return winapi::ComboItems(GetDlgItem(dialog, id));
}

// Chooses the entry as the user would; false when the list lacks it.
bool ChooseComboEntry(HWND dialog, int id, const std::string& entry) {
  const std::vector<std::string> entries = ComboEntries(dialog, id);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] != entry) continue;
    winapi::ChooseComboItem(GetDlgItem(dialog, id), static_cast<int>(i));
    return true;
  }
  return false;
}

class VanishedJackServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    // Both cases end threads of the audio library and of libjack in ways the
    // thread sanitizer cannot follow, whatever our code does: the library
    // closes the stream of a server that went away on a thread of its own,
    // which ends with the library's calls unchecked, and libjack closes the
    // socket of a client whose thread ended by itself. The other builds run
    // them.
    GTEST_SKIP() << "the audio library's and libjack's own threads, beyond the thread sanitizer";
#endif
    mServer = std::make_unique<JackServer>();
    ASSERT_TRUE(mServer->Ready()) << mServer->Failure();
  }

  std::unique_ptr<JackServer> mServer;
};

}  // namespace

// In the Preferences dialog the user does nothing, or turns the MIDI input
// off (a port switch); then quits. A loaded server now and then refuses a
// client: a run whose stream it refused at the start tells nothing of a
// running stream's end, and runs again.
TEST_F(VanishedJackServerTest, PreferencesAndQuitAfterTheServerWentAwayEndCleanly) {
  const std::function<void(HWND)> inDialog[] = {
      [](HWND) {},
      [](HWND dialog) { winapi::ChooseComboItem(GetDlgItem(dialog, IDC_MIDI_INPUT_DEVICE), 0); },
  };
  for (const auto& act : inDialog) {
    bool running = false;
    for (int run = 0; run < 3 && !running; ++run) {
      InProcessProgram program;
      setenv("JACK_DEFAULT_SERVER", mServer->Name().c_str(), 1);
      // Ports for the program's MIDI to open; they go before the server does.
      MidiPeers peers = OpenMidiPeers(program);
      auto& keys = peers.keys;
      auto& synth = peers.synth;
      bool portsOpen = false;
      bool noticed = false;
      WhenIdle([&] {
        running = Audio && Audio->isStreamRunning();
        portsOpen = MidiIn && MidiIn->isPortOpen() && MidiOut && MidiOut->isPortOpen();
        keys.reset();
        synth.reset();
        mServer->Stop();
        // As a user would, who opens the dialog a moment later.
        noticed = WaitFor([] { return MidiServerGone() && !Audio->isStreamOpen(); });
        PickMenuItem(MainWindow, IDM_PREFERENCES);
      });
      WhenIdle([&] { act(FindWindowA(nullptr, "Preferences")); });
      WhenIdle([] { winapi::PressKey(FindWindowA(nullptr, "Preferences"), VK_ESCAPE); });
      WhenIdle([] { PickMenuItem(MainWindow, IDM_QUIT); });
      EXPECT_EQ(program.Run(), 0);
      if (running) {
        EXPECT_TRUE(portsOpen);
        EXPECT_TRUE(noticed) << "the program did not notice the server's end";
      }
      // The same slot again: the machine's servers are few.
      mServer.reset();
      mServer = std::make_unique<JackServer>();
      ASSERT_TRUE(mServer->Ready()) << mServer->Failure();
    }
    EXPECT_TRUE(running) << "the server refused every stream";
  }
}

// The user changes the server's period while the program plays: the audio
// library's stream cannot go on at another period, and its client leaves the
// cycles while the stream still counts as running. The quit must not wait
// for a cycle of that stream, which never comes.
TEST_F(VanishedJackServerTest, AQuitAfterTheStreamLeftTheCyclesEnds) {
  InProcessProgram program;
  setenv("JACK_DEFAULT_SERVER", mServer->Name().c_str(), 1);
  program.WriteSettings(InProcessProgram::JackSettings() +
                        "indev=system\noutdev=system\nsr=48000\n");
  bool running = false;
  bool periodChanged = false;
  WhenIdle([&] {
    running = Audio && Audio->isStreamRunning();
    jack_client_t* user = jack_client_open("axebench-user", JackNoStartServer, nullptr);
    periodChanged = user && jack_set_buffer_size(user, 2 * JackServer::kPeriod) == 0;
    if (user) jack_client_close(user);
    const JackCycles cycles;
    EXPECT_TRUE(cycles.Opened() && cycles.WaitForCycles(2));
    PickMenuItem(MainWindow, IDM_QUIT);
  });
  std::promise<void> ended;
  std::thread hangWatch([done = ended.get_future()] {
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
      std::fprintf(stderr, "the program still had not ended 60 s after the quit\n");
      std::abort();
    }
  });
  EXPECT_EQ(program.Run(), 0);
  ended.set_value();
  hangWatch.join();
  EXPECT_TRUE(running);
  EXPECT_TRUE(periodChanged);
}

// The server goes (opening Preferences, the program then says why it offers
// no MIDI port) and starts again; a MIDI keyboard (with another port now)
// and a synthesizer are back on it. Preferences lists their ports, and once
// they are chosen a note from the keyboard reaches the plug-in and the
// plug-in's output reaches the synthesizer, without a restart. Under
// AddressSanitizer a call into an object of the server that went would read
// memory libjack has freed.
TEST_F(VanishedJackServerTest, MidiComesBackWithTheServerThroughPreferences) {
  InProcessProgram program;
  ProgramPlugMaker = MakeEchoPlug;
  setenv("JACK_DEFAULT_SERVER", mServer->Name().c_str(), 1);
  MidiPeers peers = OpenMidiPeers(program);
  auto& keys = peers.keys;
  auto& synth = peers.synth;
  bool noticed = false;
  bool restarted = false;
  std::string saidWithoutServer;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  bool chosen = false;
  const auto dialog = [] { return FindWindowA(nullptr, "Preferences"); };
  // First while no server runs.
  WhenIdle([&] {
    keys.reset();
    synth.reset();
    mServer->Stop();
    noticed = WaitFor([] { return MidiServerGone(); });
    ::testing::internal::CaptureStdout();
    PickMenuItem(MainWindow, IDM_PREFERENCES);
  });
  WhenIdle([&] {
    saidWithoutServer = ::testing::internal::GetCapturedStdout();
    winapi::PressKey(dialog(), VK_ESCAPE);
  });
  const auto listed = [](const std::vector<std::string>& entries, const char* port) {
    return std::find(entries.begin(), entries.end(), port) != entries.end();
  };
  // A loaded server now and then refuses a client: the user opens the
  // dialog again when it lists no port.
  int openings = 0;
  size_t reached = 0;
  bool sent = false;
  std::function<void()> openPreferences = [&] {
    ++openings;
    PickMenuItem(MainWindow, IDM_PREFERENCES);
    WhenIdle([&] {
      inputs = ComboEntries(dialog(), IDC_MIDI_INPUT_DEVICE);
      outputs = ComboEntries(dialog(), IDC_MIDI_OUTPUT_DEVICE);
      if (!(listed(inputs, "axebench-keys:pads") && listed(outputs, "axebench-synth:synth")) &&
          openings < 5) {
        winapi::PressKey(dialog(), VK_ESCAPE);
        WhenIdle(openPreferences);
        return;
      }
      chosen = ChooseComboEntry(dialog(), IDC_MIDI_INPUT_DEVICE, "axebench-keys:pads");
      WhenIdle([&] {
        chosen =
            ChooseComboEntry(dialog(), IDC_MIDI_OUTPUT_DEVICE, "axebench-synth:synth") && chosen;
      });
      WhenIdle([&] { winapi::PressKey(dialog(), VK_RETURN); });
      WhenIdle([&] {
        // The connections take effect at the next period.
        const std::vector<unsigned char> note{0x90, 64, 99};
        WaitFor([&] {
          if (!keys || !synth || !EchoPlug::sMade) return true;
          keys->sendMessage(&note);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          std::vector<unsigned char> message;
          for (synth->getMessage(&message); !message.empty(); synth->getMessage(&message)) {
            sent = sent || message == note;
          }
          reached = EchoPlug::sMade->ReceivedMidiCount();
          return reached > 0 && sent;
        });
        PickMenuItem(MainWindow, IDM_QUIT);
      });
    });
  };
  WhenIdle([&] {
    mServer.reset();
    mServer = std::make_unique<JackServer>();
    restarted = mServer->Ready();
    if (restarted) {
      keys = std::make_unique<RtMidiOut>(MidiApi(), "axebench-keys");
      keys->openVirtualPort("pads");
      synth = std::make_unique<RtMidiIn>(MidiApi(), "axebench-synth");
      synth->openVirtualPort("synth");
    }
    openPreferences();
  });
  EXPECT_EQ(program.Run(), 0);
  ASSERT_TRUE(noticed) << "the program did not notice the server's end";
  EXPECT_NE(saidWithoutServer.find("MIDI: the JACK server has gone"), std::string::npos)
      << saidWithoutServer;
  ASSERT_TRUE(restarted) << mServer->Failure();
  EXPECT_TRUE(listed(inputs, "axebench-keys:pads")) << ::testing::PrintToString(inputs);
  EXPECT_TRUE(listed(outputs, "axebench-synth:synth")) << ::testing::PrintToString(outputs);
  EXPECT_TRUE(chosen);
  EXPECT_GT(reached, 0u) << "no message reached the plug-in";
  EXPECT_TRUE(sent) << "the plug-in's output sent nothing";
}
