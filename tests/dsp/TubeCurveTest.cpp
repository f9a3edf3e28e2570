/*
 * Checks the table of tube transfer curves in kTubeCurves and the LookupTubeCurve interpolator
 * against fixed expectations. Curves come in pairs, with curve 2p as the even member and 2p + 1 as
 * the odd member. Pairs from kFirstPowerPair on are power curves spanning ±42 V, and the rest span
 * ±5 V at 200 points per volt. The tests check the headers, the anchor values, that every curve
 * falls strictly, that the odd curve never drops below the even one, where each pair parts,
 * agreement with a Koren triode model on a load line, and interpolation and holding at and beyond
 * the ends.
 */
#include "dsp/TubeCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Assumes the curve count is even, so every curve belongs to exactly one pair.
constexpr int kPairCount = kTubeCurveCount / 2;
// Pair 6 starts at curve 12, so IsPowerCurve returns true for indices 12 and up.
constexpr int kFirstPowerPair = 6;

// Dereferences the table entry without a range check, so index must lie in [0, kTubeCurveCount).
const TubeCurve& Curve(int index)
{
    return *kTubeCurves[index];
}

bool IsPowerCurve(int index)
{
    return index >= 2 * kFirstPowerPair;
}

// First sample at which the two curves of a pair differ.
int PartingSample(int pair)
{
    const TubeCurve& even = Curve(2 * pair);
    const TubeCurve& odd = Curve(2 * pair + 1);
    // Returns kTubeCurveSamples if the two curves match at every sample.
    int k = 0;
    while (k < kTubeCurveSamples && even.samples[k] == odd.samples[k])
        ++k;
    return k;
}

double InputAtSample(const TubeCurve& curve, int k)
{
    // Sample k lies k / pointsPerUnit volts above xMin. For example, on a pre-amp curve sample
    // 1000 gives -5 + 1000 / 200 = 0 V.
    return curve.xMin + k / double(curve.pointsPerUnit);
}

TEST(TubeCurveTest, HeadersGiveSpanAndSampling)
{
    for (int c = 0; c < kTubeCurveCount; ++c)
    {
        SCOPED_TRACE(c);
        const TubeCurve& curve = Curve(c);
        // Exact float comparison, because the headers must hold these literal values.
        EXPECT_EQ(curve.xMin, IsPowerCurve(c) ? -42.0f : -5.0f);
        EXPECT_EQ(curve.xMax, IsPowerCurve(c) ? 42.0f : 5.0f);
        // The float nearest 23.8095, not 2000/84.
        EXPECT_EQ(curve.pointsPerUnit, IsPowerCurve(c) ? 23.8095f : 200.0f);
        // 2001 samples cover 2000 steps, for example 10 V × 200 points per volt on a pre-amp
        // curve.
        EXPECT_EQ(curve.count, 2001);
    }
}

struct PairAnchors
{
    const char* tube;
    // A single value serves both curves, because a pair is identical from xMin up to its parting
    // sample.
    double atXMin;  // both curves
    double atZeroEven, atZeroOdd;
    double atXMaxEven, atXMaxOdd;
    double cutoffEven, cutoffOdd;
};

// Pairs in curve order: pair p is curves 2p (even) and 2p + 1 (odd).
const PairAnchors kAnchors[kPairCount] = {
    // tube     at xMin    at 0 V even/odd       at xMax even/odd      cutoffHz even/odd
    {"12AX7", 338.4968, 133.5960, 142.2762, 106.6543, 118.5292, 16264.863, 4424.043},
    {"12AY7", 238.0392, 77.8363, 82.1122, 64.7911, 70.5003, 31628.566, 8602.970},
    {"12AT7", 255.0799, 58.9009, 65.1095, 40.1211, 48.2470, 16367.229, 4451.887},
    {"ECC83", 339.7568, 159.9131, 167.7348, 135.5910, 146.3293, 23405.139, 6366.198},
    {"ECC81", 244.1066, 54.6335, 61.6309, 32.7249, 42.2801, 19343.090, 5261.320},
    {"7025", 339.8772, 160.4581, 168.5516, 135.2842, 146.4004, 20352.295, 5535.824},
    {"6L6", 380.2767, 150.0631, 150.8194, 146.0068, 147.0545, 19834.863, 5395.083},
    {"EL34", 413.5527, 118.6273, 119.6574, 113.1372, 114.5494, 13223.242, 3596.722},
    {"EL84", 467.5827, 165.7735, 167.4955, 156.5488, 158.9293, 27535.457, 7489.645},
    {"6550", 352.5129, 110.8335, 111.5479, 107.0165, 107.9999, 20897.445, 5684.105},
    {"KT88", 332.6537, 104.1827, 104.9821, 99.8959, 101.0029, 15297.477, 4160.914},
    {"KT66", 345.9869, 61.4560, 62.5520, 55.5976, 57.1062, 13528.981, 3679.883},
};

