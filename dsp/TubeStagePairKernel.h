#pragma once

#include <emmintrin.h>

#include "dsp/TubeStage.h"
#include "dsp/TubeStageKernel.h"

// Two tube stages run side by side in the two lanes of SSE2 registers, for one
// block of the amplifier's inner loop: the same arithmetic as TubeStageKernel
// (see there), lane by lane, at close to the cost of one stage. The lanes may
// be stages of different curves and settings, and may be at different samples
// of the stream (the amplifier runs pre-amplifier stage 2 a few samples behind
// stage 1). Both stages must fit TubeStageKernel.
class TubeStagePairKernel {
 public:
  TubeStagePairKernel(const TubeStage& stage0, const TubeStage& stage1)
      : mCurve0(kTubeCurves[stage0.mCurveIndex]),
        mCurve1(kTubeCurves[stage1.mCurveIndex]),
        mSegments0(TubeCurveSegments::For(stage0.mCurveIndex)),
        mSegments1(TubeCurveSegments::For(stage1.mCurveIndex)),
        mLastIndex0(static_cast<unsigned>(mCurve0->count - 1)),
        mLastIndex1(static_cast<unsigned>(mCurve1->count - 1)) {
    const TubeStage* stages[2] = {&stage0, &stage1};
    double lanes[kFieldCount][2];
    for (int lane = 0; lane < 2; ++lane) {
      const TubeStage& stage = *stages[lane];
      const TubeCurve& curve = *kTubeCurves[stage.mCurveIndex];
      const double feedback = stage.mCathodeResistance / stage.mPlateResistance;
      const double cathodeB0 = stage.mCathodeFilter.b0;
      const double pointsPerUnit = curve.pointsPerUnit;
      lanes[kGridB0][lane] = stage.mGridFilter.b0;
      lanes[kGridA1][lane] = stage.mGridFilter.a1;
      lanes[kFeedback][lane] = feedback;
      lanes[kCathodeB0][lane] = cathodeB0;
      lanes[kCathodeA1][lane] = stage.mCathodeFilter.a1;
      lanes[kOutputOffset][lane] = TubeStageKernel::OutputOffset(stage);
      lanes[kPointsPerUnit][lane] = pointsPerUnit;
      lanes[kPositionPerOutput][lane] = pointsPerUnit * cathodeB0 * feedback;
      lanes[kPositionOffset][lane] =
          pointsPerUnit * (cathodeB0 * kAntiDenormal - stage.mBias - curve.xMin);
      lanes[kCouplingB0][lane] = stage.mCouplingFilter.b0;
      lanes[kCouplingA1][lane] = stage.mCouplingFilter.a1;
      lanes[kGridX1][lane] = stage.mGridFilter.x1;
      lanes[kGridY1][lane] = stage.mGridFilter.y1;
      lanes[kLastOutput][lane] = stage.mLastOutput;
      lanes[kCathodeX1][lane] = stage.mCathodeFilter.x1;
      lanes[kCathodeY1][lane] = stage.mCathodeFilter.y1;
      lanes[kCouplingX1][lane] = stage.mCouplingFilter.x1;
      lanes[kCouplingY1][lane] = stage.mCouplingFilter.y1;
    }
    auto pair = [&lanes](int field) { return _mm_set_pd(lanes[field][1], lanes[field][0]); };
    mGridB0 = pair(kGridB0);
    mGridA1 = pair(kGridA1);
    mFeedback = pair(kFeedback);
    mCathodeB0 = pair(kCathodeB0);
    mCathodeA1 = pair(kCathodeA1);
    mOutputOffset = pair(kOutputOffset);
    mPointsPerUnit = pair(kPointsPerUnit);
    mPositionPerOutput = pair(kPositionPerOutput);
    mPositionOffset = pair(kPositionOffset);
    mCouplingB0 = pair(kCouplingB0);
    mCouplingA1 = pair(kCouplingA1);
    mState.gridX1 = pair(kGridX1);
    mState.gridY1 = pair(kGridY1);
    mState.lastOutput = pair(kLastOutput);
    mState.cathodeX1 = pair(kCathodeX1);
    mState.cathodeY1 = pair(kCathodeY1);
    mState.couplingX1 = pair(kCouplingX1);
    mState.couplingY1 = pair(kCouplingY1);
    mState.couplingProduct1 = _mm_mul_pd(mCouplingB0, mState.couplingX1);
  }

  void Store(TubeStage& stage0, TubeStage& stage1) const {
    StoreLane(0, stage0);
    StoreLane(1, stage1);
  }

  __m128d Process(__m128d x) {
    const __m128d antiDenormal = _mm_set1_pd(kAntiDenormal);
    State& s = mState;
    s.gridX1 = _mm_add_pd(x, antiDenormal);
    const __m128d grid = _mm_add_pd(_mm_mul_pd(mGridB0, s.gridX1), _mm_mul_pd(mGridA1, s.gridY1));
    s.gridY1 = grid;

    const __m128d cathodeHistory = _mm_mul_pd(mCathodeA1, s.cathodeY1);
    const __m128d position = _mm_add_pd(
        _mm_mul_pd(mPositionPerOutput, s.lastOutput),
        _mm_add_pd(_mm_mul_pd(mPointsPerUnit, _mm_add_pd(cathodeHistory, grid)), mPositionOffset));
    s.cathodeX1 = _mm_add_pd(_mm_mul_pd(mFeedback, s.lastOutput), antiDenormal);
    s.cathodeY1 = _mm_add_pd(_mm_mul_pd(mCathodeB0, s.cathodeX1), cathodeHistory);

    s.lastOutput = OutputAt(position);

    s.couplingX1 = _mm_add_pd(s.lastOutput, antiDenormal);
    const __m128d product = _mm_mul_pd(mCouplingB0, s.couplingX1);
    s.couplingY1 =
        _mm_add_pd(_mm_sub_pd(product, s.couplingProduct1), _mm_mul_pd(mCouplingA1, s.couplingY1));
    s.couplingProduct1 = product;
    return s.couplingY1;
  }

