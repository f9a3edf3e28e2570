/*
 * Fills a new record with its defaults and copies records field by field. The three fields that
 * other threads read go through the shared-field calls. Text fields are always written through
 * CopySettingsText, and device names are matched with NameInField, both at 99 characters.
 */
#include "app/StandaloneSettings.h"

#include <cstring>

#include "app/StandalonePlatform.h"

StandaloneSettings::StandaloneSettings()
    : driverType(0),
      firstInputChannel(1),
      secondInputChannel(2),
      firstOutputChannel(1),
      secondOutputChannel(2),
      monoInput(0),
      midiInputChannel(0),
      midiOutputChannel(0) {
  CopySettingsText(audioInputDevice, DefaultAudioInputDeviceName());
  CopySettingsText(audioOutputDevice, DefaultAudioOutputDeviceName());
  CopySettingsText(sampleRate, kDefaultSampleRate);
  CopySettingsText(ioVectorSize, kDefaultIOVectorSize);
  CopySettingsText(signalVectorSize, kDefaultSignalVectorSize);
  CopySettingsText(midiInputDevice, "off");
  CopySettingsText(midiOutputDevice, "off");
}

StandaloneSettings& StandaloneSettings::operator=(const StandaloneSettings& other) {
  // Returns early on self-assignment, because memcpy with the same source and destination is
  // undefined.
  if (this == &other) return *this;
  driverType = other.driverType;
  // Copies all 100 bytes, including the zero fill after the terminator, so a copy matches its
  // source byte for byte.
  std::memcpy(audioInputDevice, other.audioInputDevice, kTextSize);
  std::memcpy(audioOutputDevice, other.audioOutputDevice, kTextSize);
  std::memcpy(sampleRate, other.sampleRate, kTextSize);
  std::memcpy(ioVectorSize, other.ioVectorSize, kTextSize);
  std::memcpy(signalVectorSize, other.signalVectorSize, kTextSize);
  firstInputChannel = other.firstInputChannel;
  secondInputChannel = other.secondInputChannel;
  firstOutputChannel = other.firstOutputChannel;
  secondOutputChannel = other.secondOutputChannel;
  StoreSharedField(monoInput, LoadSharedField(other.monoInput));
  std::memcpy(midiInputDevice, other.midiInputDevice, kTextSize);
  std::memcpy(midiOutputDevice, other.midiOutputDevice, kTextSize);
  StoreSharedField(midiInputChannel, LoadSharedField(other.midiInputChannel));
  StoreSharedField(midiOutputChannel, LoadSharedField(other.midiOutputChannel));
  return *this;
}

void CopySettingsText(char (&field)[StandaloneSettings::kTextSize], const char* text) {
  // Zero-filled to the end, so that records compare and copy alike whatever
  // was in the field before.
  std::strncpy(field, text ? text : "", StandaloneSettings::kTextSize - 1);
  // strncpy leaves no terminator when the text has 99 or more characters, so a 150-character text
  // keeps its first 99 and index 99 is set here.
  field[StandaloneSettings::kTextSize - 1] = '\0';
}

bool NameInField(const std::string& name, const char* stored) {
  // Compares at most the first 99 characters of name with the stored text. A 120-character name
  // whose first 99 characters match the stored text gives true, while "Mic" against "Mic 2" gives
  // false.
  return name.compare(0, StandaloneSettings::kTextSize - 1, stored) == 0;
}