TEST(TubeCurveTest, PairsMeetTheirAnchorValues)
{
    // Tolerances: 50 µV for curve values and 0.5 mHz for cutoffs.
    constexpr double kVolts = 5e-5;
    constexpr double kHz = 5e-4;
    for (int p = 0; p < kPairCount; ++p)
    {
        const PairAnchors& a = kAnchors[p];
        SCOPED_TRACE(a.tube);
        const int even = 2 * p;
        const int odd = even + 1;
        // By the header test, -xMax is xMin, so the first probe hits the first sample.
        const double xMax = IsPowerCurve(even) ? 42.0 : 5.0;
        EXPECT_NEAR(LookupTubeCurve(even, -xMax), a.atXMin, kVolts);
        EXPECT_NEAR(LookupTubeCurve(odd, -xMax), a.atXMin, kVolts);
        EXPECT_NEAR(LookupTubeCurve(even, 0.0), a.atZeroEven, kVolts);
        EXPECT_NEAR(LookupTubeCurve(odd, 0.0), a.atZeroOdd, kVolts);
        EXPECT_NEAR(LookupTubeCurve(even, xMax), a.atXMaxEven, kVolts);
        EXPECT_NEAR(LookupTubeCurve(odd, xMax), a.atXMaxOdd, kVolts);
        EXPECT_NEAR(Curve(even).cutoffHz, a.cutoffEven, kHz);
        EXPECT_NEAR(Curve(odd).cutoffHz, a.cutoffOdd, kHz);
    }
}

TEST(TubeCurveTest, EveryCurveFallsStrictly)
{
    for (int c = 0; c < kTubeCurveCount; ++c)
    {
        SCOPED_TRACE(c);
        const TubeCurve& curve = Curve(c);
        // ASSERT ends the test at the first sample that does not fall below its predecessor.
        for (int k = 1; k < kTubeCurveSamples; ++k)
            ASSERT_LT(curve.samples[k], curve.samples[k - 1]) << "at sample " << k;
    }
}

TEST(TubeCurveTest, OddCurveNeverBelowEvenCurve)
{
    for (int p = 0; p < kPairCount; ++p)
    {
        SCOPED_TRACE(kAnchors[p].tube);
        const TubeCurve& even = Curve(2 * p);
        const TubeCurve& odd = Curve(2 * p + 1);
        // Together with PartingSample, this means the odd curve runs above the even one from the
        // parting onward.
        for (int k = 0; k < kTubeCurveSamples; ++k)
            ASSERT_GE(odd.samples[k], even.samples[k]) << "at sample " << k;
    }
}

TEST(TubeCurveTest, TriodePairsPartAtTheirTubesVoltage)
{
    const struct
    {
        int pair;
        double partingVolts;
    } kPartings[] = {
        {0, -2.34}, {1, -2.715}, {2, -2.81}, {3, -2.465}, {4, -2.535}, {5, -2.68},
    };
    for (const auto& row : kPartings)
    {
        SCOPED_TRACE(kAnchors[row.pair].tube);
        // Volts become a pre-amp sample index as (v + 5) × 200, rounded to nearest. For example,
        // -2.34 V gives 2.66 × 200 = 532.
        EXPECT_EQ(PartingSample(row.pair), std::lround((row.partingVolts + 5.0) * 200.0));
    }
}

TEST(TubeCurveTest, PowerPairsPartNearMinusTwoAndAHalfVolts)
{
    for (int p = kFirstPowerPair; p < kPairCount; ++p)
    {
        SCOPED_TRACE(kAnchors[p].tube);
        // Converts the first differing sample of a power pair back to volts with the power curve's
        // own spacing.
        const double parting = InputAtSample(Curve(2 * p), PartingSample(p));
        EXPECT_GE(parting, -2.56);
        EXPECT_LE(parting, -2.14);
    }
}

