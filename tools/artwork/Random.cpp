/*
 * Keeps one 64-bit state stirred by three shift-xors on each call. Uniform keeps the top 53 bits
 * as a fraction, and Signed maps that onto [-1, 1).
 */
#include "tools/artwork/Random.h"

namespace artwork {

Random::Random(std::uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 1) {}

std::uint64_t Random::Next() {
  mState ^= mState >> 12;
  mState ^= mState << 25;
  mState ^= mState >> 27;
  return mState * 0x2545F4914F6CDD1Dull;
}

double Random::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Random::Signed() { return Uniform() * 2.0 - 1.0; }

}  // namespace artwork