  // Process with one lane idle: that lane's stage keeps its state. For filling
  // and draining a skewed pipeline.
  __m128d ProcessLane(__m128d x, int lane) {
    const State before = mState;
    const __m128d result = Process(x);
    const __m128d keep = lane == 0 ? _mm_castsi128_pd(_mm_set_epi64x(-1, 0))
                                   : _mm_castsi128_pd(_mm_set_epi64x(0, -1));
    State& s = mState;
    s.gridX1 = Select(keep, before.gridX1, s.gridX1);
    s.gridY1 = Select(keep, before.gridY1, s.gridY1);
    s.lastOutput = Select(keep, before.lastOutput, s.lastOutput);
    s.cathodeX1 = Select(keep, before.cathodeX1, s.cathodeX1);
    s.cathodeY1 = Select(keep, before.cathodeY1, s.cathodeY1);
    s.couplingX1 = Select(keep, before.couplingX1, s.couplingX1);
    s.couplingY1 = Select(keep, before.couplingY1, s.couplingY1);
    s.couplingProduct1 = Select(keep, before.couplingProduct1, s.couplingProduct1);
    return result;
  }

 private:
  // clang-format off
  enum Field {
    kGridB0, kGridA1, kFeedback, kCathodeB0, kCathodeA1, kOutputOffset,
    kPointsPerUnit, kPositionPerOutput, kPositionOffset, kCouplingB0, kCouplingA1,
    kGridX1, kGridY1, kLastOutput, kCathodeX1, kCathodeY1, kCouplingX1, kCouplingY1,
    kFieldCount
  };
  // clang-format on

  struct State {
    __m128d gridX1;
    __m128d gridY1;
    __m128d lastOutput;
    __m128d cathodeX1;
    __m128d cathodeY1;
    __m128d couplingX1;
    __m128d couplingY1;
    __m128d couplingProduct1;
  };

  static __m128d Select(__m128d mask, __m128d ifSet, __m128d ifClear) {
    return _mm_or_pd(_mm_and_pd(mask, ifSet), _mm_andnot_pd(mask, ifClear));
  }

  static double Lane(__m128d v, int lane) {
    return lane == 0 ? _mm_cvtsd_f64(v) : _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
  }

  // Both lanes' outputs for their lookup positions, as
  // TubeStageKernel::OutputAt. The truncated positions double as the range
  // check: when both lie in 0 .. count - 2 (as they nearly always do; NaN and
  // huge positions truncate to INT_MIN) the two segments are fetched 16 bytes
  // at a time and interpolated together.
  __m128d OutputAt(__m128d position) const {
    const __m128i index = _mm_cvttpd_epi32(position);
    const unsigned long long indices = static_cast<unsigned long long>(_mm_cvtsi128_si64(index));
    const unsigned index0 = static_cast<unsigned>(indices);
    const unsigned index1 = static_cast<unsigned>(indices >> 32);
    if (index0 >= mLastIndex0 || index1 >= mLastIndex1) {
      return _mm_add_pd(LookupEachLane(mCurve0, mCurve1, position), mOutputOffset);
    }
    const __m128d frac = _mm_sub_pd(position, _mm_cvtepi32_pd(index));
    const __m128d segment0 = _mm_load_pd(&mSegments0[index0].start);
    const __m128d segment1 = _mm_load_pd(&mSegments1[index1].start);
    const __m128d starts = _mm_unpacklo_pd(segment0, segment1);
    const __m128d steps = _mm_unpackhi_pd(segment0, segment1);
    return _mm_add_pd(_mm_add_pd(starts, mOutputOffset), _mm_mul_pd(frac, steps));
  }

  // Out of line, and given values only, so that the kernel's state never
  // leaves the registers of the loop it is inlined into.
  __attribute__((noinline, cold)) static __m128d LookupEachLane(const TubeCurve* curve0,
                                                                const TubeCurve* curve1,
                                                                __m128d position) {
    return _mm_set_pd(TubeStageKernel::LookupAtPosition(*curve1, Lane(position, 1)),
                      TubeStageKernel::LookupAtPosition(*curve0, Lane(position, 0)));
  }

  void StoreLane(int lane, TubeStage& stage) const {
    stage.mGridFilter.x1 = Lane(mState.gridX1, lane);
    stage.mGridFilter.y1 = Lane(mState.gridY1, lane);
    stage.mLastOutput = Lane(mState.lastOutput, lane);
    stage.mCathodeFilter.x1 = Lane(mState.cathodeX1, lane);
    stage.mCathodeFilter.y1 = Lane(mState.cathodeY1, lane);
    stage.mCouplingFilter.x1 = Lane(mState.couplingX1, lane);
    stage.mCouplingFilter.y1 = Lane(mState.couplingY1, lane);
  }

  const TubeCurve* mCurve0;
  const TubeCurve* mCurve1;
  const TubeCurveSegment* mSegments0;
  const TubeCurveSegment* mSegments1;
  const unsigned mLastIndex0;
  const unsigned mLastIndex1;
  __m128d mGridB0;
  __m128d mGridA1;
  __m128d mFeedback;
  __m128d mCathodeB0;
  __m128d mCathodeA1;
  __m128d mOutputOffset;
  __m128d mPointsPerUnit;
  __m128d mPositionPerOutput;
  __m128d mPositionOffset;
  __m128d mCouplingB0;
  __m128d mCouplingA1;
  State mState;
};
