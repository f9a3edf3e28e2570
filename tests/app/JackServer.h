#pragma once

#include <sys/types.h>

#include <string>

// A JACK server of the test's own with the dummy driver: no sound card, a
// period of 256 frames at 48 kHz. Clients of this process find it through
// JACK_DEFAULT_SERVER, which the constructor sets. The server dies with the
// test process, however that ends.
class JackServer {
 public:
  static constexpr unsigned kRate = 48000;
  static constexpr unsigned kPeriod = 256;

  JackServer();
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // False when the server did not take clients within ten seconds.
  bool Ready() const { return mReady; }
  const std::string& Name() const { return mName; }

 private:
  bool WaitUntilReady();

  std::string mName;
  pid_t mPid = -1;
  bool mReady = false;
};
