#pragma once

#include <chrono>
#include <string>

// One of a few fixed JACK server names of this build folder, held through a
// lock file in the folder for as long as the object lives. The server
// registry of the machine has eight places, and a server that dies without a
// clean stop keeps its place until a server of the same name starts again:
// with fixed names, the next test that takes the slot gets the place back,
// where a name of its own would lose it for good.
class JackServerSlot {
 public:
  static constexpr int kSlots = 2;

  // Waits until a slot is free, at most timeout; Taken() tells.
  explicit JackServerSlot(std::chrono::seconds timeout);
  ~JackServerSlot();
  JackServerSlot(const JackServerSlot&) = delete;
  JackServerSlot& operator=(const JackServerSlot&) = delete;

  bool Taken() const { return mLock >= 0; }
  // The server name that goes with the slot.
  const std::string& ServerName() const { return mServerName; }
  // A file of the slot's own, for the server's output.
  std::string LogFile() const;
  // For the server's process, between fork and exec: the server holds the
  // slot too, so that it comes free only once the test process and its
  // server have both ended. A test process that dies leaves its server to
  // stop on its own, and the next taker must not start one of the same name
  // before then.
  void HandToServer() const;
  // Where the slots are, for reports.
  static std::string Folder();

 private:
  bool TryTake(int slot);

  int mLock = -1;
  std::string mServerName;
};
