#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The test's side of the program's stream: a player that plays a known
// signal into the program's inputs and a recorder that keeps what comes out,
// as two JACK clients, so that in each period the player runs before the
// program and the recorder after it. Both read the program's callback count:
// the player before the period's callback, the recorder after it, which ties
// what was played to what came out whatever the server's clock says.
class JackLoop {
 public:
  // One period as the recorder saw it, with the program's callback count at
  // that moment: the recorder runs after the program's callback of the same
  // period.
  struct Period {
    uint32_t callbackCount;
    // Both connections were in place since the period before.
    bool linked;
  };

  static constexpr size_t kMaxPeriods = 400;

  // What the player plays on channel c as its frame n.
  static float Played(int channel, uint64_t n);

  // callbackCount: the program's count of calls, read once a period.
  explicit JackLoop(const std::atomic<uint32_t>* callbackCount);
  ~JackLoop();
  JackLoop(const JackLoop&) = delete;
  JackLoop& operator=(const JackLoop&) = delete;

  bool Opened() const { return mPlayer && mRecorder; }
  // Connects player and recorder to the program's stream ports (new ones
  // after every start) and records from the next period on, afresh.
  bool LinkToProgram();
  // Returns once no period of the player or the recorder writes any more.
  void StopRecording();

  // Waits until a period with this callback count has been recorded, at
  // most timeoutSeconds.
  bool WaitForCallback(uint32_t count, double timeoutSeconds);
  size_t RecordedPeriods() const { return mRecorded.load(); }
  const Period& PeriodAt(size_t p) const { return mPeriods[p]; }
  float Recorded(int channel, size_t period, size_t frame) const;
  // The player's frame that began the input of the program's call; -1 when
  // the player did not see that call coming.
  int64_t PlayedStartOfCall(uint32_t callbackCount) const;

 private:
  static int PlayerProcess(jack_nframes_t nframes, void* arg);
  static int RecorderProcess(jack_nframes_t nframes, void* arg);
  static std::vector<std::string> ProgramPorts(jack_client_t* client, const char* pattern);

  // A period of the player or the recorder while it runs: it counts in
  // mVisits before it reads mArmed, so that StopRecording, which clears
  // mArmed before it waits for mVisits to drop to 0, either is seen or waits.
  class Visit {
   public:
    explicit Visit(JackLoop& loop) : mLoop(loop) { ++mLoop.mVisits; }
    ~Visit() { --mLoop.mVisits; }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;
    bool Armed() const { return mLoop.mArmed.load(); }

   private:
    JackLoop& mLoop;
  };

  const std::atomic<uint32_t>* mCallbackCount;
  jack_client_t* mPlayer = nullptr;
  jack_client_t* mRecorder = nullptr;
  jack_port_t* mPlayerPorts[2] = {};
  jack_port_t* mRecorderPorts[2] = {};
  std::atomic<bool> mArmed{false};
  std::atomic<int> mVisits{0};
  std::atomic<bool> mLinked{false};
  bool mLinkedLastPeriod = false;
  std::atomic<size_t> mRecorded{0};
  uint64_t mPlayedFrames = 0;
  std::vector<int64_t> mPlayedStarts;
  std::vector<Period> mPeriods;
  std::vector<float> mSamples[2];
  size_t mPeriodFrames = 0;
};
