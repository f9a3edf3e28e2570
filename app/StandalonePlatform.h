#pragma once

#include <rtaudio/RtAudio.h>
#include <rtmidi/RtMidi.h>

#include <string>

// What differs between the systems the program runs on: the audio drivers it
// offers, the default device names and the settings folder. Everything else
// of the program is the same on each.

// The drivers are numbered from 0 in a fixed order; the settings store that
// number. A number outside the list means driver 0.
unsigned AudioDriverCount();
RtAudio::Api AudioDriverApi(unsigned driverType);
// The library's display name of the driver.
std::string AudioDriverName(unsigned driverType);
// True for a driver that carries both directions through one device: the
// stream's input is then the output device.
bool AudioDriverSharesOneDevice(unsigned driverType);

// The device names of a new settings record and of a settings file without
// them. A name that no device has selects the driver's default device.
const char* DefaultAudioInputDeviceName();
const char* DefaultAudioOutputDeviceName();

// The MIDI service both ports are made on.
RtMidi::Api MidiApi();

// The folder the program's settings folder is made in; false when there is
// none.
bool ApplicationDataFolder(std::string* folder);
// Makes the settings folder, for the user's eyes only, as the folder it is
// made in; a failure goes unnoticed, and the settings then live in memory.
void MakeSettingsFolder(const std::string& folder);
constexpr char kPathSeparator = '/';

// The folder of the editor's pictures that came with the program.
std::string ProgramResourcesFolder();
