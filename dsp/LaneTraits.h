#pragma once

#include <cstdint>
#include <cstring>

// Two doubles that the compiler keeps in one vector register and computes on
// lane by lane with the ordinary operators.
typedef double DoublePair __attribute__((vector_size(16)));

// What the amplifier's block kernels need to know of the value type they run
// on: a plain double (one lane) or a DoublePair (two lanes). The kernels are
// written once, with operators that work on both.
template <typename V>
struct LaneTraits;

template <>
struct LaneTraits<double> {
  static constexpr int kCount = 1;

  static double Make(const double (&lanes)[kCount]) { return lanes[0]; }
  static double Lane(double v, int) { return v; }
  static std::uint64_t Bits(double v, int) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
  }
};

template <>
struct LaneTraits<DoublePair> {
  static constexpr int kCount = 2;

  static DoublePair Make(const double (&lanes)[kCount]) { return DoublePair{lanes[0], lanes[1]}; }
  static double Lane(DoublePair v, int lane) { return v[lane]; }
  // `now` with lane `lane` taken from `before`.
  static DoublePair KeepLane(DoublePair now, DoublePair before, int lane) {
    typedef long long Mask __attribute__((vector_size(16)));
    const Mask kept = Mask{0, 1} == Mask{lane, lane};
    return kept ? before : now;
  }
  static std::uint64_t Bits(DoublePair v, int lane) {
    typedef std::uint64_t Bits64 __attribute__((vector_size(16)));
    return reinterpret_cast<Bits64>(v)[lane];
  }
};
