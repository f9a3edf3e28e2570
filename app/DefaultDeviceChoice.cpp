#include "app/DefaultDeviceChoice.h"

#include <vector>

#include "app/AudioDevices.h"

namespace {

// PulseAudio describes the monitor of a sink as "Monitor of " and the
// sink's own description.
constexpr const char* kMonitorPrefix = "Monitor of ";

bool IsMonitor(uint32_t device) { return IsMonitorDeviceName(AudioDeviceNames[device]); }

bool IsMonitorOf(uint32_t device, int32_t outputDevice) {
  return outputDevice >= 0 && static_cast<size_t>(outputDevice) < AudioDeviceNames.size() &&
         AudioDeviceNames[device] == kMonitorPrefix + AudioDeviceNames[outputDevice];
}

// The flagged default when it may be taken, else the first input that may.
template <typename Allowed>
int32_t FirstAllowedInput(Allowed allowed) {
  if (DefaultInputDevice >= 0 && allowed(static_cast<uint32_t>(DefaultInputDevice))) {
    return DefaultInputDevice;
  }
  for (const uint32_t device : InputCapableDevices) {
    if (allowed(device)) return static_cast<int32_t>(device);
  }
  return -1;
}

}  // namespace

bool IsMonitorDeviceName(const std::string& name) { return name.rfind(kMonitorPrefix, 0) == 0; }

int32_t DefaultOutputDeviceChoice() {
  if (DefaultOutputDevice >= 0) return DefaultOutputDevice;
  return OutputCapableDevices.empty() ? -1 : static_cast<int32_t>(OutputCapableDevices.front());
}

int32_t DefaultInputDeviceFor(int32_t outputDevice) {
  const int32_t input = FirstAllowedInput([](uint32_t device) { return !IsMonitor(device); });
  if (input >= 0) return input;
  return FirstAllowedInput(
      [outputDevice](uint32_t device) { return !IsMonitorOf(device, outputDevice); });
}
