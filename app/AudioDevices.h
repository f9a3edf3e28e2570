#pragma once

#include <rtaudio/RtAudio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The audio side of the program: one RtAudio object for the chosen driver,
// its devices, and the duplex stream whose callback drives the plug-in. Runs
// on the GUI thread; nothing here runs while the callback can.

// Null before the first SelectAudioDriver and when the library has no driver.
extern RtAudio* Audio;
// What SelectAudioDriver makes Audio with: the library's object for the
// driver. Tests put a stand-in of the library here.
extern RtAudio* (*MakeAudioObject)(RtAudio::Api api);
// Every device of the driver, by device index, the unusable ones too.
extern std::vector<std::string> AudioDeviceNames;
// Usable devices with inputs, and with outputs, in ascending index order.
extern std::vector<uint32_t> InputCapableDevices;
extern std::vector<uint32_t> OutputCapableDevices;
// The input channels each device showed at the scan, by device index; 0 for
// a device that could not be probed.
extern std::vector<unsigned> AudioDeviceInputChannels;
// The usable devices the driver flags as its defaults; -1 when none is.
extern int32_t DefaultInputDevice;
extern int32_t DefaultOutputDevice;
// The buffer size asked of the library, and after an open the one it chose.
extern uint32_t IOVectorFrames;
// The plug-in's block size; 0 runs one block per buffer.
extern uint32_t SignalVectorFrames;

// What one device showed when it was probed.
struct AudioDeviceProbe {
  bool probed = false;
  std::string name;
  unsigned inputChannels = 0;
  unsigned outputChannels = 0;
  bool isDefaultInput = false;
  bool isDefaultOutput = false;
};

// Replaces the RtAudio object with one for CurrentSettings' driverType,
// closing the old stream first. The device lists belong to the old object
// until ScanAudioDevices runs.
bool SelectAudioDriver();
// Rebuilds the device lists from the RtAudio object. A driver that cannot
// list its devices leaves them empty; a device that cannot be probed is
// listed as unusable.
void ScanAudioDevices();
// The library's record of the device, under the name the system lists it
// by; a device whose probe fails comes back unprobed, named after its index.
AudioDeviceProbe ProbeAudioDevice(RtAudio& audio, unsigned index);
// Appends the device at the next index of the lists.
void AddAudioDevice(const AudioDeviceProbe& probe);
// The library's record of a device, asked anew: a device gone since the
// scan may raise RtAudioError. Without an RtAudio object, a record of no
// channels and no rates. Tests put their own devices here.
extern std::function<RtAudio::DeviceInfo(uint32_t index)> AudioDeviceInfoAt;
// Raises std::out_of_range for an index outside AudioDeviceNames.
std::string AudioDeviceNameAt(int32_t index);
// The first device of that name; -1 when none.
int32_t FindAudioDeviceIndex(const char* name);
// True when CurrentSettings and DialogBackupSettings agree in every audio
// field.
bool SameAudioSettings();
// Starts the stream with the devices and sizes of CurrentSettings; a rate or
// size it cannot run with is reported and the key's default used
// (AudioSettingNumbers.h). False, with a running stream left alone, when a
// device is not found.
bool ApplyAudioSettings();
// (Re)opens and starts the duplex stream; channels count from 0. nChannels
// each way, but an input device that has one channel opens with that one
// (StreamInputChannels). The plug-in gets the block size (CurrentSettings'
// signal vector size, bounded as ApplyAudioSettings bounds the others) and
// rate and is reset before every attempt. On success CurrentSettings is
// copied into RunningSettings.
bool StartAudioStream(uint32_t inputDevice, uint32_t outputDevice, uint32_t sampleRate,
                      uint32_t ioVectorFrames, uint32_t nChannels, uint32_t firstInputChannel,
                      uint32_t firstOutputChannel);

// Stops the stream at once, when it runs, and closes it, when it is open;
// a library error on the way is reported.
void AbortAndCloseAudioStream();

// The value of a decimal text as the standard text-to-integer conversion
// reads it: leading blanks, a sign, digits up to the first other character;
// 0 without digits.
uint32_t DecimalValue(const char* text);
