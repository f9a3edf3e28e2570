#include "app/AudioDevices.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/AudioSettingNumbers.h"
#include "app/AudioStreamCallback.h"
#include "app/AudioStreamFailure.h"
#include "app/DebugPrint.h"
#include "app/DefaultDeviceChoice.h"
#include "app/JackStreamPorts.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "platform/framework/standalone/IPlugStandalone.h"

RtAudio* Audio = nullptr;
std::vector<std::string> AudioDeviceNames;
std::vector<uint32_t> InputCapableDevices;
std::vector<uint32_t> OutputCapableDevices;
std::vector<unsigned> AudioDeviceInputChannels;
int32_t DefaultInputDevice = -1;
int32_t DefaultOutputDevice = -1;
uint32_t IOVectorFrames = 512;
uint32_t SignalVectorFrames = 32;
RtAudio* (*MakeAudioObject)(RtAudio::Api api) = [](RtAudio::Api api) { return new RtAudio(api); };
std::function<RtAudio::DeviceInfo(uint32_t)> AudioDeviceInfoAt = [](uint32_t index) {
  return Audio ? Audio->getDeviceInfo(index) : RtAudio::DeviceInfo{};
};

namespace {

// A driver that lists itself among the devices without being one.
constexpr const char* kNotADevice = "Generic Low Latency ASIO Driver";
constexpr uint32_t kStereo = 2;

bool SameText(const char* a, const char* b) {
  return std::strncmp(a, b, StandaloneSettings::kTextSize) == 0;
}

// A stored name; for the default name when no device is called that, the
// device that name stands for (DefaultDeviceChoice.h).
int32_t FindStoredDevice(const char* name, const char* defaultName, int32_t defaultChoice) {
  const int32_t index = FindAudioDeviceIndex(name);
  if (index >= 0 || std::strcmp(name, defaultName) != 0) return index;
  return defaultChoice;
}

// The default input is the one choice the program makes for the user that
// can record a sound server's monitor, so it says what it took.
int32_t FindStoredInputDevice(const char* name, int32_t outputDevice) {
  const char* defaultName = DefaultAudioInputDeviceName();
  const int32_t named = FindAudioDeviceIndex(name);
  if (named >= 0 || std::strcmp(name, defaultName) != 0) return named;
  const int32_t choice = DefaultInputDeviceFor(outputDevice);
  if (choice < 0) {
    std::printf("%s input: none found\n", defaultName);
  } else {
    std::printf("%s input: %s\n", defaultName, AudioDeviceNames[choice].c_str());
  }
  return choice;
}

// A device known to have one input channel opens with that one.
uint32_t InputChannelsOf(uint32_t device, uint32_t nChannels) {
  const bool mono =
      device < AudioDeviceInputChannels.size() && AudioDeviceInputChannels[device] == 1;
  return mono ? 1 : nChannels;
}

const char* NameForDebugText(uint32_t index) {
  return index < AudioDeviceNames.size() ? AudioDeviceNames[index].c_str() : "";
}

// PulseAudio's playback buffer is otherwise the server's default, about a
// tenth of a second whatever the I/O size. Two I/O buffers bound it (one
// being played, one written), but never below about 20 ms: a server that
// wakes every few milliseconds underruns a shorter one. The other drivers'
// buffering follows the I/O size already.
unsigned StreamBufferCount(RtAudio::Api api, uint32_t ioVectorFrames, uint32_t sampleRate) {
  if (api != RtAudio::LINUX_PULSE) return 0;
  constexpr uint64_t kLeastPlaybackMilliseconds = 20;
  const uint64_t leastFrames = kLeastPlaybackMilliseconds * sampleRate / 1000;
  const uint64_t frames = ioVectorFrames ? ioVectorFrames : 1;
  return static_cast<unsigned>(std::max<uint64_t>(2, (leastFrames + frames - 1) / frames));
}

void PreparePlugIn(uint32_t sampleRate) {
  PluginInstance->SetBlockSize(static_cast<int>(SignalVectorFrames));
  PluginInstance->SetSampleRate(static_cast<double>(sampleRate));
  PluginInstance->Reset();
}

}  // namespace

