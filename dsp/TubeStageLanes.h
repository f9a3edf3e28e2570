#pragma once

#include <cstdint>

#include "dsp/AlwaysInline.h"
#include "dsp/LaneTraits.h"
#include "dsp/MultiplyAdd.h"
#include "dsp/TubeCurveSegments.h"
#include "dsp/TubeStage.h"

// One tube stage (V = double) or two side by side (V = DoublePair), their
// coefficients and state held in locals for one block of the amplifier's
// inner loop; Store writes the state back. The two lanes of a pair may be
// stages of different curves and settings, and may be at different samples of
// the stream.
//
// It computes TubeStage::ProcessSample within rounding, in a form that keeps
// the loop-carried path short and the operations few:
// - the member ratios are divided out once per block;
// - the lookup position is formed straight from the curve's last value, the
//   cathode low-pass and the offsets folded into two constants, instead of
//   through the cathode filter's new output and the stage's output: the path
//   from one curve value to the next lookup is one multiply-add;
// - the position is clamped to the table, which carries the curve's edges
//   (TubeCurveSegments), and rounded to the nearest segment middle by adding
//   1.5 * 2^52 (the rounded value then sits in the low bits of the sum). The
//   sum's bits, scaled by 8, address the segment straight away, with the
//   table's base biased to match; the sum less 1.5 * 2^52 gives the offset
//   from the middle; a single multiply-add interpolates. Only positions that
//   leave the table take a branch, to be clamped;
// - the coupling high-pass uses b1 = -b0 and keeps last sample's b0 * x;
// - Arith (MultiplyAdd.h) forms the products and sums written as MulAdd.
// The state kept between samples is the stage's own (the filters' x1 and y1,
// the last output and the curve's value behind it), so a block can end
// anywhere and the next one goes on exactly. The grid and cathode low-passes
// must have b1 = 0, the coupling high-pass b1 = -b0, and the stage its cathode
// feedback and coupling high-pass on; Fits tells.
template <typename V, typename Arith = SeparateMultiplyAdd>
class TubeStageLanes {
  using Lanes = LaneTraits<V>;

 public:
  static constexpr int kLanes = Lanes::kCount;

  ALWAYS_INLINE static V MulAdd(V a, V b, V c) { return Arith::MulAdd(a, b, c); }

  static bool Fits(const TubeStage& stage) {
    return !stage.mCathodeBypassed && !stage.mCouplingOff && stage.mGridFilter.b1 == 0.0 &&
           stage.mCathodeFilter.b1 == 0.0 && stage.mCouplingFilter.b1 == -stage.mCouplingFilter.b0;
  }

  // The curve's value at a lookup position the way the block loop finds it,
  // for comparison with LookupTubeCurveAt.
  static double Lookup(int curveIndex, double position) {
    TubeStage stage;
    stage.mCurveIndex = curveIndex;
    const TubeStage* stages[kLanes] = {};
    for (const TubeStage*& lane : stages) {
      lane = &stage;
    }
    const TubeStageLanes lanes(stages);
    return Lanes::Lane(lanes.PlateAt(V{} + (position - 0.5)), 0);
  }

