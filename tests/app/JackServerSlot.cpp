#include "JackServerSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);

// The same folder gives the same names in every run (FNV-1a), so that a run
// reclaims the places its crashed runs left; two build folders do not share
// names, so that their tests can run at once.
std::string FolderTag(const std::string& folder) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : folder) hash = (hash ^ c) * 16777619u;
  char tag[9];
  std::snprintf(tag, sizeof tag, "%08x", hash);
  return tag;
}

}  // namespace

std::string JackServerSlot::Folder() { return AXEBENCH_JACK_SLOTS; }

JackServerSlot::JackServerSlot(std::chrono::seconds timeout) {
  std::error_code ignored;
  std::filesystem::create_directories(Folder(), ignored);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    for (int slot = 0; slot < kSlots; ++slot) {
      if (TryTake(slot)) return;
    }
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kPollInterval);
  }
}

JackServerSlot::~JackServerSlot() {
  if (mLock >= 0) close(mLock);
}

void JackServerSlot::HandToServer() const {
  if (mLock >= 0) fcntl(mLock, F_SETFD, 0);
}

std::string JackServerSlot::LogFile() const { return Folder() + "/" + mServerName + ".log"; }

bool JackServerSlot::TryTake(int slot) {
  const std::string name = "axebench-" + FolderTag(Folder()) + "-" + std::to_string(slot);
  // The lock goes with the process, however it ends; only the server's
  // process inherits it (HandToServer).
  const int lock =
      open((Folder() + "/" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) return false;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    close(lock);
    return false;
  }
  mLock = lock;
  mServerName = name;
  return true;
}
