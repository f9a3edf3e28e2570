#include <sys/stat.h>

#include "app/StandalonePlatform.h"
#include "platform/winapi/ShellFolders.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/standalone/MakePlug.h"

namespace {

// PulseAudio first: on a common desktop it is served (by PipeWire, too) and
// plays through the desktop's default output. JACK next, then ALSA's
// devices themselves.
constexpr RtAudio::Api kAudioDrivers[] = {RtAudio::LINUX_PULSE, RtAudio::UNIX_JACK,
                                          RtAudio::LINUX_ALSA};
constexpr unsigned kAudioDriverCount = sizeof kAudioDrivers / sizeof kAudioDrivers[0];

// No driver lists a device of this name: PulseAudio names every sink and
// source after its description and only flags the server's defaults, so the
// name stands for the device the driver flags as its default.
constexpr const char* kDefaultDeviceName = "Default Device";

}  // namespace

unsigned AudioDriverCount() { return kAudioDriverCount; }

RtAudio::Api AudioDriverApi(unsigned driverType) {
  return kAudioDrivers[driverType < kAudioDriverCount ? driverType : 0];
}

std::string AudioDriverName(unsigned driverType) {
  return RtAudio::getApiDisplayName(AudioDriverApi(driverType));
}

bool AudioDriverSharesOneDevice(unsigned driverType) {
  return AudioDriverApi(driverType) == RtAudio::UNIX_JACK;
}

std::string AudioDeviceDisplayName(const std::string& libraryName) { return libraryName; }

// The sound server's control program stands in for a driver's control
// panel; only JACK has one.
bool AudioDriverHasSetup(unsigned driverType) { return AudioDriverSharesOneDevice(driverType); }

const char* DefaultAudioInputDeviceName() { return kDefaultDeviceName; }
const char* DefaultAudioOutputDeviceName() { return kDefaultDeviceName; }

// Other programs reach the program's MIDI through ports of their own.
VirtualMidiPort VirtualMidiInputPort() { return {nullptr, nullptr}; }
VirtualMidiPort VirtualMidiOutputPort() { return {nullptr, nullptr}; }

// The folder query of the Win32-style layer without its MAX_PATH bound, so a
// deep configuration folder still holds the settings.
bool ApplicationDataFolder(std::string* folder) {
  *folder = winapi::ConfigHomeFolder();
  return !folder->empty();
}

// Private to the user as the configuration folder around it, whatever the
// file-creation mask: the settings choose the devices the program opens.
bool MakeSettingsFolder(const std::string& folder) { return mkdir(folder.c_str(), 0700) == 0; }

IPlugStandalone* MakeProgramPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  return MakePlug(midiOut, midiOutputChannel);
}
