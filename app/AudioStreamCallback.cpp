#include "app/AudioStreamCallback.h"

#include <algorithm>

#include "app/AudioDevices.h"
#include "app/AudioStreamFailure.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "platform/framework/standalone/IPlugStandalone.h"

std::atomic<uint32_t> CallbackCount{0};
double FadeInGain = 0.0;
uint32_t StreamInputChannels = 2;
std::atomic<uint32_t> StreamUnderflows{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the callback takes no lock");

namespace {

// Long enough for a device to settle after it starts, so the plug-in never
// hears the start's clicks.
constexpr uint32_t kSilentCalls = 51;
// About -12 dB: room for the amplifier's output on a device's full scale.
constexpr double kOutputScale = 0.25;

// Fades and scales frames [start, end) of both output channels. The gain is
// raised before a frame is scaled, so the fade reaches its end at the last
// frame of the first processed buffer.
void FadeAndScale(double* out, uint32_t nFrames, uint32_t start, uint32_t end) {
  const double step = 1.0 / nFrames;
  double* second = out + nFrames;
  for (uint32_t i = start; i < end; ++i) {
    if (FadeInGain < 1.0) FadeInGain += step;
    out[i] = out[i] * FadeInGain * kOutputScale;
    second[i] = second[i] * FadeInGain * kOutputScale;
  }
}

}  // namespace

int AudioStreamCallback(void* outputBuffer, void* inputBuffer, unsigned int nFrames,
                        double /*streamTime*/, RtAudioStreamStatus status, void* /*userData*/) {
  // Without the stop the library's loop would go on failing as fast as it
  // can, a core's worth.
  if (AudioStreamFailed.load(std::memory_order_relaxed)) return 2;
  if (status) StreamUnderflows.fetch_add(1, std::memory_order_relaxed);
  double* out = static_cast<double*>(outputBuffer);
  double* in = static_cast<double*>(inputBuffer);
  const bool mono = LoadSharedField(CurrentSettings->monoInput) || StreamInputChannels < 2;
  const uint32_t secondInput = mono ? 0 : nFrames;
  if (CallbackCount < kSilentCalls) {
    std::fill(out, out + 2 * static_cast<size_t>(nFrames), 0.0);
    ++CallbackCount;
    return 0;
  }
  const uint32_t blockFrames = SignalVectorFrames ? SignalVectorFrames : nFrames;
  for (uint32_t start = 0; start < nFrames;) {
    const uint32_t frames = std::min(blockFrames, nFrames - start);
    double* inputs[2] = {in ? in + start : nullptr, in ? in + secondInput + start : nullptr};
    double* outputs[2] = {out + start, out + nFrames + start};
    PluginInstance->LockMutexAndProcessDoubleReplacing(inputs, outputs, static_cast<int>(frames));
    FadeAndScale(out, nFrames, start, start + frames);
    start += frames;
  }
  ++CallbackCount;
  return 0;
}
