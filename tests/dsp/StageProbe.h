#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "dsp/AudioProcessor.h"

// Measuring tools for the cabinet and microphone stages.
namespace StageProbe {

constexpr double kPi = 3.14159265358979323846;

// Brings a stage to a rate the way the plug-in's reset does.
inline void PrepareAt(AudioProcessor& stage, int rate) {
  stage.SetSampleRate(rate);
  stage.Reset();
  stage.SetOversampling(1);
  stage.SetChannels(1);
}

inline std::vector<double> ImpulseResponse(AudioProcessor& stage, int length = 1 << 14) {
  std::vector<double> samples(length, 0.0);
  samples[0] = 1.0;
  stage.Process(samples.data(), length);
  return samples;
}

// The spectrum of an impulse response at one frequency.
inline std::complex<double> ResponseAt(const std::vector<double>& impulse, double hz, int rate) {
  const std::complex<double> step = std::polar(1.0, -2.0 * kPi * hz / rate);
  std::complex<double> phasor = 1.0;
  std::complex<double> sum = 0.0;
  for (double sample : impulse) {
    sum += sample * phasor;
    phasor *= step;
  }
  return sum;
}

inline double Db(std::complex<double> response) { return 20.0 * std::log10(std::abs(response)); }

inline std::vector<double> Noise(int length) {
  std::vector<double> samples(length);
  unsigned state = 2024;
  for (double& sample : samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
  }
  return samples;
}

// Runs an impulse, noise and full-scale sines (one close to Nyquist) through
// the stage, each followed by silence. Returns false when any output is not
// finite or the tail has not died away.
inline bool StaysFiniteAndDecays(AudioProcessor& stage, int rate) {
  std::vector<std::vector<double>> inputs;
  inputs.push_back(std::vector<double>(rate, 0.0));
  inputs.back()[0] = 1.0;
  inputs.push_back(Noise(rate));
  for (double hz : {1000.0, 0.45 * rate, 0.49 * rate}) {
    std::vector<double> sine(rate);
    for (int n = 0; n < rate; ++n) {
      sine[n] = std::sin(2.0 * kPi * hz * n / rate);
    }
    inputs.push_back(sine);
  }
  constexpr int kBlock = 512;
  for (std::vector<double>& signal : inputs) {
    signal.resize(signal.size() + 2 * rate, 0.0);
    for (size_t start = 0; start < signal.size(); start += kBlock) {
      const int frames = static_cast<int>(std::min<size_t>(kBlock, signal.size() - start));
      stage.Process(signal.data() + start, frames);
    }
    double tail = 0.0;
    for (size_t n = 0; n < signal.size(); ++n) {
      if (!std::isfinite(signal[n])) {
        return false;
      }
      if (n + rate / 4 >= signal.size()) {
        tail = std::max(tail, std::abs(signal[n]));
      }
    }
    if (tail > 1e-9) {
      return false;
    }
  }
  return true;
}

}  // namespace StageProbe
