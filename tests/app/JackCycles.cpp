#include "JackCycles.h"

#include <string>
#include <thread>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

template <typename Done>
bool WaitUntil(Done done, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

JackCycles::JackCycles() {
  mClient = jack_client_open("axebench-cycles", JackNoStartServer, nullptr);
  if (!mClient) return;
  jack_set_process_callback(mClient, Process, this);
  jack_set_xrun_callback(mClient, OnXrun, this);
  jack_set_port_registration_callback(mClient, OnPortRegistration, this);
  jack_activate(mClient);
}

JackCycles::~JackCycles() {
  if (mClient) jack_client_close(mClient);
}

int JackCycles::Process(jack_nframes_t /*frames*/, void* arg) {
  static_cast<JackCycles*>(arg)->mCycles.fetch_add(1);
  return 0;
}

int JackCycles::OnXrun(void* arg) {
  static_cast<JackCycles*>(arg)->mXruns.fetch_add(1);
  return 0;
}

void JackCycles::OnPortRegistration(jack_port_id_t /*port*/, int /*registered*/, void* arg) {
  static_cast<JackCycles*>(arg)->mRegistrations.fetch_add(1);
}

bool JackCycles::WaitForCycles(unsigned count, std::chrono::seconds timeout) const {
  const unsigned start = mCycles.load();
  return WaitUntil([&] { return mCycles.load() - start >= count; }, timeout);
}

bool JackCycles::CatchUpWithReports(std::chrono::seconds timeout) {
  if (!mClient) return false;
  // The server's request thread passes xrun reports and port registrations
  // alike to each client's one notice channel, in the order it handles them:
  // once this port's notice is here, so is every xrun report handled before.
  const unsigned before = mRegistrations.load();
  jack_port_t* marker =
      jack_port_register(mClient, "marker", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  if (!marker) return false;
  const bool caughtUp = WaitUntil([&] { return mRegistrations.load() != before; }, timeout);
  jack_port_unregister(mClient, marker);
  return caughtUp;
}
