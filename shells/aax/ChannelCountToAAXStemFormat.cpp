#include "shells/aax/ChannelCountToAAXStemFormat.h"

namespace {

// By channel count from 1: the layout index in the high 16 bits, the count
// in the low 16 bits.
constexpr AAX_EStemFormat kStemFormats[] = {0x00000001, 0x00010002, 0x00020003, 0x00040004,
                                            0x00050005, 0x00060006, 0x00080007, 0x000C0008};
constexpr int kMaxChannels = sizeof kStemFormats / sizeof kStemFormats[0];

}  // namespace

AAX_EStemFormat ChannelCountToAAXStemFormat(int channels) {
  return channels >= 1 && channels <= kMaxChannels ? kStemFormats[channels - 1]
                                                   : kAAX_StemFormatNone;
}
