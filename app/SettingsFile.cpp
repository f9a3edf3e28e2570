/*
 * Keeps the three settings records and the settings file path as globals, and moves
 * CurrentSettings to and from an INI-style file through the Win32-style profile calls.
 * SetUpSettingsFile builds the path from the application data folder, ProductName and
 * settings.ini, and reads the file only when both folder and file were already there. Reading and
 * writing use the same section and key names for every field. MakeSettingsRecords must run first,
 * since reading and writing dereference CurrentSettings.
 */
#include "app/SettingsFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "app/DebugPrint.h"
#include "app/StandalonePlatform.h"
#include "platform/winapi/Windows.h"
#include "plugin/PlugIdentity.h"

StandaloneSettings* CurrentSettings = nullptr;
StandaloneSettings* DialogBackupSettings = nullptr;
StandaloneSettings* RunningSettings = nullptr;
std::string SettingsFilePath;

namespace {

constexpr const char* kAudio = "audio";
constexpr const char* kMidi = "midi";

bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// A value too large for 16 bits wraps: 70000 in the file reads back as 4464.
uint16_t ReadNumber(const char* section, const char* key, int fallback) {
  // The low 16 bits of whatever the file holds.
  return static_cast<uint16_t>(
      GetPrivateProfileIntA(section, key, fallback, SettingsFilePath.c_str()));
}

void ReadText(const char* section, const char* key, const char* fallback,
              char (&field)[StandaloneSettings::kTextSize]) {
  GetPrivateProfileStringA(section, key, fallback, field, StandaloneSettings::kTextSize,
                           SettingsFilePath.c_str());
  // A forced terminator at index 99 keeps the field a C string even when the stored text fills the
  // whole buffer.
  field[StandaloneSettings::kTextSize - 1] = '\0';
}

// A key absent from the file takes its fallback, which for most keys matches the constructor's
// default; a file with no in2 key gives secondInputChannel 2.
void ReadSettingsFile() {
  StandaloneSettings& s = *CurrentSettings;
  s.driverType = ReadNumber(kAudio, "driver", 0);
  ReadText(kAudio, "indev", DefaultAudioInputDeviceName(), s.audioInputDevice);
  ReadText(kAudio, "outdev", DefaultAudioOutputDeviceName(), s.audioOutputDevice);
  s.firstInputChannel = ReadNumber(kAudio, "in1", 1);
  s.secondInputChannel = ReadNumber(kAudio, "in2", 2);
  s.firstOutputChannel = ReadNumber(kAudio, "out1", 1);
  s.secondOutputChannel = ReadNumber(kAudio, "out2", 2);
  StoreSharedField(s.monoInput, ReadNumber(kAudio, "monoinput", 0));
  ReadText(kAudio, "iovs", kDefaultIOVectorSize, s.ioVectorSize);
  ReadText(kAudio, "sigvs", kDefaultSignalVectorSize, s.signalVectorSize);
  ReadText(kAudio, "sr", kDefaultSampleRate, s.sampleRate);
  ReadText(kMidi, "indev", "no input", s.midiInputDevice);
  ReadText(kMidi, "outdev", "no output", s.midiOutputDevice);
  StoreSharedField(s.midiInputChannel, ReadNumber(kMidi, "inchan", 0));
  StoreSharedField(s.midiOutputChannel, ReadNumber(kMidi, "outchan", 0));
}

// Eight bytes hold the widest value, 65535, with its terminator, so snprintf never cuts a number
// short.
void WriteNumber(const char* section, const char* key, uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  WritePrivateProfileStringA(section, key, text, SettingsFilePath.c_str());
}

void WriteText(const char* section, const char* key, const char* value) {
  WritePrivateProfileStringA(section, key, value, SettingsFilePath.c_str());
}

}  // namespace

void MakeSettingsRecords() {
  CurrentSettings = new StandaloneSettings;
  DialogBackupSettings = new StandaloneSettings;
  RunningSettings = new StandaloneSettings;
}

void DeleteSettingsRecords() {
  delete CurrentSettings;
  delete DialogBackupSettings;
  delete RunningSettings;
  // Nulled so the tear-down's checks of CurrentSettings see the records gone, and a second call
  // deletes nothing twice.
  CurrentSettings = DialogBackupSettings = RunningSettings = nullptr;
}

bool SetUpSettingsFile() {
  if (!ApplicationDataFolder(&SettingsFilePath)) {
    // Emptied because ApplicationDataFolder may have left text there, and WriteSettingsFile skips
    // writing only on an empty path.
    SettingsFilePath.clear();
    DebugPrint("could not retrieve the user's application data directory!\n");
    return false;
  }
  SettingsFilePath += kPathSeparator;
  SettingsFilePath += ProductName;
  // Tested before the file name is added: a folder made only now cannot hold a file, so reading is
  // skipped in that case.
  const bool folderExisted = Exists(SettingsFilePath);
  if (!folderExisted) MakeSettingsFolder(SettingsFilePath);
  SettingsFilePath += kPathSeparator;
  SettingsFilePath += "settings.ini";
  if (folderExisted && Exists(SettingsFilePath)) ReadSettingsFile();
  return true;
}

bool SettingsFolderExists() {
  // Cuts at the last separator, so <folder>/<ProductName>/settings.ini gives
  // <folder>/<ProductName>; a path without a separator, such as the empty one after a failed
  // setup, gives false.
  const size_t separator = SettingsFilePath.rfind(kPathSeparator);
  return separator != std::string::npos && Exists(SettingsFilePath.substr(0, separator));
}

void WriteSettingsFile() {
  // Without a settings folder the settings live in memory only.
  if (SettingsFilePath.empty()) return;
  const StandaloneSettings& s = *CurrentSettings;
  WriteNumber(kAudio, "driver", s.driverType);
  WriteText(kAudio, "indev", s.audioInputDevice);
  WriteText(kAudio, "outdev", s.audioOutputDevice);
  WriteNumber(kAudio, "in1", s.firstInputChannel);
  WriteNumber(kAudio, "in2", s.secondInputChannel);
  WriteNumber(kAudio, "out1", s.firstOutputChannel);
  WriteNumber(kAudio, "out2", s.secondOutputChannel);
  WriteNumber(kAudio, "monoinput", LoadSharedField(s.monoInput));
  WriteText(kAudio, "iovs", s.ioVectorSize);
  WriteText(kAudio, "sigvs", s.signalVectorSize);
  WriteText(kAudio, "sr", s.sampleRate);
  WriteText(kMidi, "indev", s.midiInputDevice);
  WriteText(kMidi, "outdev", s.midiOutputDevice);
  WriteNumber(kMidi, "inchan", LoadSharedField(s.midiInputChannel));
  WriteNumber(kMidi, "outchan", LoadSharedField(s.midiOutputChannel));
}
