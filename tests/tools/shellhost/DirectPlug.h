#pragma once

#include <utility>
#include <vector>

#include "tools/vst3host/AudioData.h"

// What the shells' renders are compared with: the plug-in linked into the
// test program and run the way a shell's wrapper runs it.

// A normalised value for a parameter, by index.
using ParamValues = std::vector<std::pair<int, double>>;

// The guitar phrase, mono, each sample as a host's float buffer holds it.
vst3host::AudioData FloatPhrase(double sampleRate);

// The plug-in set up for sampleRate and blocks of maxFrames and reset, then
// given the values in order (a value it already holds is not applied
// again), then fed input in blocks of maxFrames: a mono input feeds both of
// its inputs. Its first outChannels outputs come back as a host's floats.
vst3host::AudioData DirectRender(const vst3host::AudioData& input, int outChannels,
                                 int maxFrames, const ParamValues& values);
