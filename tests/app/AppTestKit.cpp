/*
 * Backs the test kit for the program's tests. A debug-output hook, installed during static
 * initialisation, appends every debug text to one string under a mutex, so a reader or a clear
 * never sees half a text while another thread writes. The retry helpers call a condition every 50
 * ms until it holds or thirty seconds pass.
 */
#include "AppTestKit.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "app/AudioDevices.h"
#include "app/StandalonePlatform.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

std::mutex gTextsLock;
std::string gTexts;

// The MIDI input thread writes debug texts too.
const bool gHooked = [] {
  winapi::SetDebugOutputHook([](const char* text) {
    std::lock_guard<std::mutex> lock(gTextsLock);
    gTexts += text;
  });
  return true;
}();

}  // namespace

void apptest::SetLocalAppDataFolder(const std::string& folder) {
  // No folder can be made under /proc.
  setenv("XDG_CONFIG_HOME", folder.empty() ? "/proc/axebench-no-folder" : folder.c_str(), 1);
}

std::string apptest::DebugTexts() {
  std::lock_guard<std::mutex> lock(gTextsLock);
  return gTexts;
}

void apptest::ClearDebugTexts() {
  std::lock_guard<std::mutex> lock(gTextsLock);
  gTexts.clear();
}

// This is the first driver number whose API is JACK. When no driver is JACK, it returns
// AudioDriverCount(), one past the last driver.
unsigned apptest::JackDriverType() {
  unsigned jack = 0;
  while (jack < AudioDriverCount() && AudioDriverApi(jack) != RtAudio::UNIX_JACK) ++jack;
  return jack;
}

namespace {

// Tries until done, at most thirty seconds.
bool RetryUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (true) {
    if (done()) return true;
    // The deadline is checked only after a failed try, so done runs at least once even when it can
    // never succeed.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

bool apptest::ScanUntilListed(const char* name) {
  return RetryUntil([name] {
    ScanAudioDevices();
    return FindAudioDeviceIndex(name) >= 0;
  });
}

bool apptest::ApplyUntilRunning() {
  return RetryUntil([] { return ApplyAudioSettings() && Audio->isStreamRunning(); });
}
