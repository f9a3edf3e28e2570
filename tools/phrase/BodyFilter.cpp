#include "tools/phrase/BodyFilter.h"

namespace {

// A humbucker's resonance under a typical cable load.
constexpr double kPickupFrequency = 4200.0;
constexpr double kPickupQ = 1.4;

struct BodyMode {
  double frequency;
  double q;
  double gain;
};

// Frequency, Q, gain: the body's main wood modes and a neck mode, kept weak
// as in a solid body.
constexpr BodyMode kModes[] = {
    {98.0, 6.0, 0.35},
    {215.0, 8.0, 0.25},
    {410.0, 5.0, 0.15},
    {1150.0, 3.0, 0.08},
};

}  // namespace

BodyFilter::BodyFilter(double sampleRate)
    : mPickup(Biquad::LowPass(sampleRate, kPickupFrequency, kPickupQ)) {
  for (const BodyMode& mode : kModes) {
    mModes.push_back(Mode{Biquad::BandPass(sampleRate, mode.frequency, mode.q), mode.gain});
  }
}

double BodyFilter::Process(double x) {
  double y = x;
  for (Mode& mode : mModes) y += mode.gain * mode.filter.Process(x);
  return mPickup.Process(y);
}
