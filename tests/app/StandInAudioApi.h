#pragma once

#include <rtaudio/RtAudio.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A back end of the audio library's own kind, for what no server in a test
// can be made to do: one device, "Stand-in", with two channels each way, and
// a stream whose thread loops as the library's PulseAudio back end does:
// the program's callback, then a write and a read under the stream's lock;
// 2 from the callback stops the loop at once. The test makes the server go
// away (every write and read of the stream then fails at once and is
// reported through the library's error path, like the real loop's, also
// after the server is back: only a stream opened anew plays; no stream opens
// while it is away), or the source stall (the read
// blocks, holding the stream's lock, until the stall ends or twenty
// seconds pass).
class StandInAudioApi : public RtApi {
 public:
  static constexpr const char* kDeviceName = "Stand-in";

  explicit StandInAudioApi(RtAudio::Api api) : mApi(api) {}
  ~StandInAudioApi() override;

  RtAudio::Api getCurrentApi() override { return mApi; }
  unsigned int getDeviceCount() override { return 1; }
  RtAudio::DeviceInfo getDeviceInfo(unsigned int device) override;
  void startStream() override;
  void stopStream() override { abortStream(); }
  void abortStream() override;
  void closeStream() override;

  void GoAway() { mGone = true; }
  void ComeBack() { mGone = false; }
  void Stall();
  void EndStall();

  // Rounds whose write and read failed, since the last start.
  unsigned FailedRounds() const { return mFailedRounds; }
  // The loop has ended by itself (the callback asked it to stop).
  bool LoopEnded() const { return mLoopEnded; }
  // The loop is blocked in a stalled read.
  bool Stalling() const { return mStalling; }
  // Rounds whose write and read went through, since the last start.
  unsigned PlayedRounds() const { return mPlayedRounds; }
  // What the last open was asked for.
  unsigned BuffersAsked() const { return mBuffersAsked; }

 protected:
  bool probeDeviceOpen(unsigned int device, StreamMode mode, unsigned int channels,
                       unsigned int firstChannel, unsigned int sampleRate, RtAudioFormat format,
                       unsigned int* bufferSize, RtAudio::StreamOptions* options) override;

 private:
  void Loop();
  // One write and read, under the stream's lock.
  void InputAndOutput();
  void JoinLoop();

  const RtAudio::Api mApi;
  std::atomic<bool> mGone{false};
  std::atomic<bool> mRunning{false};
  std::atomic<bool> mLoopEnded{false};
  std::atomic<unsigned> mFailedRounds{0};
  std::atomic<unsigned> mPlayedRounds{0};
  // The stream's connection to the server was lost.
  std::atomic<bool> mBroken{false};
  std::atomic<bool> mStalling{false};
  unsigned mBuffersAsked = 0;
  std::vector<double> mOutput;
  std::vector<double> mInput;
  std::mutex mStreamLock;
  std::mutex mStallLock;
  std::condition_variable mStallEnded;
  bool mStalled = false;
  std::thread mThread;
};

// An RtAudio object over a StandInAudioApi, which it owns.
class StandInAudio : public RtAudio {
 public:
  explicit StandInAudio(RtAudio::Api api);
  StandInAudioApi& Api() { return *static_cast<StandInAudioApi*>(rtapi_); }
};
