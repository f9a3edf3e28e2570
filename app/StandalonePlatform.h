#pragma once

#include <rtaudio/RtAudio.h>
#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <string>

class IPlugStandalone;

// What differs between the systems the program runs on: the audio drivers it
// offers and how it names their devices, the default device names, the
// program's own MIDI ports, the settings folder and the plug-in it makes. Everything else of the
// program is the same on each; each system's folder (app/linux, app/macos)
// gives these.

// The drivers are numbered from 0 in a fixed order; the settings store that
// number. A number outside the list means driver 0.
unsigned AudioDriverCount();
RtAudio::Api AudioDriverApi(unsigned driverType);
// The library's display name of the driver.
std::string AudioDriverName(unsigned driverType);
// True for a driver that carries both directions through one device: the
// stream's input is then the output device.
bool AudioDriverSharesOneDevice(unsigned driverType);
// The name a device is listed, stored and matched under, made from the name
// the library gives it.
std::string AudioDeviceDisplayName(const std::string& libraryName);

// True for a driver whose set-up the Preferences dialog's set-up button
// opens; the button is greyed for the others.
bool AudioDriverHasSetup(unsigned driverType);
// The set-up button's click: opens the set-up of the driver in use where
// there is one to open now; it does not wait for it.
void OpenAudioDriverSetup();

// The device names of a new settings record and of a settings file without
// them. A name that no device has selects the driver's default device.
const char* DefaultAudioInputDeviceName();
const char* DefaultAudioOutputDeviceName();

// A MIDI port that the program itself publishes, for other programs to send
// to (input) or receive from (output). It is listed, and stored in the
// settings, under listName, right after "off", and the system shows it as
// publishedName. Both names are null where the program publishes none.
struct VirtualMidiPort {
  const char* listName;
  const char* publishedName;
};
VirtualMidiPort VirtualMidiInputPort();
VirtualMidiPort VirtualMidiOutputPort();

// The folder the program's settings folder is made in; false when there is
// none.
bool ApplicationDataFolder(std::string* folder);
// Makes the settings folder, never writable by other users; false when it
// could not be made. The settings then live in memory.
bool MakeSettingsFolder(const std::string& folder);
constexpr char kPathSeparator = '/';

// The program's plug-in: the instance maker given the MIDI output (null
// without one) and the address of the MIDI output channel. Never null; a
// failure reaches the caller as an exception.
IPlugStandalone* MakeProgramPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel);
