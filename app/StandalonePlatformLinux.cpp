#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "app/StandalonePlatform.h"
#include "platform/winapi/ShellFolders.h"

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

const char* DefaultAudioInputDeviceName() { return kDefaultDeviceName; }
const char* DefaultAudioOutputDeviceName() { return kDefaultDeviceName; }

RtMidi::Api MidiApi() {
  // The ALSA sequencer refuses to start without its device node, and the
  // library would then throw rather than try JACK.
  struct stat status;
  return stat("/dev/snd/seq", &status) == 0 ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// The folder query of the Win32-style layer without its MAX_PATH bound, so a
// deep configuration folder still holds the settings.
bool ApplicationDataFolder(std::string* folder) {
  *folder = winapi::LocalAppDataFolder();
  return !folder->empty();
}

// Private to the user as the configuration folder around it, whatever the
// file-creation mask: the settings choose the devices the program opens.
void MakeSettingsFolder(const std::string& folder) { mkdir(folder.c_str(), 0700); }

// "resources" beside the program's file, wherever it was installed or built.
std::string ProgramResourcesFolder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  std::string program = length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : "";
  const size_t slash = program.rfind('/');
  return (slash == std::string::npos ? "." : program.substr(0, slash)) + "/resources";
}
