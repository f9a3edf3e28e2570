/*
 * Runs two JACK clients that form a test loop around the program's stream. PlayerProcess writes a
 * fixed pair of sines and, while armed, notes the frame each coming program call starts from.
 * RecorderProcess copies each armed period into mSamples, together with the callback count it saw.
 * LinkToProgram disarms, resets the records, rearms and connects to the program's ports.
 * StopRecording waits until no period is inside a Visit, so the test can read the buffers.
 */
#include "JackLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// Regular expressions for jack_get_ports, matching the ports of the RtApiJack client whose names
// begin with inport or outport.
constexpr const char* kProgramInputs = "^RtApiJack:inport";
constexpr const char* kProgramOutputs = "^RtApiJack:outport";

jack_client_t* OpenClient(const char* name) {
  jack_status_t status;
  return jack_client_open(name, JackNoStartServer, &status);
}

}  // namespace

float JackLoop::Played(int channel, uint64_t n) {
  constexpr double kTwoPi = 6.283185307179586;
  // 220 Hz on the left, 330 Hz on the right, whole cycles in every second.
  const double phase = kTwoPi * (220.0 + 110.0 * channel) * static_cast<double>(n % 48000) / 48000.0;
  return static_cast<float>(0.3 * std::sin(phase));
}

JackLoop::JackLoop(const std::atomic<uint32_t>* callbackCount)
    : mCallbackCount(callbackCount), mPlayedStarts(kMaxPeriods + 1, -1), mPeriods(kMaxPeriods) {
  mPlayer = OpenClient("axebench-player");
  mRecorder = OpenClient("axebench-recorder");
  if (!Opened()) return;
  // The period size is read once here, and RecorderProcess skips any period of another size.
  mPeriodFrames = jack_get_buffer_size(mRecorder);
  for (std::vector<float>& samples : mSamples) samples.assign(kMaxPeriods * mPeriodFrames, 0.0f);
  const char* names[2] = {"ch0", "ch1"};
  for (int c = 0; c < 2; ++c) {
    mPlayerPorts[c] =
        jack_port_register(mPlayer, names[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    mRecorderPorts[c] =
        jack_port_register(mRecorder, names[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  }
  jack_set_process_callback(mPlayer, PlayerProcess, this);
  jack_set_process_callback(mRecorder, RecorderProcess, this);
  jack_activate(mPlayer);
  jack_activate(mRecorder);
}

JackLoop::~JackLoop() {
  if (mPlayer) jack_client_close(mPlayer);
  if (mRecorder) jack_client_close(mRecorder);
}

int JackLoop::PlayerProcess(jack_nframes_t nframes, void* arg) {
  JackLoop* self = static_cast<JackLoop*>(arg);
  const uint64_t start = self->mPlayedFrames;
  // This period's program callback has not run yet, so it will be call count + 1, and its input
  // begins at this period's first played frame.
  const uint32_t nextCall = self->mCallbackCount->load() + 1;
  {
    const Visit visit(*self);
    // Calls beyond the table are not noted, and PlayedStartOfCall answers -1 for them.
    if (visit.Armed() && nextCall < self->mPlayedStarts.size()) {
      self->mPlayedStarts[nextCall] = static_cast<int64_t>(start);
    }
  }
  for (int c = 0; c < 2; ++c) {
    float* out = static_cast<float*>(jack_port_get_buffer(self->mPlayerPorts[c], nframes));
    for (jack_nframes_t i = 0; i < nframes; ++i) out[i] = Played(c, start + i);
  }
  // Frames advance in every period, armed or not, so the signal runs on without a break across
  // links.
  self->mPlayedFrames += nframes;
  return 0;
}

int JackLoop::RecorderProcess(jack_nframes_t nframes, void* arg) {
  JackLoop* self = static_cast<JackLoop*>(arg);
  const Visit visit(*self);
  if (!visit.Armed()) return 0;
  const size_t p = self->mRecorded.load();
  // Recording ends once all 400 periods are filled, or skips a period whose size differs from the
  // one read at construction.
  if (p >= kMaxPeriods || nframes != self->mPeriodFrames) return 0;
  const bool linked = self->mLinked.load();
  // A period counts as linked only when mLinked held here and in the previous recorded period, so
  // the first period after mLinked is set is recorded as unlinked.
  self->mPeriods[p] = {self->mCallbackCount->load(), linked && self->mLinkedLastPeriod};
  self->mLinkedLastPeriod = linked;
  for (int c = 0; c < 2; ++c) {
    const float* in = static_cast<float*>(jack_port_get_buffer(self->mRecorderPorts[c], nframes));
    std::memcpy(self->mSamples[c].data() + p * nframes, in, nframes * sizeof(float));
  }
  // Stored after the samples and the period, so a reader that sees p + 1 finds period p complete.
  self->mRecorded.store(p + 1);
  return 0;
}

std::vector<std::string> JackLoop::ProgramPorts(jack_client_t* client, const char* pattern) {
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client, pattern, JACK_DEFAULT_AUDIO_TYPE, 0);
  for (const char** port = ports; port && *port; ++port) names.push_back(*port);
  jack_free(ports);
  return names;
}

void JackLoop::StopRecording() {
  mArmed = false;
  // A period that found the loop armed may still be writing; the test
  // reads and resets what it writes only after it has left.
  while (mVisits.load() > 0) std::this_thread::yield();
}

bool JackLoop::LinkToProgram() {
  // Disarming and waiting first means the resets below meet no running period.
  StopRecording();
  mLinked = false;
  mLinkedLastPeriod = false;
  mRecorded = 0;
  std::fill(mPlayedStarts.begin(), mPlayedStarts.end(), -1);
  // Rearmed before connecting, so periods recorded while the connections are made come out
  // unlinked until mLinked is set.
  mArmed = true;
  const std::vector<std::string> inputs = ProgramPorts(mPlayer, kProgramInputs);
  const std::vector<std::string> outputs = ProgramPorts(mRecorder, kProgramOutputs);
  // The program must show exactly two inputs and two outputs; otherwise nothing is connected and
  // the loop stays armed and unlinked.
  if (inputs.size() != 2 || outputs.size() != 2) return false;
  // A link that an earlier try made before another one failed is already
  // there: the program's client may still be coming up.
  const auto linked = [](int result) { return result == 0 || result == EEXIST; };
  for (int c = 0; c < 2; ++c) {
    if (!linked(jack_connect(mPlayer, jack_port_name(mPlayerPorts[c]), inputs[c].c_str()))) {
      return false;
    }
    if (!linked(jack_connect(mRecorder, outputs[c].c_str(), jack_port_name(mRecorderPorts[c])))) {
      return false;
    }
  }
  // Set only once all four connections hold; any failed connection returns while mLinked is still
  // false.
  mLinked = true;
  return true;
}

bool JackLoop::WaitForCallback(uint32_t count, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const size_t recorded = mRecorded.load();
    // The newest recorded period is compared with at least count, so a call the program has
    // already passed also ends the wait.
    if (recorded > 0 && mPeriods[recorded - 1].callbackCount >= count) return true;
    // Once the buffers are full, no further period is recorded, so waiting longer cannot succeed.
    if (recorded >= kMaxPeriods) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

float JackLoop::Recorded(int channel, size_t period, size_t frame) const {
  // Periods lie one after another in each channel's buffer: with 256-frame periods, frame 5 of
  // period 2 is index 517.
  return mSamples[channel][period * mPeriodFrames + frame];
}

int64_t JackLoop::PlayedStartOfCall(uint32_t callbackCount) const {
  return callbackCount < mPlayedStarts.size() ? mPlayedStarts[callbackCount] : -1;
}