  ALWAYS_INLINE explicit TubeStageLanes(const TubeStage* const (&stages)[kLanes]) {
    double lanes[kFieldCount][kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const TubeStage& stage = *stages[lane];
      const TubeCurve& curve = *kTubeCurves[stage.mCurveIndex];
      mTables.lanes[lane] = BiasedBase(stage.mCurveIndex);
      const double feedback = stage.mCathodeResistance / stage.mPlateResistance;
      const double cathodeB0 = stage.mCathodeFilter.b0;
      const double pointsPerUnit = curve.pointsPerUnit;
      const double outputOffset =
          (stage.mPlateResistance / stage.mCathodeResistance) * stage.mBias - stage.mPlateOffset;
      const double positionPerPlate = pointsPerUnit * cathodeB0 * feedback;
      double* field = lanes[0] + lane;
      field[kGridB0 * kLanes] = stage.mGridFilter.b0;
      field[kGridA1 * kLanes] = stage.mGridFilter.a1;
      field[kFeedback * kLanes] = feedback;
      field[kCathodeB0 * kLanes] = cathodeB0;
      field[kCathodeA1 * kLanes] = stage.mCathodeFilter.a1;
      field[kOutputOffset * kLanes] = outputOffset;
      field[kHighestPosition * kLanes] = HighestPosition(curve);
      field[kPointsPerUnit * kLanes] = pointsPerUnit;
      field[kPositionPerPlate * kLanes] = positionPerPlate;
      // With the output offset's share of the cathode feedback, and less half
      // a point: rounding to nearest then finds the segment the position lies
      // in.
      field[kPositionOffset * kLanes] =
          pointsPerUnit * (cathodeB0 * kAntiDenormal - stage.mBias - curve.xMin) +
          positionPerPlate * outputOffset - 0.5;
      field[kCouplingB0 * kLanes] = stage.mCouplingFilter.b0;
      field[kCouplingA1 * kLanes] = stage.mCouplingFilter.a1;
      field[kGridX1 * kLanes] = stage.mGridFilter.x1;
      field[kGridY1 * kLanes] = stage.mGridFilter.y1;
      field[kLastOutput * kLanes] = stage.mLastOutput;
      // The curve's value behind the last output, exactly as this loop
      // left it if the output is still the one it wrote.
      field[kLastPlate * kLanes] = stage.mLastPlate + outputOffset == stage.mLastOutput
                                       ? stage.mLastPlate
                                       : stage.mLastOutput - outputOffset;
      field[kCathodeX1 * kLanes] = stage.mCathodeFilter.x1;
      field[kCathodeY1 * kLanes] = stage.mCathodeFilter.y1;
      field[kCouplingX1 * kLanes] = stage.mCouplingFilter.x1;
      field[kCouplingY1 * kLanes] = stage.mCouplingFilter.y1;
    }
    auto make = [&lanes](Field field) { return Lanes::Make(lanes[field]); };
    mGridB0 = make(kGridB0);
    mGridA1 = make(kGridA1);
    mFeedback = make(kFeedback);
    mCathodeB0 = make(kCathodeB0);
    mCathodeA1 = make(kCathodeA1);
    mOutputOffset = make(kOutputOffset);
    mHighestPosition = make(kHighestPosition);
    mPointsPerUnit = make(kPointsPerUnit);
    mPositionPerPlate = make(kPositionPerPlate);
    mPositionOffset = make(kPositionOffset);
    mCouplingB0 = make(kCouplingB0);
    mCouplingA1 = make(kCouplingA1);
    mState.gridX1 = make(kGridX1);
    mState.gridY1 = make(kGridY1);
    mState.lastOutput = make(kLastOutput);
    mState.lastPlate = make(kLastPlate);
    mState.cathodeX1 = make(kCathodeX1);
    mState.cathodeY1 = make(kCathodeY1);
    mState.couplingY1 = make(kCouplingY1);
    mState.couplingProduct1 = mCouplingB0 * make(kCouplingX1);
  }

  ALWAYS_INLINE void Store(TubeStage* const (&stages)[kLanes]) const {
    for (int lane = 0; lane < kLanes; ++lane) {
      TubeStage& stage = *stages[lane];
      stage.mGridFilter.x1 = Lanes::Lane(mState.gridX1, lane);
      stage.mGridFilter.y1 = Lanes::Lane(mState.gridY1, lane);
      stage.mLastOutput = Lanes::Lane(mState.lastOutput, lane);
      stage.mLastPlate = Lanes::Lane(mState.lastPlate, lane);
      stage.mCathodeFilter.x1 = Lanes::Lane(mState.cathodeX1, lane);
      stage.mCathodeFilter.y1 = Lanes::Lane(mState.cathodeY1, lane);
      stage.mCouplingFilter.x1 = Lanes::Lane(mState.lastOutput, lane) + kAntiDenormal;
      stage.mCouplingFilter.y1 = Lanes::Lane(mState.couplingY1, lane);
    }
  }

  ALWAYS_INLINE V Process(V x) {
    State& s = mState;
    s.gridX1 = x + kAntiDenormal;
    const V grid = MulAdd(mGridB0, s.gridX1, mGridA1 * s.gridY1);
    s.gridY1 = grid;

    const V cathodeHistory = mCathodeA1 * s.cathodeY1;
    const V position = MulAdd(mPositionPerPlate, s.lastPlate,
                              MulAdd(mPointsPerUnit, grid + cathodeHistory, mPositionOffset));
    s.cathodeX1 = MulAdd(mFeedback, s.lastOutput, V{} + kAntiDenormal);
    s.cathodeY1 = MulAdd(mCathodeB0, s.cathodeX1, cathodeHistory);

    s.lastPlate = PlateAt(position);
    s.lastOutput = s.lastPlate + mOutputOffset;

    const V product = mCouplingB0 * (s.lastOutput + kAntiDenormal);
    s.couplingY1 = MulAdd(mCouplingA1, s.couplingY1, product - s.couplingProduct1);
    s.couplingProduct1 = product;
    return s.couplingY1;
  }

  // Process with one lane of a pair idle: that lane's stage keeps its state.
  // For filling and draining a skewed pipeline.
  ALWAYS_INLINE V ProcessLane(V x, int lane) {
    const int idle = 1 - lane;
    const State before = mState;
    const V result = Process(x);
    State& s = mState;
    s.gridX1 = Lanes::KeepLane(s.gridX1, before.gridX1, idle);
    s.gridY1 = Lanes::KeepLane(s.gridY1, before.gridY1, idle);
    s.lastOutput = Lanes::KeepLane(s.lastOutput, before.lastOutput, idle);
    s.lastPlate = Lanes::KeepLane(s.lastPlate, before.lastPlate, idle);
    s.cathodeX1 = Lanes::KeepLane(s.cathodeX1, before.cathodeX1, idle);
    s.cathodeY1 = Lanes::KeepLane(s.cathodeY1, before.cathodeY1, idle);
    s.couplingY1 = Lanes::KeepLane(s.couplingY1, before.couplingY1, idle);
    s.couplingProduct1 = Lanes::KeepLane(s.couplingProduct1, before.couplingProduct1, idle);
    return result;
  }

