#pragma once

#include <cstdint>

namespace artwork {

// A small xorshift64* generator of our own: std distributions may differ
// between library versions, and every picture must come out bit-identical.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Signed();   // [-1, 1)

 private:
  std::uint64_t mState;
};

}  // namespace artwork