bool SelectAudioDriver() {
  if (Audio) {
    if (Audio->isStreamOpen()) Audio->closeStream();
    delete Audio;
    Audio = nullptr;
  }
  NoteAudioStreamOpened(nullptr);
  try {
    Audio = MakeAudioObject(AudioDriverApi(CurrentSettings->driverType));
  } catch (const RtAudioError& error) {
    error.printMessage();
  }
  return Audio != nullptr;
}

void ScanAudioDevices() {
  InputCapableDevices.clear();
  OutputCapableDevices.clear();
  AudioDeviceNames.clear();
  AudioDeviceInputChannels.clear();
  DefaultInputDevice = DefaultOutputDevice = -1;
  if (!Audio) return;
  unsigned count = 0;
  try {
    count = Audio->getDeviceCount();
  } catch (const RtAudioError& error) {
    error.printMessage();
    return;
  }
  for (unsigned i = 0; i < count; ++i) AddAudioDevice(ProbeAudioDevice(*Audio, i));
}

AudioDeviceProbe ProbeAudioDevice(RtAudio& audio, unsigned index) {
  AudioDeviceProbe probe;
  try {
    const RtAudio::DeviceInfo info = audio.getDeviceInfo(index);
    probe.probed = info.probed;
    probe.name = AudioDeviceDisplayName(info.name);
    probe.inputChannels = info.inputChannels;
    probe.outputChannels = info.outputChannels;
    probe.isDefaultInput = info.isDefaultInput;
    probe.isDefaultOutput = info.isDefaultOutput;
  } catch (const std::exception& error) {
    // The list keeps one entry per device index, so this one stays, unusable.
    std::fprintf(stderr, "audio device %u: %s\n", index, error.what());
    probe = AudioDeviceProbe();
    probe.name = "device " + std::to_string(index);
  }
  return probe;
}

void AddAudioDevice(const AudioDeviceProbe& probe) {
  const uint32_t index = static_cast<uint32_t>(AudioDeviceNames.size());
  AudioDeviceNames.push_back(probe.name);
  // By index, whatever a caller left behind that cleared only the names.
  AudioDeviceInputChannels.resize(index);
  AudioDeviceInputChannels.push_back(probe.probed ? probe.inputChannels : 0);
  if (!probe.probed || probe.name == kNotADevice) {
    std::printf("%s: Probe Status = Unsuccessful\n", probe.name.c_str());
    return;
  }
  if (probe.inputChannels > 0) {
    InputCapableDevices.push_back(index);
    if (probe.isDefaultInput && DefaultInputDevice < 0) DefaultInputDevice = index;
  }
  if (probe.outputChannels > 0) {
    OutputCapableDevices.push_back(index);
    if (probe.isDefaultOutput && DefaultOutputDevice < 0) DefaultOutputDevice = index;
  }
}

std::string AudioDeviceNameAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= AudioDeviceNames.size()) {
    throw std::out_of_range("no audio device at index " + std::to_string(index));
  }
  return AudioDeviceNames[index];
}

