#include "tools/phrase/PluckedString.h"

#include <algorithm>
#include <cmath>

#include "tools/phrase/NoiseGenerator.h"

namespace {

// The two-point average delays the loop by half a sample; the allpass takes
// a fraction kept between 0.1 and 1.1, where its delay stays close to flat
// over the low harmonics.
constexpr double kAverageDelay = 0.5;
constexpr double kMinAllpassDelay = 0.1;

}  // namespace

PluckedString::PluckedString(double sampleRate)
    : mSampleRate(sampleRate),
      mLine(static_cast<size_t>(std::ceil(sampleRate / kLowestFrequency)) + 2, 0.0) {}

double PluckedString::LoopGain(double decaySeconds) const {
  // One trip round the loop takes a period; -60 dB over decaySeconds.
  return std::pow(10.0, -3.0 / (mFrequency * std::max(decaySeconds, 1e-3)));
}

void PluckedString::Pluck(double frequency, double velocity, double pickPosition,
                          double decaySeconds, NoiseGenerator& noise) {
  const std::vector<double> ringing = Ringing();
  mFrequency = std::max(frequency, kLowestFrequency);
  const double period = mSampleRate / mFrequency;
  mLength = static_cast<int>(std::floor(period - kAverageDelay - kMinAllpassDelay));
  mLength = std::clamp(mLength, 1, static_cast<int>(mLine.size()));
  const double fraction = period - kAverageDelay - mLength;
  mAllpass = (1.0 - fraction) / (1.0 + fraction);
  mGain = LoopGain(decaySeconds);

  const std::vector<double> burst = Excitation(velocity, pickPosition, noise);
  // What still rings on the string is damped rather than cut, to keep the
  // re-pluck free of a click.
  for (int i = 0; i < mLength; ++i) {
    const double left =
        i < static_cast<int>(ringing.size()) ? 0.2 * ringing[static_cast<size_t>(i)] : 0.0;
    mLine[static_cast<size_t>(i)] = burst[static_cast<size_t>(i)] + left;
  }
  mPosition = 0;
  mPrevious = 0.0;
  mAllpassIn = mAllpassOut = 0.0;
}

std::vector<double> PluckedString::Ringing() const {
  std::vector<double> ringing(static_cast<size_t>(mLength));
  for (int i = 0; i < mLength; ++i) {
    ringing[static_cast<size_t>(i)] = mLine[static_cast<size_t>((mPosition + i) % mLength)];
  }
  return ringing;
}

std::vector<double> PluckedString::Excitation(double velocity, double pickPosition,
                                              NoiseGenerator& noise) const {
  // Noise, low-passed more for a soft pick, then combed at the pick point:
  // the wave leaving the pick and its reflection from the bridge cancel the
  // harmonics that have a node there.
  const double hardness = std::clamp(velocity, 0.0, 1.0);
  const double smoothing = 0.75 - 0.6 * hardness;
  std::vector<double> burst(static_cast<size_t>(mLength));
  double low = 0.0;
  for (double& sample : burst) {
    low += (1.0 - smoothing) * (noise.Next() - low);
    sample = low;
  }
  const int pickDelay = std::max(1, static_cast<int>(std::lround(pickPosition * mLength)));
  for (int i = mLength - 1; i >= pickDelay; --i) {
    burst[static_cast<size_t>(i)] -= burst[static_cast<size_t>(i - pickDelay)];
  }
  double mean = 0.0;
  for (double sample : burst) mean += sample / mLength;
  // Without its mean the burst leaves no offset circling in the loop.
  for (double& sample : burst) sample = hardness * (sample - mean);
  return burst;
}

void PluckedString::Damp(double decaySeconds) { mGain = std::min(mGain, LoopGain(decaySeconds)); }

double PluckedString::Next() {
  const double out = mLine[static_cast<size_t>(mPosition)];
  const double averaged = mGain * 0.5 * (out + mPrevious);
  mPrevious = out;
  const double tuned = mAllpass * averaged + mAllpassIn - mAllpass * mAllpassOut;
  mAllpassIn = averaged;
  mAllpassOut = tuned;
  mLine[static_cast<size_t>(mPosition)] = tuned;
  mPosition = mPosition + 1 < mLength ? mPosition + 1 : 0;
  return out;
}