// Koren's triode on a 340 V supply through 100k, with no grid current: what
// the plain 12AX7 and 12AT7 curves are where the grid stays well negative.
double KorenPlateVoltage(double mu, double ex, double kg1, double kp, double kvb, double gridVolts)
{
    // Residual of the load-line equation: plate voltage plus the drop across 100k minus the 340 V
    // supply. It is zero at the operating point, and plate current is zero when e1 is not
    // positive.
    const auto loadLine = [&](double vp) {
        const double e1 = vp / kp * std::log1p(std::exp(kp * (1.0 / mu + gridVolts / std::sqrt(kvb + vp * vp))));
        const double ip = e1 > 0 ? 2.0 * std::pow(e1, ex) / kg1 : 0.0;
        return vp + 100000.0 * ip - 340.0;
    };
    // At vp = 0 the residual is -340, and at vp = 340 it is at least 0, so the root lies in this
    // bracket.
    double lo = 0.0;
    double hi = 340.0;
    // Bisection keeps a negative residual at lo. After 100 halvings the 340 V bracket is far
    // narrower than double precision can resolve.
    for (int step = 0; step < 100; ++step)
    {
        const double mid = (lo + hi) / 2;
        (loadLine(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(TubeCurveTest, PlainTriodesFollowKorensModelBelowMinusThreeVolts)
{
    const struct
    {
        int curve;
        // Curves 0 and 1 share one set of parameters, and curves 4 and 5 share another. Below -3 V
        // the two curves of each pair coincide, because every triode parting checked above lies
        // above -3 V.
        double mu, ex, kg1, kp, kvb;
    } kTriodes[] = {
        {0, 100, 1.4, 1060, 600, 300},
        {1, 100, 1.4, 1060, 600, 300},
        {4, 60, 1.35, 460, 300, 300},
        {5, 60, 1.35, 460, 300, 300},
    };
    for (const auto& t : kTriodes)
    {
        SCOPED_TRACE(t.curve);
        const TubeCurve& curve = Curve(t.curve);
        // On a pre-amp curve, this covers samples 0 to 399, since sample 400 sits at exactly -3 V.
        for (int k = 0; InputAtSample(curve, k) < -3.0; ++k)
        {
            const double expected = KorenPlateVoltage(t.mu, t.ex, t.kg1, t.kp, t.kvb, InputAtSample(curve, k));
            ASSERT_NEAR(curve.samples[k], expected, 2e-5) << "at sample " << k;
        }
    }
}

// Expected: samples[sample] * (1 - weightOfNext) + samples[sample + 1] * weightOfNext.
struct LookupCase
{
    const char* what;
    int curve;
    double x;
    int sample;
    // A negative weight extrapolates below xMin. For example, -5.002 V lies 0.002 × 200 = 0.4
    // steps before sample 0, giving -0.4. A zero weight means the exact sample value is expected.
    double weightOfNext;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// "Between two samples" traces as (-4.9475 + 5) × 200 = 10.5, giving sample 10 with weight 0.5. At
// -5.006 V the input is 1.2 steps below xMin, which is past one step, so the first sample is held.
const LookupCase kLookupCases[] = {
    {"xMin is the first sample", 0, -5.0, 0, 0.0},
    {"xMin of a power curve is the first sample", 23, -42.0, 0, 0.0},
    {"0 V on a pre-amp curve is sample 1000", 1, 0.0, 1000, 0.0},
    {"xMax on a pre-amp curve is the last sample", 2, 5.0, 2000, 0.0},
    {"between two samples", 4, -4.9475, 10, 0.5},
    // 42 * 23.809499740600586 = 999.99898910522461
    {"0 V on a power curve blends 999 and 1000", 13, 0.0, 999, 0.9989891052246094},
    {"42 V on a power curve still interpolates", 23, 42.0, 1999, 0.9979782104492188},
    {"less than a step below xMin extends the first segment", 0, -5.002, 0, -0.4},
    {"a step or more below xMin holds the first sample", 0, -5.006, 0, 0.0},
    {"far above xMax holds the last sample", 5, 1e300, 2000, 0.0},
    {"infinity holds the last sample", 12, kInf, 2000, 0.0},
    {"minus infinity holds the first sample", 7, -kInf, 0, 0.0},
    {"NaN gives the first sample", 7, kNaN, 0, 0.0},
};

TEST(TubeCurveTest, LookupInterpolatesAndHoldsAtTheEnds)
{
    for (const LookupCase& c : kLookupCases)
    {
        SCOPED_TRACE(c.what);
        const float* s = Curve(c.curve).samples;
        const double got = LookupTubeCurve(c.curve, c.x);
        // Held and on-sample cases must match the stored float exactly; interpolated ones match to
        // 1e-9.
        if (c.weightOfNext == 0.0)
            EXPECT_EQ(got, double(s[c.sample]));
        else
            EXPECT_NEAR(got, s[c.sample] * (1.0 - c.weightOfNext) + s[c.sample + 1] * c.weightOfNext, 1e-9);
    }
}

}  // namespace
