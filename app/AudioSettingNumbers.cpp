#include "app/AudioSettingNumbers.h"

#include <cstddef>
#include <cstdio>

#include "app/AudioDevices.h"
#include "app/PreferencesDialog.h"
#include "app/StandaloneSettings.h"
#include "platform/framework/ProcessingLimits.h"

namespace {

// What a key's value may be, and what stands in for one that is not.
struct Bounds {
  const char* key;
  uint32_t lowest;
  uint32_t highest;
  const char* fallback;
};

// The tables run from the smallest size to the largest.
template <size_t N>
uint32_t Smallest(const char* const (&choices)[N]) {
  return DecimalValue(choices[0]);
}

template <size_t N>
uint32_t Largest(const char* const (&choices)[N]) {
  return DecimalValue(choices[N - 1]);
}

uint32_t BoundedValue(const char* text, const Bounds& bounds) {
  const uint32_t value = DecimalValue(text);
  if (value >= bounds.lowest && value <= bounds.highest) return value;
  std::fprintf(stderr, "settings: %s=%s is not from %u to %u; %s is used\n", bounds.key, text,
               bounds.lowest, bounds.highest, bounds.fallback);
  return DecimalValue(bounds.fallback);
}

}  // namespace

uint32_t SampleRateSetting(const char* text) {
  // Outside these the plug-in's reset alone runs for minutes, or its
  // filters no longer hold.
  static const Bounds bounds{"sr", static_cast<uint32_t>(kMinSampleRate),
                             static_cast<uint32_t>(kMaxSampleRate),
                             kDefaultSampleRate};
  return BoundedValue(text, bounds);
}

uint32_t IOVectorSizeSetting(const char* text) {
  // Below the smallest a device's thread spins on buffers of next to
  // nothing.
  static const Bounds bounds{"iovs", Smallest(IOVectorSizeChoices), Largest(IOVectorSizeChoices),
                             kDefaultIOVectorSize};
  return BoundedValue(text, bounds);
}

uint32_t SignalVectorSizeSetting(const char* text) {
  // The plug-in's buffers are sized for this many frames.
  static const Bounds bounds{"sigvs", Smallest(SignalVectorSizeChoices),
                             Largest(SignalVectorSizeChoices), kDefaultSignalVectorSize};
  return BoundedValue(text, bounds);
}
