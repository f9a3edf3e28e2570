#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/StandalonePlatform.h"
#include "app/macos/CommandLauncher.h"
#include "app/macos/MacAudioDriver.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/PlugIdentity.h"
#include "plugin/standalone/MakePlug.h"

namespace {

// A Mac names a device after its maker and model ("Maker: Built-in
// Output"); the program shows, stores and matches the part after the last
// separator.
constexpr const char* kMakerSeparator = ": ";

// Where a Mac keeps its MIDI and audio set-up. On Linux there is no such
// application, and the command finds nothing.
constexpr const char* kAudioMidiSetupCommand =
    "open \"/Applications/Utilities/Audio MIDI Setup.app\"";

constexpr const char* kApplicationSupport = "/Library/Application Support";
// Readable by others as a Mac's folders are, writable by the user alone: the
// settings choose the devices the program opens. The user's file-creation
// mask may take away more.
constexpr mode_t kFolderMode = 0755;

constexpr const char* kBundleIdentifier = "com.Brivox.standalone.BrivoxAxebench";

// HOME as a Mac sets it; without one (a service, a cleared environment) the
// user database's entry. Empty when neither names a folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir && *user->pw_dir ? user->pw_dir : "";
}

bool MakeFolder(const std::string& folder) {
  return mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST;
}

std::string ParentOf(const std::string& folder) {
  return folder.substr(0, folder.rfind(kPathSeparator));
}

}  // namespace

RtAudio::Api MacAudioDriver = RtAudio::LINUX_PULSE;

unsigned AudioDriverCount() { return 1; }

RtAudio::Api AudioDriverApi(unsigned /*driverType*/) { return MacAudioDriver; }

std::string AudioDriverName(unsigned /*driverType*/) {
  return RtAudio::getApiDisplayName(MacAudioDriver);
}

bool AudioDriverSharesOneDevice(unsigned /*driverType*/) { return false; }

std::string AudioDeviceDisplayName(const std::string& libraryName) {
  const size_t separator = libraryName.rfind(kMakerSeparator);
  if (separator == std::string::npos) return libraryName;
  return libraryName.substr(separator + std::char_traits<char>::length(kMakerSeparator));
}

// The set-up application serves every device, with or without a stream.
bool AudioDriverHasSetup(unsigned /*driverType*/) { return true; }

void OpenAudioDriverSetup() { RunCommandLine(kAudioMidiSetupCommand); }

const char* DefaultAudioInputDeviceName() { return "Built-in Input"; }
const char* DefaultAudioOutputDeviceName() { return "Built-in Output"; }

VirtualMidiPort VirtualMidiInputPort() {
  static const std::string published = std::string("To ") + ProductName;
  return {"virtual input", published.c_str()};
}

VirtualMidiPort VirtualMidiOutputPort() {
  static const std::string published = std::string("From ") + ProductName;
  return {"virtual output", published.c_str()};
}

bool ApplicationDataFolder(std::string* folder) {
  const std::string home = HomeFolder();
  *folder = home.empty() ? "" : home + kApplicationSupport;
  return !folder->empty();
}

// A Mac's home has Library/Application Support; a Linux home may not, and
// gets them with the settings folder. The home itself is never made.
bool MakeSettingsFolder(const std::string& folder) {
  const std::string applicationSupport = ParentOf(folder);
  return MakeFolder(ParentOf(applicationSupport)) && MakeFolder(applicationSupport) &&
         mkdir(folder.c_str(), kFolderMode) == 0;
}

IPlugStandalone* MakeProgramPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  return MakePlug(midiOut, midiOutputChannel, kBundleIdentifier);
}
