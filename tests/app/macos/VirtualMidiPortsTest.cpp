// The macOS variant's MIDI on a JACK server of the test's own: its lists and
// port numbers, and the virtual ports that other programs send to and
// receive from.

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MacJackKit.h"
#include "app/MainDialog.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using Message = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

// The port of that client, as the library names it; -1 when there is none.
template <typename Ports>
int PortOf(Ports& ports, const std::string& part) {
  for (unsigned p = 0; p < ports.getPortCount(); ++p) {
    if (ports.getPortName(p).find(part) != std::string::npos) return static_cast<int>(p);
  }
  return -1;
}

// A JACK connection carries messages from the period after it is made:
// sends until one arrives, at most thirty seconds.
bool SendUntilHeard(const std::function<void()>& send, const std::function<bool()>& heard) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    send();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (heard()) return true;
  }
  return false;
}

// What reaches the plug-in when another program sends message; empty when
// nothing does.
Message ReachingThePlugIn(RtMidiOut& sender, const Message& message, StandInPlug& plug) {
  if (!SendUntilHeard([&] { sender.sendMessage(&message); },
                      [&] { return plug.ReceivedMidiCount() > 0; })) {
    return {};
  }
  const IMidiMsg first = plug.ReceivedMidi().front();
  return {first.mStatus, first.mData1, first.mData2};
}

// What another program receives when the plug-in sends msg; empty when
// nothing comes.
Message ReachingReceiver(StandInPlug& plug, IMidiMsg msg, RtMidiIn& receiver) {
  Message received;
  SendUntilHeard([&] { plug.SendMidiMsg(&msg); },
                 [&] {
                   receiver.getMessage(&received);
                   return !received.empty();
                 });
  return received;
}

class VirtualMidiPortsTest : public MacJackTest {
 protected:
  // Settings, both MIDI objects and their lists, and a plug-in that notes
  // the messages it gets and sends its own.
  StandInPlug& StartMidi() {
    MakeSettingsRecords();
    EXPECT_TRUE(SetUpMidi());
    ScanMidiPorts();
    auto* plug =
        new StandInPlug(true, IPlugInstanceInfo{MidiOut, &CurrentSettings->midiOutputChannel, ""});
    StorePluginInstance(plug);
    return *plug;
  }
};

}  // namespace

TEST_F(VirtualMidiPortsTest, TheVirtualPortsFollowOffAndTheLibrarysPortPIsNumberPPlusTwo) {
  OtherMidiProgram other;
  StandInPlug& plug = StartMidi();
  ASSERT_GE(MidiInputPorts.size(), 3u);
  EXPECT_EQ(MidiInputPorts[0], "off");
  EXPECT_EQ(MidiInputPorts[1], "virtual input");
  EXPECT_EQ(MidiOutputPorts[0], "off");
  EXPECT_EQ(MidiOutputPorts[1], "virtual output");
  const int keysPort = PortOf(*MidiIn, "axebench-keys:keys");
  const int synthPort = PortOf(*MidiOut, "axebench-synth:synth");
  ASSERT_GE(keysPort, 0);
  ASSERT_GE(synthPort, 0);
  const std::string keysName = MidiIn->getPortName(keysPort);
  const std::string synthName = MidiOut->getPortName(synthPort);
  EXPECT_EQ(MidiInputPorts.at(keysPort + 2), keysName) << "a port's number is its place";
  struct Row {
    std::string name;
    int32_t input;
    int32_t output;
  };
  const Row rows[] = {
      {"off", 0, 0},
      {"virtual input", 1, -1},
      {"virtual output", -1, 1},
      {keysName, keysPort + 2, -1},
      {synthName, -1, synthPort + 2},
      {"no such port", -1, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FindMidiInPort(row.name.c_str()), row.input) << row.name;
    EXPECT_EQ(FindMidiOutPort(row.name.c_str()), row.output) << row.name;
  }
  // Number p + 2 opens the library's port p.
  ASSERT_TRUE(SelectMidiInput(keysName.c_str()));
  EXPECT_EQ(ReachingThePlugIn(other.keys, {0x90, 60, 100}, plug), (Message{0x90, 60, 100}));
  ASSERT_TRUE(SelectMidiOutput(synthName.c_str()));
  EXPECT_EQ(ReachingReceiver(plug, IMidiMsg(0, 0xB0, 7, 64), other.synth), (Message{0xB0, 7, 64}));
}

TEST_F(VirtualMidiPortsTest, OtherProgramsSendToAndReceiveFromTheVirtualPorts) {
  StandInPlug& plug = StartMidi();
  CopySettingsText(CurrentSettings->midiInputDevice, "virtual input");
  CopySettingsText(CurrentSettings->midiOutputDevice, "virtual output");
  ASSERT_TRUE(SelectMidiInput(CurrentSettings->midiInputDevice));
  ASSERT_TRUE(SelectMidiOutput(CurrentSettings->midiOutputDevice));
  EXPECT_STREQ(CurrentSettings->midiInputDevice, "virtual input") << "a port, not turned off";
  EXPECT_STREQ(CurrentSettings->midiOutputDevice, "virtual output");

  OtherMidiObject<RtMidiOut> sender("axebench-sender");
  const int to = PortOf(sender, ":To BrivoxAxebench");
  ASSERT_GE(to, 0) << "no destination \"To BrivoxAxebench\"";
  sender.openPort(static_cast<unsigned>(to));
  EXPECT_EQ(ReachingThePlugIn(sender, {0x91, 62, 90}, plug), (Message{0x91, 62, 90}));

  OtherMidiObject<RtMidiIn> receiver("axebench-receiver");
  const int from = PortOf(receiver, ":From BrivoxAxebench");
  ASSERT_GE(from, 0) << "no source \"From BrivoxAxebench\"";
  receiver.openPort(static_cast<unsigned>(from));
  EXPECT_EQ(ReachingReceiver(plug, IMidiMsg(0, 0x80, 62, 0), receiver), (Message{0x80, 62, 0}));
}

// The stored names open the virtual ports again at the next start.
TEST_F(VirtualMidiPortsTest, AStartWithTheVirtualPortsStoredPublishesThem) {
  std::filesystem::create_directories(SettingsFolder());
  WriteFile(SettingsFile(), "[midi]\nindev=virtual input\noutdev=virtual output\n");
  int destinations = -1;
  int sources = -1;
  winapi::WhenIdle([&] {
    RtMidiOut sender(MidiApi(), "axebench-sender");
    RtMidiIn receiver(MidiApi(), "axebench-receiver");
    destinations = PortOf(sender, ":To BrivoxAxebench");
    sources = PortOf(receiver, ":From BrivoxAxebench");
    winapi::PickMenuItem(MenuBar(), IDM_QUIT);
  });
  Run();
  EXPECT_GE(destinations, 0);
  EXPECT_GE(sources, 0);
  const std::string file = ReadFile(SettingsFile());
  EXPECT_NE(file.find("[midi]\nindev=virtual input\noutdev=virtual output\n"), std::string::npos)
      << file;
}
