#include "app/JackStreamPorts.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <string>
#include <utility>
#include <vector>

#include "AppTestKit.h"
#include "JackServerSuite.h"
#include "StandInPlug.h"
#include "app/AudioDevices.h"
#include "app/AudioStreamCallback.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"

namespace {

using Ports = std::vector<std::string>;

TEST(JackStreamPorts, TheInputIsProbedWhereTheStreamsOwnClientCannotShiftItOntoTooFewPorts) {
  struct Row {
    std::vector<unsigned> outputPorts;
    unsigned channels;
    int index;
  };
  const Row rows[] = {
      {{2, 2}, 2, 0}, {{0, 2, 2}, 2, 2}, {{0, 2, 0, 2}, 2, -1},
      {{1, 2}, 2, -1}, {{1, 2}, 1, 0},   {{}, 2, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(JackStreamPorts::InputProbeIndex(row.outputPorts, row.channels), row.index)
        << ::testing::PrintToString(row.outputPorts) << " " << row.channels;
  }
}

TEST(JackStreamPorts, MonitorPortsAreKnownByTheirShortName) {
  EXPECT_TRUE(JackStreamPorts::IsMonitorPort("Test Null Sink:monitor_FL"));
  EXPECT_TRUE(JackStreamPorts::IsMonitorPort("Speakers:monitor_AUX0"));
  EXPECT_FALSE(JackStreamPorts::IsMonitorPort("system:capture_1"));
  EXPECT_FALSE(JackStreamPorts::IsMonitorPort("monitor_FL:capture_FL"));
  EXPECT_FALSE(JackStreamPorts::IsMonitorPort("Mic:capture_monitor_1"));
}

// A client of the test's that stands in for a sound device: ports of the
// given names and directions, under exactly that client name.
class StandInDevice {
 public:
  StandInDevice(const char* name, const std::vector<std::pair<const char*, unsigned long>>& ports)
      : mClient(jack_client_open(name, static_cast<jack_options_t>(JackNoStartServer |
                                                                    JackUseExactName),
                                 nullptr)) {
    if (!mClient) return;
    for (const auto& port : ports) {
      jack_port_register(mClient, port.first, JACK_DEFAULT_AUDIO_TYPE,
                         port.second | JackPortIsPhysical | JackPortIsTerminal, 0);
    }
    jack_activate(mClient);
  }
  ~StandInDevice() { Close(); }
  StandInDevice(const StandInDevice&) = delete;
  StandInDevice& operator=(const StandInDevice&) = delete;

  bool Opened() const { return mClient != nullptr; }
  void Close() {
    if (mClient) jack_client_close(mClient);
    mClient = nullptr;
  }

 private:
  jack_client_t* mClient;
};

// A sink as PipeWire's JACK service shows it: one client with its playback
// ports and the monitor ports that carry what it plays.
std::vector<std::pair<const char*, unsigned long>> SinkPorts() {
  return {{"playback_FL", JackPortIsInput},
          {"playback_FR", JackPortIsInput},
          {"monitor_FL", JackPortIsOutput},
          {"monitor_FR", JackPortIsOutput}};
}

// The program's stream on a JACK server of the test's own with devices that
// the test adds, its ports' connections read by a client of the test's.
class JackStreamPortsTest : public JackServerSuite {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sServer->Ready()) << sServer->FailureOnce();
    MakeSettingsRecords();
    StorePluginInstance(&mPlug);
    StandaloneSettings& s = *CurrentSettings;
    s.driverType = static_cast<uint16_t>(apptest::JackDriverType());
    CopySettingsText(s.sampleRate, std::to_string(JackServer::kRate).c_str());
    CopySettingsText(s.ioVectorSize, "256");
    ASSERT_TRUE(SelectAudioDriver());
    mWatcher = jack_client_open("axebench-watcher", JackNoStartServer, nullptr);
    ASSERT_TRUE(mWatcher);
  }

  void TearDown() override {
    if (!sServer->Ready()) return;
    CloseStream();
    delete Audio;
    Audio = nullptr;
    if (mWatcher) jack_client_close(mWatcher);
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
  }

