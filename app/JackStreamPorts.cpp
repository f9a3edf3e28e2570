/*
 * Keeps a JACK client of its own that lists the server's ports and connects them, so the program,
 * not the audio library, wires the stream. PrepareOpen must run before the stream opens: it picks
 * a free name for the stream's client into mStreamClient, turns the library's wiring off and fills
 * the device indices. Connect must run after the start, since it links ports named from
 * mStreamClient. Device and port lists are read fresh from the server at each call, never kept.
 */
#include "app/JackStreamPorts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The library's own name for a stream's client; a second stream of the
// server takes a number after it.
constexpr const char* kStreamClient = "RtApiJack";
// Names tried in turn are RtApiJack, then RtApiJack-2 up to RtApiJack-99; when all of them exist
// the loop ends on RtApiJack-99 and that name is used anyway.
constexpr int kStreamClientNames = 100;
constexpr const char* kMonitorPort = "monitor_";

// The ports the server lists for the pattern, in its order.
std::vector<std::string> ListPorts(jack_client_t* client, const char* pattern,
                                   unsigned long flags) {
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client, pattern, JACK_DEFAULT_AUDIO_TYPE, flags);
  // jack_get_ports gives null when nothing matches; the loop condition then yields an empty list.
  for (size_t i = 0; ports && ports[i]; ++i) names.emplace_back(ports[i]);
  jack_free(ports);
  return names;
}

bool BelongsTo(const std::string& port, const std::string& client) {
  // The colon right after the prefix keeps "system2:out" from counting as a port of "system",
  // while "system:playback_1" does count.
  return port.size() > client.size() && port.compare(0, client.size(), client) == 0 &&
         port[client.size()] == ':';
}

bool ClientExists(jack_client_t* client, const std::string& name) {
  // A client of that name exists exactly when the server has a UUID for it.
  char* uuid = jack_get_uuid_for_client_name(client, name.c_str());
  const bool exists = uuid != nullptr;
  jack_free(uuid);
  return exists;
}

}  // namespace

JackStreamPorts::JackStreamPorts() {
  jack_status_t status{};
  // No server is started here; without a running server mClient stays null and PrepareOpen refuses
  // to go on.
  mClient = jack_client_open("RtApiJackPorts", JackNoStartServer, &status);
}

JackStreamPorts::~JackStreamPorts() {
  if (mClient) jack_client_close(mClient);
}

bool JackStreamPorts::IsMonitorPort(const std::string& portName) {
  const size_t colon = portName.find(':');
  const size_t shortName = colon == std::string::npos ? 0 : colon + 1;
  // A name without a colon is compared from its start, so both "sink:monitor_FL" and "monitor_FL"
  // count as monitor ports.
  return portName.compare(shortName, std::strlen(kMonitorPort), kMonitorPort) == 0;
}

int JackStreamPorts::InputProbeIndex(const std::vector<unsigned>& outputPorts, unsigned channels) {
  for (size_t i = 0; i < outputPorts.size(); ++i) {
    // With channels 2 and outputPorts {1, 2, 2}, index 0 fails (1 < 2), index 1 fails on the
    // device before it, and index 2 is returned.
    if (outputPorts[i] >= channels && (i == 0 || outputPorts[i - 1] >= channels)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The devices as the library counts them: the client part of each port
// name, a new device wherever it differs from the port before.
std::vector<std::string> JackStreamPorts::DeviceNames() const {
  std::vector<std::string> devices;
  for (const std::string& port : ListPorts(mClient, nullptr, 0)) {
    const size_t colon = port.find(':');
    if (colon == std::string::npos) continue;
    const std::string device = port.substr(0, colon);
    if (devices.empty() || devices.back() != device) devices.push_back(device);
  }
  return devices;
}

bool JackStreamPorts::PrepareOpen(const std::string& outputDevice,
                                  RtAudio::StreamParameters* output,
                                  RtAudio::StreamParameters* input,
                                  RtAudio::StreamOptions* options) {
  if (!mClient) {
    std::fprintf(stderr, "JACK: no client of ours to wire the stream with; it does not start\n");
    return false;
  }
  // The library's wiring is left out; Connect does it instead, with the input offset that
  // firstChannel no longer carries.
  options->flags |= RTAUDIO_JACK_DONT_CONNECT;
  input->firstChannel = 0;
  mStreamClient = kStreamClient;
  for (int n = 2; n < kStreamClientNames && ClientExists(mClient, mStreamClient); ++n) {
    mStreamClient = std::string(kStreamClient) + "-" + std::to_string(n);
  }
  options->streamName = mStreamClient;
  const std::vector<std::string> devices = DeviceNames();
  std::vector<unsigned> outputPorts;
  bool outputFound = false;
  for (size_t i = 0; i < devices.size(); ++i) {
    // The scan's index may be stale; the device of that name is meant.
    if (!outputFound && devices[i] == outputDevice) {
      // Only the first device of that name is taken.
      output->deviceId = static_cast<unsigned>(i);
      outputFound = true;
    }
    // Counted by the name as a pattern, as the library counts them.
    outputPorts.push_back(
        static_cast<unsigned>(ListPorts(mClient, devices[i].c_str(), JackPortIsOutput).size()));
  }
  const int probe = InputProbeIndex(outputPorts, input->nChannels);
  // At -1 the input's deviceId stays as the caller set it.
  if (probe >= 0) input->deviceId = static_cast<unsigned>(probe);
  return true;
}

std::vector<std::string> JackStreamPorts::PortsOf(const std::string& device,
                                                  unsigned long direction) const {
  std::vector<std::string> ports;
  for (const std::string& port : ListPorts(mClient, nullptr, direction)) {
    if (!BelongsTo(port, device) || BelongsTo(port, mStreamClient)) continue;
    if (direction == JackPortIsOutput && IsMonitorPort(port)) continue;
    ports.push_back(port);
  }
  return ports;
}

void JackStreamPorts::Link(const std::string& from, const std::string& to) const {
  const int result = jack_connect(mClient, from.c_str(), to.c_str());
  // EEXIST means the two ports were already linked, which is no failure.
  if (result != 0 && result != EEXIST) {
    std::fprintf(stderr, "JACK: could not connect %s to %s\n", from.c_str(), to.c_str());
  }
}

void JackStreamPorts::Connect(const std::string& inputDevice, unsigned firstInput, unsigned inputs,
                              const std::string& outputDevice, unsigned firstOutput,
                              unsigned outputs) {
  const std::vector<std::string> playback = PortsOf(outputDevice, JackPortIsInput);
  // The loop stops at the device's last port: with firstOutput 1, outputs 2 and two playback
  // ports, only outport 0 is linked, to playback[1].
  for (unsigned k = 0; k < outputs && firstOutput + k < playback.size(); ++k) {
    Link(mStreamClient + ":outport " + std::to_string(k), playback[firstOutput + k]);
  }
  const std::vector<std::string> capture = PortsOf(inputDevice, JackPortIsOutput);
  if (capture.empty()) {
    std::printf("JACK: %s has no capture ports; the inputs stay unconnected\n",
                inputDevice.c_str());
    return;
  }
  for (unsigned k = 0; k < inputs && firstInput + k < capture.size(); ++k) {
    Link(capture[firstInput + k], mStreamClient + ":inport " + std::to_string(k));
  }
}
