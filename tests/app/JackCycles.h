#pragma once

#include <jack/jack.h>

#include <atomic>
#include <chrono>

// A client of the test's own that counts the server's process cycles and the
// xruns the server reports, so that a test can wait for cycles to pass and
// learn whether the server ran late meanwhile.
class JackCycles {
 public:
  JackCycles();
  ~JackCycles();
  JackCycles(const JackCycles&) = delete;
  JackCycles& operator=(const JackCycles&) = delete;

  bool Opened() const { return mClient != nullptr; }
  // Waits until count more cycles have run, at most timeout; false when they
  // did not.
  bool WaitForCycles(unsigned count, std::chrono::seconds timeout = std::chrono::seconds(30)) const;
  unsigned Cycles() const { return mCycles.load(); }
  // The xruns the server has reported to this client so far.
  unsigned Xruns() const { return mXruns.load(); }
  // Waits until every report that the server sent before the call has
  // arrived: a notice that it sends afterwards to this client comes in after
  // them. False when none came within timeout.
  bool CatchUpWithReports(std::chrono::seconds timeout = std::chrono::seconds(30));

 private:
  static int Process(jack_nframes_t frames, void* arg);
  static int OnXrun(void* arg);
  static void OnPortRegistration(jack_port_id_t port, int registered, void* arg);

  jack_client_t* mClient = nullptr;
  std::atomic<unsigned> mCycles{0};
  std::atomic<unsigned> mXruns{0};
  std::atomic<unsigned> mRegistrations{0};
};
