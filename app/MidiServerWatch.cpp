#include "app/MidiServerWatch.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/MidiPorts.h"

namespace {

constexpr auto kLongestCycleWait = std::chrono::seconds(2);
constexpr auto kCyclePoll = std::chrono::milliseconds(1);
constexpr unsigned kCyclesToAwait = 2;

jack_client_t* Watch = nullptr;
std::atomic<bool> Gone{false};
std::atomic<unsigned> Cycles{0};

void OnServerGone(void* /*arg*/) { Gone = true; }

int OnCycle(jack_nframes_t /*frames*/, void* /*arg*/) {
  Cycles.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

// Objects that libjack may have freed the clients of: reachable for as long
// as the process runs, so that they are neither deleted nor taken for leaks.
std::vector<RtMidi*>& SetAside() {
  static auto* objects = new std::vector<RtMidi*>;
  return *objects;
}

// Null without a server. A client of a server that went is never closed:
// opening this one has had libjack free it already.
jack_client_t* OpenWatch() {
  jack_client_t* watch = jack_client_open("BrivoxAxebench MIDI watch", JackNoStartServer, nullptr);
  if (!watch) return nullptr;
  Gone = false;
  jack_on_shutdown(watch, OnServerGone, nullptr);
  jack_set_process_callback(watch, OnCycle, nullptr);
  jack_activate(watch);
  return watch;
}

}  // namespace

void WatchMidiServer() {
  if (Watch) return;
  Gone = false;
  Watch = OpenWatch();
}

bool WatchReturnedMidiServer() {
  if (!MidiServerGone()) return false;
  jack_client_t* watch = OpenWatch();
  if (!watch) return false;
  Watch = watch;
  return true;
}

void StopWatchingMidiServer() {
  // After the server's end the client may be freed already.
  if (Watch && !Gone) jack_client_close(Watch);
  Watch = nullptr;
}

bool MidiServerGone() { return Watch && Gone; }

void SetAsideMidiObjectsOfGoneServer() {
  if (!MidiServerGone()) return;
  if (MidiIn) SetAside().push_back(MidiIn);
  if (MidiOut) SetAside().push_back(MidiOut);
  MidiIn = nullptr;
  MidiOut = nullptr;
}

void AwaitMidiServerCycles() {
  if (!Watch || Gone) return;
  const unsigned start = Cycles.load(std::memory_order_relaxed);
  const auto deadline = std::chrono::steady_clock::now() + kLongestCycleWait;
  while (Cycles.load(std::memory_order_relaxed) - start < kCyclesToAwait && !Gone &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kCyclePoll);
  }
}
