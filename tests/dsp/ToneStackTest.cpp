/*
 * Tests ToneStack's third-order filter. The coefficients are checked against stored reference
 * values and the magnitude against set points at chosen knob positions. Type 3 must ignore the mid
 * control. Knob changes must keep the filter's state, while TubeAmp's type change must clear it.
 * MakeStack builds a stack by hand: it picks the type, loads that type's components, sets the
 * bilinear constant from the working rate, and only then sets the controls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "dsp/ToneStack.h"
#include "dsp/TubeAmp.h"

namespace {

ToneStack MakeStack(int type, int workingRate, double low, double mid, double high) {
  ToneStack stack;
  stack.mType = type;
  stack.SetComponents(stack.mComponents[type]);
  // This is set before SetControls so the coefficients use this rate: 2 · 352800 = 705600. The two
  // type 0 references at noon differ only through this constant.
  stack.mBilinearConstant = 2.0 * workingRate;
  stack.SetControls(low, mid, high);
  return stack;
}

double MagnitudeDb(const ToneStack& s, double hz, double rate) {
  // z1 is e^(-jω), which is z^-1 on the unit circle, and z2 and z3 are its powers. The ratio is
  // therefore H(z) with a0 normalised to 1.
  const std::complex<double> z1 = std::polar(1.0, -2.0 * 3.141592653589793 * hz / rate);
  const std::complex<double> z2 = z1 * z1;
  const std::complex<double> z3 = z2 * z1;
  const std::complex<double> response =
      (s.mB0 + s.mB1 * z1 + s.mB2 * z2 + s.mB3 * z3) / (1.0 + s.mA1 * z1 + s.mA2 * z2 + s.mA3 * z3);
  return 20.0 * std::log10(std::abs(response));
}

struct ReferenceCoefficients {
  int type;
  int workingRate;
  double low, mid, high;
  double b[4];
  double a[3];
};

constexpr ReferenceCoefficients kReferenceCoefficients[] = {
    {0,
     352800,
     0.5,
     0.5,
     0.5,
     {0.494723880, -1.479898707, 1.475738603, -0.490563776},
     {-2.951612020, 2.903360929, -0.951748879}},
    {0,
     44100,
     0.5,
     0.5,
     0.5,
     {0.436418066, -1.274667790, 1.246247803, -0.407998079},
     {-2.662881081, 2.333260670, -0.670366486}},
    {3,
     352800,
     0.5,
     0.5,
     0.5,
     {0.578947036, -1.726196896, 1.715615801, -0.568365941},
     {-2.943961355, 2.888009258, -0.944047888}},
    {1,
     352800,
     1.0,
     1.0,
     1.0,
     {0.992352537, -2.963495105, 2.949996516, -0.978853948},
     {-2.971140593, 2.942349057, -0.971208456}},
};

TEST(ToneStackTest, CoefficientsMatchTheReference) {
  for (const ReferenceCoefficients& t : kReferenceCoefficients) {
    SCOPED_TRACE(testing::Message() << "type " << t.type << " at " << t.workingRate);
    const ToneStack s = MakeStack(t.type, t.workingRate, t.low, t.mid, t.high);
    const double b[] = {s.mB0, s.mB1, s.mB2, s.mB3};
    const double a[] = {s.mA1, s.mA2, s.mA3};
    for (int i = 0; i < 4; ++i) {
      // The tolerance of 5e-9 matches the nine decimal places of the reference values.
      EXPECT_NEAR(b[i], t.b[i], 5e-9) << "b" << i;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a[i], t.a[i], 5e-9) << "a" << i + 1;
    }
  }
}

TEST(ToneStackTest, TypeFAtNoonShapesTheMids) {
  const ToneStack s = MakeStack(0, 352800, 0.5, 0.5, 0.5);
  struct Point {
    double hz;
    double db;
  };
  for (const Point& p : {Point{100.0, -2.61}, Point{1000.0, -20.16}, Point{5000.0, -7.20}}) {
    EXPECT_NEAR(MagnitudeDb(s, p.hz, 352800), p.db, 0.005) << p.hz;
  }
}

TEST(ToneStackTest, TypeVIgnoresTheMidKnob) {
  const ToneStack reference = MakeStack(3, 352800, 0.3, 0.5, 0.8);
  for (double mid : {0.0, 1.0}) {
    const ToneStack s = MakeStack(3, 352800, 0.3, mid, 0.8);
    // Exact equality: the mid value must not enter these coefficients at all.
    EXPECT_EQ(s.mB0, reference.mB0);
    EXPECT_EQ(s.mB3, reference.mB3);
    EXPECT_EQ(s.mA1, reference.mA1);
    EXPECT_EQ(s.mA3, reference.mA3);
  }
}

TEST(ToneStackTest, KnobsKeepTheStateAndACircuitChangeClearsIt) {
  TubeAmp amp;
  // Oversampling 8 makes the working rate 352800 Hz, the rate the expected stack below is built
  // at.
  amp.SetOversampling(8);
  ToneStack& stack = amp.mToneStack;
  for (int n = 0; n < 10; ++n) {
    stack.ProcessSample(1.0);
  }
  const double z1 = stack.mZ1, z2 = stack.mZ2, z3 = stack.mZ3;
  // Ten samples of 1.0 must leave nonzero state, or the equality checks that follow would pass on
  // an idle filter.
  ASSERT_NE(z1, 0.0);
  stack.SetControls(0.1, 0.9, 0.4);
  EXPECT_EQ(stack.mZ1, z1);
  EXPECT_EQ(stack.mZ2, z2);
  EXPECT_EQ(stack.mZ3, z3);

  amp.SetToneStackType(2);
  EXPECT_EQ(stack.mType, 2);
  EXPECT_EQ(stack.mZ1, 0.0);
  EXPECT_EQ(stack.mZ2, 0.0);
  EXPECT_EQ(stack.mZ3, 0.0);
  // The type change also rebuilds the coefficients from the amp's current mLow, mMid and mHigh at
  // the oversampled rate.
  const ToneStack expected = MakeStack(2, 352800, amp.mLow, amp.mMid, amp.mHigh);
  EXPECT_EQ(stack.mB1, expected.mB1);
  EXPECT_EQ(stack.mA2, expected.mA2);
}

}  // namespace
