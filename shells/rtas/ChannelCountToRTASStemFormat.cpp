#include "shells/rtas/ChannelCountToRTASStemFormat.h"

namespace {

// By channel count from 1; 4, 7, 9, 10 and 11 are never given.
constexpr std::int32_t kStemFormats[] = {0, 1, 2, 3, 5, 6, 8, 12};
constexpr std::int32_t kMaxChannels = sizeof kStemFormats / sizeof kStemFormats[0];

}  // namespace

std::int32_t ChannelCountToRTASStemFormat(std::int32_t channels) {
  return channels >= 1 && channels <= kMaxChannels ? kStemFormats[channels - 1] : -1;
}
