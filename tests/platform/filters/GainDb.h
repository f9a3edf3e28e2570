#pragma once

#include <cmath>

#include "platform/filters/Cascade.h"

// Magnitude of a filter's response in dB at a normalised frequency.
inline double GainDb(const Dsp::Cascade& filter, double normalisedFrequency) {
  return 20.0 * std::log10(std::abs(filter.Response(normalisedFrequency)));
}