  static void CloseStream() {
    if (!Audio || !Audio->isStreamOpen()) return;
    if (Audio->isStreamRunning()) Audio->abortStream();
    Audio->closeStream();
  }

  // Runs the stream on the device; what the program said on standard output.
  static std::string RunOn(const char* device) {
    CopySettingsText(CurrentSettings->audioInputDevice, device);
    CopySettingsText(CurrentSettings->audioOutputDevice, device);
    EXPECT_TRUE(apptest::ScanUntilListed(device));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(apptest::ApplyUntilRunning()) << "the server refused every stream";
    return ::testing::internal::GetCapturedStdout();
  }

  // What the port is connected to; "gone" when there is no such port.
  Ports Connections(const std::string& port) const {
    jack_port_t* handle = jack_port_by_name(mWatcher, port.c_str());
    if (!handle) return {"gone"};
    Ports names;
    const char** connections = jack_port_get_all_connections(mWatcher, handle);
    for (size_t i = 0; connections && connections[i]; ++i) names.emplace_back(connections[i]);
    jack_free(connections);
    return names;
  }

  StandInPlug mPlug;
  jack_client_t* mWatcher = nullptr;
};

// The server lists ports in the order of their places in its table, and a
// new port takes the lowest free place: where a client has left places
// free before the sink, the program's outputs come in before it, and the
// sink's index in the list at the scan names the program's own client once
// the stream's outputs exist.
TEST_F(JackStreamPortsTest, ASinksMonitorAndTheProgramsOwnOutputsNeverFeedItsInputs) {
  for (const bool placesFreedBeforeTheSink : {false, true}) {
    SCOPED_TRACE(placesFreedBeforeTheSink ? "places freed before the sink" : "no free places");
    StandInDevice gone("Gone", {{"out_1", JackPortIsOutput}, {"out_2", JackPortIsOutput}});
    StandInDevice sink("Test Null Sink", SinkPorts());
    ASSERT_TRUE(gone.Opened() && sink.Opened());
    if (placesFreedBeforeTheSink) gone.Close();
    const std::string said = RunOn("Test Null Sink");
    EXPECT_EQ(Connections("RtApiJack:inport 0"), Ports{});
    EXPECT_EQ(Connections("RtApiJack:inport 1"), Ports{});
    EXPECT_EQ(Connections("RtApiJack:outport 0"), Ports{"Test Null Sink:playback_FL"});
    EXPECT_EQ(Connections("RtApiJack:outport 1"), Ports{"Test Null Sink:playback_FR"});
    EXPECT_NE(said.find("JACK: Test Null Sink has no capture ports; the inputs stay unconnected\n"),
              std::string::npos)
        << said;
    CloseStream();
  }
}

TEST_F(JackStreamPortsTest, OnJackdsSystemDeviceTheStreamIsWiredAsEver) {
  const std::string said = RunOn("system");
  EXPECT_EQ(Connections("RtApiJack:inport 0"), Ports{"system:capture_1"});
  EXPECT_EQ(Connections("RtApiJack:inport 1"), Ports{"system:capture_2"});
  EXPECT_EQ(Connections("RtApiJack:outport 0"), Ports{"system:playback_1"});
  EXPECT_EQ(Connections("RtApiJack:outport 1"), Ports{"system:playback_2"});
  EXPECT_EQ(said, "");
}

// A guitar interface often has one input: the stream opens with that one
// channel, which feeds both of the plug-in's inputs.
TEST_F(JackStreamPortsTest, AOneChannelDeviceOpensWithItsOneInput) {
  StandInDevice card("Mono Card", {{"capture_1", JackPortIsOutput},
                                   {"playback_1", JackPortIsInput},
                                   {"playback_2", JackPortIsInput}});
  ASSERT_TRUE(card.Opened());
  RunOn("Mono Card");
  EXPECT_EQ(StreamInputChannels, 1u);
  EXPECT_EQ(Connections("RtApiJack:inport 0"), Ports{"Mono Card:capture_1"});
  EXPECT_EQ(Connections("RtApiJack:inport 1"), Ports{"gone"});
  EXPECT_EQ(Connections("RtApiJack:outport 1"), Ports{"Mono Card:playback_2"});
}

}  // namespace
