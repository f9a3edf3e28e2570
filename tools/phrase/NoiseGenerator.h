#pragma once

#include <cstdint>

// White noise from a fixed seed, the same on every run and every machine: a
// 64-bit linear congruential generator (Knuth's MMIX constants), of which
// the top 53 bits make a double.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint64_t seed) : mState(seed) {}

  // Uniform in -1..1.
  double Next();

 private:
  std::uint64_t mState;
};