int32_t FindAudioDeviceIndex(const char* name) {
  for (size_t i = 0; i < AudioDeviceNames.size(); ++i) {
    if (NameInField(AudioDeviceNames[i], name)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool SameAudioSettings() {
  const StandaloneSettings& a = *CurrentSettings;
  const StandaloneSettings& b = *DialogBackupSettings;
  return a.driverType == b.driverType && SameText(a.audioInputDevice, b.audioInputDevice) &&
         SameText(a.audioOutputDevice, b.audioOutputDevice) &&
         SameText(a.sampleRate, b.sampleRate) && SameText(a.ioVectorSize, b.ioVectorSize) &&
         SameText(a.signalVectorSize, b.signalVectorSize) &&
         a.firstInputChannel == b.firstInputChannel &&
         a.secondInputChannel == b.secondInputChannel &&
         a.firstOutputChannel == b.firstOutputChannel &&
         a.secondOutputChannel == b.secondOutputChannel &&
         LoadSharedField(a.monoInput) == LoadSharedField(b.monoInput);
}

bool ApplyAudioSettings() {
  const StandaloneSettings& s = *CurrentSettings;
  const int32_t outputDevice = FindStoredDevice(s.audioOutputDevice, DefaultAudioOutputDeviceName(),
                                                DefaultOutputDeviceChoice());
  if (outputDevice < 0) return false;
  const int32_t inputDevice = AudioDriverSharesOneDevice(s.driverType)
                                  ? outputDevice
                                  : FindStoredInputDevice(s.audioInputDevice, outputDevice);
  if (inputDevice < 0) return false;
  return StartAudioStream(inputDevice, outputDevice, SampleRateSetting(s.sampleRate),
                          IOVectorSizeSetting(s.ioVectorSize), kStereo, s.firstInputChannel - 1u,
                          s.firstOutputChannel - 1u);
}

bool StartAudioStream(uint32_t inputDevice, uint32_t outputDevice, uint32_t sampleRate,
                      uint32_t ioVectorFrames, uint32_t nChannels, uint32_t firstInputChannel,
                      uint32_t firstOutputChannel) {
  if (!Audio) return false;
  AbortAndCloseAudioStream();
  // Channel 0 of the settings comes here as the last possible channel; past
  // it the library would look up ports beyond its own tables.
  if (firstInputChannel > UINT32_MAX - nChannels || firstOutputChannel > UINT32_MAX - nChannels) {
    std::fprintf(stderr, "audio channels %u and %u: no such channels\n", firstInputChannel + 1,
                 firstOutputChannel + 1);
    return false;
  }
  StreamInputChannels = InputChannelsOf(inputDevice, nChannels);
  RtAudio::StreamParameters input{inputDevice, StreamInputChannels, firstInputChannel};
  RtAudio::StreamParameters output{outputDevice, nChannels, firstOutputChannel};
  IOVectorFrames = ioVectorFrames;
  SignalVectorFrames = SignalVectorSizeSetting(CurrentSettings->signalVectorSize);
  DebugPrint(
      "\ntrying to start audio stream @ %i sr, %i iovs, %i sigvs\nindev = %i:%s\noutdev = "
      "%i:%s\n",
      static_cast<int>(sampleRate), static_cast<int>(ioVectorFrames),
      static_cast<int>(SignalVectorFrames), static_cast<int>(inputDevice),
      NameForDebugText(inputDevice), static_cast<int>(outputDevice),
      NameForDebugText(outputDevice));
  RtAudio::StreamOptions options;
  options.flags = RTAUDIO_NONINTERLEAVED;
  options.numberOfBuffers = StreamBufferCount(Audio->getCurrentApi(), ioVectorFrames, sampleRate);
  options.priority = 0;
  CallbackCount = 0;
  FadeInGain = 0.0;
  PreparePlugIn(sampleRate);
  // JACK's ports are wired by the program, not by the library.
  std::unique_ptr<JackStreamPorts> jackPorts;
  if (Audio->getCurrentApi() == RtAudio::UNIX_JACK) {
    jackPorts = std::make_unique<JackStreamPorts>();
    if (!jackPorts->PrepareOpen(NameForDebugText(outputDevice), &output, &input, &options)) {
      return false;
    }
  }
  BeginAudioStreamStart();
  try {
    Audio->openStream(&output, &input, RTAUDIO_FLOAT64, sampleRate, &IOVectorFrames,
                      AudioStreamCallback, nullptr, &options, OnAudioStreamError);
    NoteAudioStreamOpened(Audio);
    Audio->startStream();
  } catch (const RtAudioError& error) {
    error.printMessage();
    return false;
  }
  // Once open, the stream's errors come to OnAudioStreamError, not here.
  if (AudioStreamStartFailed()) return false;
  if (jackPorts) {
    jackPorts->Connect(NameForDebugText(inputDevice), firstInputChannel, StreamInputChannels,
                       NameForDebugText(outputDevice), firstOutputChannel, nChannels);
  }
  *RunningSettings = *CurrentSettings;
  return true;
}

void AbortAndCloseAudioStream() {
  if (!Audio || !Audio->isStreamOpen()) return;
  if (Audio->isStreamRunning()) {
    try {
      Audio->abortStream();
    } catch (const RtAudioError& error) {
      error.printMessage();
    }
  }
  Audio->closeStream();
}

uint32_t DecimalValue(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  // Out of int's range the standard conversion's result is undefined; the
  // nearest int is as good a reading as any.
  const long long bounded = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value;
  return static_cast<uint32_t>(static_cast<int>(bounded));
}