 private:
  // clang-format off
  enum Field {
    kGridB0, kGridA1, kFeedback, kCathodeB0, kCathodeA1, kOutputOffset, kHighestPosition,
    kPointsPerUnit, kPositionPerPlate, kPositionOffset, kCouplingB0, kCouplingA1,
    kGridX1, kGridY1, kLastOutput, kLastPlate, kCathodeX1, kCathodeY1, kCouplingX1, kCouplingY1,
    kFieldCount
  };
  // clang-format on

  // The coupling filter's last input is the last output plus the offset
  // against denormals; Store forms it.
  struct State {
    V gridX1;
    V gridY1;
    V lastOutput;
    V lastPlate;
    V cathodeX1;
    V cathodeY1;
    V couplingY1;
    V couplingProduct1;  // the coupling filter's b0 * x1
  };

  // Lookup positions are kept less half a point, so that rounding to nearest
  // finds the segment a position lies in. Clamped to -1.5, a position rounds
  // to entry -2, the first sample; clamped to count - 1.5, to the last
  // sample's entry.
  static constexpr double kLowestPosition = -1.5;
  static double HighestPosition(const TubeCurve& curve) { return curve.count - 1.5; }

  // Added to a position below 2^51 in size, it leaves the position rounded to
  // a whole number in the low bits of the sum: the sum's bits are
  // kRoundingBits + the rounded position, modulo 2^64.
  static constexpr double kRounding = 6755399441055744.0;  // 1.5 * 2^52
  static constexpr std::uint64_t kRoundingBits = 0x4338000000000000;
  // The bits of the table's first entry.
  static constexpr std::uint64_t kTableStartBits = kRoundingBits + TubeCurveSegments::kFirst;

  // The tables' biased bases, lane by lane.
  struct Tables {
    std::uintptr_t lanes[kLanes];
  };

  // The curve's value at `position` (already less half a point). Positions
  // that round into the table take it straight; the rest (beyond the curve's
  // edges, NaN) are clamped first. Clamping every position instead would put
  // two more operations on the loop-carried path; a call for the clamped
  // lookup would cost heavily driven stages, whose positions leave the table
  // on every peak.
  ALWAYS_INLINE V PlateAt(V position) const {
    const V rounded = position + kRounding;
    std::uint64_t bits[kLanes];
    bool inTable = true;
    for (int lane = 0; lane < kLanes; ++lane) {
      bits[lane] = Lanes::Bits(rounded, lane);
      inTable &= bits[lane] - kTableStartBits < static_cast<std::uint64_t>(TubeCurveSegments::kEntries);
    }
    if (!inTable) {
      return ClampedPlateAt(mTables, mHighestPosition, position);
    }
    return Interpolate(mTables, position, rounded);
  }

  // NaN fails the first comparison and goes to the bottom, as in
  // LookupTubeCurve.
  ALWAYS_INLINE static V ClampedPlateAt(Tables tables, V highest, V position) {
    const V aboveLowest = position > kLowestPosition ? position : V{} + kLowestPosition;
    const V clamped = aboveLowest < highest ? aboveLowest : highest;
    return Interpolate(tables, clamped, clamped + kRounding);
  }

  ALWAYS_INLINE static V Interpolate(const Tables& tables, V position, V rounded) {
    double middles[kLanes];
    double steps[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const double* entry = Entry(tables.lanes[lane], Lanes::Bits(rounded, lane));
      middles[lane] = entry[0];
      steps[lane] = entry[TubeCurveSegments::kStepsOffset];
    }
    return MulAdd(position - (rounded - kRounding), Lanes::Make(steps), Lanes::Make(middles));
  }

  // The address of curve `curveIndex`'s entry 0 less 8 x kRoundingBits,
  // modulo 2^64: a rounded position's bits then index the table directly.
  static std::uintptr_t BiasedBase(int curveIndex) {
    const double* entry0 = TubeCurveSegments::For(curveIndex).Middle(0);
    return reinterpret_cast<std::uintptr_t>(entry0) - sizeof(double) * kRoundingBits;
  }

  ALWAYS_INLINE static const double* Entry(std::uintptr_t biasedBase, std::uint64_t bits) {
    return reinterpret_cast<const double*>(biasedBase + sizeof(double) * bits);
  }

  Tables mTables;
  V mGridB0;
  V mGridA1;
  V mFeedback;
  V mCathodeB0;
  V mCathodeA1;
  V mOutputOffset;
  V mHighestPosition;
  V mPointsPerUnit;
  V mPositionPerPlate;
  V mPositionOffset;
  V mCouplingB0;
  V mCouplingA1;
  State mState;
};
