#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/framework/standalone/SharedField.h"

// The program's device choice, kept between runs in the settings file. A
// plain record of fixed-width fields: copies are whole-record copies. The
// audio and MIDI threads read monoInput, midiInputChannel and
// midiOutputChannel while the GUI thread changes them: those three are
// written with StoreSharedField, by a copy over a record too, and read with
// LoadSharedField.
struct StandaloneSettings {
  static constexpr size_t kTextSize = 100;

  // The defaults of a new record.
  StandaloneSettings();
  StandaloneSettings(const StandaloneSettings&) = default;
  // Every field; the three that other threads read with whole stores, so a
  // copy over CurrentSettings (Cancel's restore) tears none of them.
  StandaloneSettings& operator=(const StandaloneSettings& other);

  uint16_t driverType;
  char audioInputDevice[kTextSize];
  char audioOutputDevice[kTextSize];
  char sampleRate[kTextSize];
  char ioVectorSize[kTextSize];
  char signalVectorSize[kTextSize];
  // Device channels counted from 1.
  uint16_t firstInputChannel;
  uint16_t secondInputChannel;
  uint16_t firstOutputChannel;
  uint16_t secondOutputChannel;
  uint16_t monoInput;
  char midiInputDevice[kTextSize];
  char midiOutputDevice[kTextSize];
  // 0 for every channel, else 1 to 16.
  uint16_t midiInputChannel;
  uint16_t midiOutputChannel;
};

static_assert(sizeof(StandaloneSettings) == 716, "the record has no gaps");
// The fields other threads read stay where they were, each on its own
// 16-bit boundary.
static_assert(offsetof(StandaloneSettings, monoInput) == 510, "the record's layout");
static_assert(offsetof(StandaloneSettings, midiInputChannel) == 712, "the record's layout");
static_assert(offsetof(StandaloneSettings, midiOutputChannel) == 714, "the record's layout");

// The defaults of the three audio numbers, for a new record and for a
// settings file without them.
inline constexpr const char* kDefaultSampleRate = "44100";
inline constexpr const char* kDefaultIOVectorSize = "512";
inline constexpr const char* kDefaultSignalVectorSize = "32";

// Copies text into one of the record's text fields, cut at 99 characters so
// that the field stays terminated.
void CopySettingsText(char (&field)[StandaloneSettings::kTextSize], const char* text);

// True when a device or port called name is the one a field holds: the
// name as the field keeps it, cut at 99 characters, is the stored text.
bool NameInField(const std::string& name, const char* stored);
