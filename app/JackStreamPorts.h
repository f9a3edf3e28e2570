#pragma once

#include <jack/jack.h>
#include <rtaudio/RtAudio.h>

#include <string>
#include <vector>

// The JACK driver's stream, wired by the program. The audio library wires a
// stream's ports itself at the start: it takes the device by its index in
// the server's port list as it stands once the stream's outputs exist, and
// its ports by a pattern of the device's name. Where every sound device is
// a client of its own (PipeWire's JACK service), the index can then name
// the program's own client, and a sink's pattern takes in its monitor
// ports: the program's inputs record its own output, a loop at full gain.
// So the stream opens with the library's wiring left out, and this wires
// the outputs to the device's playback ports and the inputs to its capture
// ports, never to the program's own ports nor to a monitor's.
class JackStreamPorts {
 public:
  // Opens a client of its own to read the server's ports and to connect.
  JackStreamPorts();
  ~JackStreamPorts();
  JackStreamPorts(const JackStreamPorts&) = delete;
  JackStreamPorts& operator=(const JackStreamPorts&) = delete;

  // Before the open: names the stream's client, leaves the library's wiring
  // out, and hands it device indices whose channels pass its checks
  // wherever the stream's own client comes to stand in the port list. The
  // input's first channel is applied by Connect, so the library sees 0.
  // False, with a line on standard error, when the server took no client
  // of ours: the stream would run unwired.
  bool PrepareOpen(const std::string& outputDevice, RtAudio::StreamParameters* output,
                   RtAudio::StreamParameters* input, RtAudio::StreamOptions* options);
  // After the start: the stream's outputs to the output device's playback
  // ports and the input device's capture ports to the stream's inputs,
  // from the first channels given (from 0). A device without capture ports
  // leaves the inputs unconnected, and standard output says so.
  void Connect(const std::string& inputDevice, unsigned firstInput, unsigned inputs,
               const std::string& outputDevice, unsigned firstOutput, unsigned outputs);

  // The index the input may be opened on: the device count of the list
  // shifts by one where the stream's client comes in before a device, so
  // the index must pass both for the device at it and for the one before;
  // at index 0 the stream's own client, whose outputs are as many as the
  // inputs, passes too. outputPorts holds each device's output ports in
  // list order; -1 when no index passes.
  static int InputProbeIndex(const std::vector<unsigned>& outputPorts, unsigned channels);
  // True for a port that carries what a sink plays (PipeWire: monitor_FL).
  static bool IsMonitorPort(const std::string& portName);

 private:
  std::vector<std::string> DeviceNames() const;
  std::vector<std::string> PortsOf(const std::string& device, unsigned long direction) const;
  void Link(const std::string& from, const std::string& to) const;

  jack_client_t* mClient = nullptr;
  std::string mStreamClient;
};
