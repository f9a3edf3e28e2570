#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "JackServerSlot.h"

// A JACK server of the test's own with the dummy driver: no sound card, a
// period of 256 frames at 48 kHz. Clients of this process find it through
// JACK_DEFAULT_SERVER, which the constructor sets. Its name is one of the
// build folder's few (see JackServerSlot.h); it is stopped cleanly at the
// end, and dies with the test process however that ends.
class JackServer {
 public:
  static constexpr unsigned kRate = 48000;
  static constexpr unsigned kPeriod = 256;

  JackServer();
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // False when the server did not take clients in time.
  bool Ready() const { return mReady; }
  // Why it is not ready, with the server's own last words.
  const std::string& Failure() const { return mFailure; }
  // The same, whole the first time it is asked and as a pointer back to it
  // afterwards, so that a run of many tests tells it once.
  std::string FailureOnce() const;
  const std::string& Name() const { return mName; }

  // Stops the server as its user would (SIGTERM), killing it only when it
  // does not end in time. Its clients stay, cut off.
  void Stop();

 private:
  void Start();
  void Launch();
  bool WaitUntilReady(std::chrono::steady_clock::time_point deadline);
  bool NameHeldByADeadServer() const;
  std::string ServerOutput() const;

  std::unique_ptr<JackServerSlot> mSlot;
  std::string mName;
  pid_t mPid = -1;
  bool mReady = false;
  std::string mFailure;
  mutable bool mFailureTold = false;
};
