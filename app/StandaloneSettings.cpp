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

void CopySettingsText(char (&field)[StandaloneSettings::kTextSize], const char* text) {
  // Zero-filled to the end, so that records compare and copy alike whatever
  // was in the field before.
  std::strncpy(field, text ? text : "", StandaloneSettings::kTextSize - 1);
  field[StandaloneSettings::kTextSize - 1] = '\0';
}

bool NameInField(const std::string& name, const char* stored) {
  return name.compare(0, StandaloneSettings::kTextSize - 1, stored) == 0;
}
