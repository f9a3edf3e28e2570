#include "StandInAudioApi.h"

#include <chrono>

namespace {

// Fast enough that a test of many rounds takes no time, slow enough that a
// loop which never stops makes a bounded flood.
constexpr auto kRoundTime = std::chrono::milliseconds(2);
// Bounds a stall, so the loop goes on even if a test never ends it.
constexpr auto kLongestStall = std::chrono::seconds(20);
constexpr unsigned kChannels = 2;

}  // namespace

StandInAudioApi::~StandInAudioApi() { JoinLoop(); }

RtAudio::DeviceInfo StandInAudioApi::getDeviceInfo(unsigned int /*device*/) {
  RtAudio::DeviceInfo info;
  info.probed = true;
  info.name = kDeviceName;
  info.inputChannels = info.outputChannels = info.duplexChannels = kChannels;
  info.isDefaultInput = info.isDefaultOutput = true;
  info.sampleRates = {44100, 48000};
  info.preferredSampleRate = 44100;
  info.nativeFormats = RTAUDIO_FLOAT32;
  return info;
}

bool StandInAudioApi::probeDeviceOpen(unsigned int /*device*/, StreamMode mode,
                                      unsigned int /*channels*/, unsigned int /*firstChannel*/,
                                      unsigned int sampleRate, RtAudioFormat format,
                                      unsigned int* bufferSize, RtAudio::StreamOptions* options) {
  if (mGone) {
    errorText_ = "StandInAudioApi: no server to connect to.";
    return false;
  }
  // A new open clears a lost connection, and only an open resets mBroken.
  mBroken = false;
  // A second open before a close makes the stream DUPLEX, and closeStream resets the mode to
  // UNINITIALIZED.
  stream_.mode = stream_.mode == UNINITIALIZED ? mode : DUPLEX;
  stream_.sampleRate = sampleRate;
  stream_.bufferSize = *bufferSize;
  stream_.userFormat = format;
  stream_.nBuffers = options ? options->numberOfBuffers : 0;
  mBuffersAsked = stream_.nBuffers;
  // Two interleaved channels of bufferSize frames each, so 512 frames give 1024 values.
  mOutput.assign(kChannels * *bufferSize, 0.0);
  mInput.assign(kChannels * *bufferSize, 0.0);
  return true;
}

void StandInAudioApi::startStream() {
  // Joins a loop that ended by itself, because assigning over a joinable std::thread terminates
  // the program.
  JoinLoop();
  mPlayedRounds = 0;
  mFailedRounds = 0;
  mLoopEnded = false;
  mRunning = true;
  stream_.state = STREAM_RUNNING;
  mThread = std::thread([this] { Loop(); });
}

void StandInAudioApi::abortStream() {
  if (stream_.state != STREAM_RUNNING) return;
  {
    // Waits for the round under way, as the library's stop does.
    const std::lock_guard<std::mutex> lock(mStreamLock);
    mRunning = false;
  }
  JoinLoop();
  stream_.state = STREAM_STOPPED;
}

void StandInAudioApi::closeStream() {
  abortStream();
  stream_.state = STREAM_CLOSED;
  stream_.mode = UNINITIALIZED;
}

void StandInAudioApi::Stall() {
  const std::lock_guard<std::mutex> lock(mStallLock);
  mStalled = true;
}

void StandInAudioApi::EndStall() {
  {
    const std::lock_guard<std::mutex> lock(mStallLock);
    mStalled = false;
  }
  mStallEnded.notify_all();
}

void StandInAudioApi::Loop() {
  // Read once, when the loop starts.
  const auto callback = reinterpret_cast<RtAudioCallback>(stream_.callbackInfo.callback);
  const unsigned frames = stream_.bufferSize;
  while (mRunning) {
    // A return of 2 ends the loop with no write or read, and mRunning stays true, so stream_.state
    // still says running.
    if (callback(mOutput.data(), mInput.data(), frames, 0.0, 0, stream_.callbackInfo.userData) ==
        2) {
      mLoopEnded = true;
      return;
    }
    InputAndOutput();
    std::this_thread::sleep_for(kRoundTime);
  }
}

void StandInAudioApi::InputAndOutput() {
  const std::lock_guard<std::mutex> lock(mStreamLock);
  // Checked again under the lock, so a stop that took the lock after the callback ran skips this
  // round.
  if (!mRunning) return;
  // Once gone, the connection stays broken until the next open, even after ComeBack.
  if (mGone) mBroken = true;
  if (mBroken) {
    ++mFailedRounds;
    errorText_ = "RtApiPulse::callbackEvent: audio write error, Connection terminated.";
    error(RtAudioError::WARNING);
    errorText_ = "RtApiPulse::callbackEvent: audio read error, Connection terminated.";
    error(RtAudioError::WARNING);
    return;
  }
  // mStalling is true only while a stalled round waits, and with no stall the wait returns at
  // once.
  std::unique_lock<std::mutex> stall(mStallLock);
  mStalling = mStalled;
  mStallEnded.wait_for(stall, kLongestStall, [this] { return !mStalled; });
  mStalling = false;
  ++mPlayedRounds;
}

void StandInAudioApi::JoinLoop() {
  // Never joins from the loop thread itself, which std::thread forbids, for example when the
  // callback stops or closes the stream.
  if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

StandInAudio::StandInAudio(RtAudio::Api api) : RtAudio(RtAudio::LINUX_ALSA) {
  delete rtapi_;
  rtapi_ = new StandInAudioApi(api);
}
