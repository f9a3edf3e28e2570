#include "app/AudioStreamFailure.h"

#include <cstdio>

#include "app/AudioDevices.h"

std::atomic<bool> AudioStreamFailed{false};

namespace {

constexpr size_t kTextSize = 512;

// The first failure's text, written by the thread that wins gTextClaimed and
// read by the owner after AudioStreamFailed says it is complete.
char gFailureText[kTextSize] = "";
std::atomic<bool> gTextClaimed{false};

thread_local bool tStreamOwner = false;
// The owner's own calls: whether one failed, and whether reports are kept
// quiet while a failed stream is taken down.
bool gOwnerCallFailed = false;
bool gClosingFailedStream = false;
const RtAudio* gObjectWithCallback = nullptr;

void NoteOwnersError(RtAudioError::Type type, const std::string& errorText) {
  if (type != RtAudioError::WARNING && type != RtAudioError::DEBUG_WARNING) {
    gOwnerCallFailed = true;
  }
  if (gClosingFailedStream) return;
  // As the library prints its warnings and the program its caught errors.
  std::fprintf(stderr, "\n%s\n\n", errorText.c_str());
}

void NoteStreamFailure(const std::string& errorText) {
  if (gTextClaimed.exchange(true, std::memory_order_acq_rel)) return;
  std::snprintf(gFailureText, kTextSize, "%s", errorText.c_str());
  AudioStreamFailed.store(true, std::memory_order_release);
}

}  // namespace

void OnAudioStreamError(RtAudioError::Type type, const std::string& errorText) {
  if (tStreamOwner) {
    NoteOwnersError(type, errorText);
  } else {
    NoteStreamFailure(errorText);
  }
}

void BeginAudioStreamStart() {
  tStreamOwner = true;
  gOwnerCallFailed = false;
  // No library thread of an earlier stream is left to report: the stream
  // was closed before this start.
  AudioStreamFailed.store(false, std::memory_order_relaxed);
  gTextClaimed.store(false, std::memory_order_relaxed);
}

bool AudioStreamStartFailed() { return gOwnerCallFailed; }

void NoteAudioStreamOpened(const RtAudio* audio) { gObjectWithCallback = audio; }

bool AudioErrorsGoToCallback(const RtAudio& audio) { return &audio == gObjectWithCallback; }

void CloseFailedAudioStream() {
  if (!AudioStreamFailed.load(std::memory_order_acquire)) return;
  std::fprintf(stderr,
               "the audio stream failed and was stopped (%s); OK in Preferences starts it again\n",
               gFailureText);
  // The stop and close of a stream whose server is gone fail in turn: their
  // reports would say nothing new.
  gClosingFailedStream = true;
  AbortAndCloseAudioStream();
  gClosingFailedStream = false;
  AudioStreamFailed.store(false, std::memory_order_relaxed);
  gTextClaimed.store(false, std::memory_order_relaxed);
}
