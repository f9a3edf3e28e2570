/*
 * Checks the four input filters that PreAmp chooses between. It covers how each filter derives a
 * corner or shelf frequency and a gain from Gain, and the shapes of the shelves and of the
 * high-pass. It also checks that block and per-sample processing agree, and how PreAmp picks and
 * replaces its filter. MakeAt builds each filter at kRate and sets the rate before SetGain,
 * because the designs read the rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "dsp/InputFilterAxebench.h"
#include "dsp/InputFilterFender.h"
#include "dsp/InputFilterMarshall.h"
#include "dsp/InputFilterMesa.h"
#include "dsp/PreAmp.h"

namespace {

constexpr int kRate = 352800;

// Gives the magnitude in dB; for example, |H| = 0.5 gives about -6.02.
double Db(std::complex<double> response) { return 20.0 * std::log10(std::abs(response)); }

template <typename Filter>
std::unique_ptr<InputFilter> MakeAt(double gain) {
  auto filter = std::make_unique<Filter>();
  filter->mSampleRate = kRate;
  filter->SetGain(gain);
  return filter;
}

// The settings each filter derives from a few Gain positions: corner or
// shelf frequency in Hz and gain (linear for "Type F", dB for the shelves).
struct Settings {
  double x;
  double axebenchHz;
  double fenderGain;
  double marshallHz, marshallDb;
  double mesaHz, mesaDb;
};

constexpr Settings kSettings[] = {
    {0.0, 40000.0, 0.0, 15000.00, -63.000, 5000.00, -60.000},
    {0.25, 22762.5, 0.0625, 2452.08, -27.360, 639.98, -24.170},
    {0.5, 10450.0, 0.25, 1069.63, -14.625, 436.56, -11.939},
    {0.75, 3062.5, 0.5625, 902.42, -7.760, 439.04, -4.993},
    {1.0, 600.0, 1.0, 899.98, -3.253, 20000.00, -0.000},
};

TEST(InputFilterTest, SettingsFollowTheGain) {
  for (const Settings& s : kSettings) {
    SCOPED_TRACE(s.x);
    const auto axebench = MakeAt<InputFilterAxebench>(s.x);
    EXPECT_NEAR(axebench->mFreq, s.axebenchHz, 1e-9);
    EXPECT_EQ(axebench->mGain, s.x);
    EXPECT_DOUBLE_EQ(MakeAt<InputFilterFender>(s.x)->mGain, s.fenderGain);
    const auto marshall = MakeAt<InputFilterMarshall>(s.x);
    EXPECT_NEAR(marshall->mFreq, s.marshallHz, 0.01);
    EXPECT_NEAR(marshall->mGain, s.marshallDb, 0.001);
    const auto mesa = MakeAt<InputFilterMesa>(s.x);
    EXPECT_NEAR(mesa->mFreq, s.mesaHz, 0.01);
    EXPECT_NEAR(mesa->mGain, s.mesaDb, 0.001);
  }
}

// The shelf is designed from the normalised frequency: its full cut at 0 Hz,
// half of it (in dB) at the shelf frequency.
TEST(InputFilterTest, ShelvesCutTheBassByTheirGain) {
  for (double x : {0.25, 0.75}) {
    InputFilterMarshall marshall;
    marshall.mSampleRate = kRate;
    marshall.SetGain(x);
    InputFilterMesa mesa;
    mesa.mSampleRate = kRate;
    mesa.SetGain(x);
    // One loop checks both shelves, each through a pointer to the filter's shelf together with its
    // frequency and its gain in dB.
    for (const auto& [shelf, freq, gain] :
         {std::tuple{&marshall.mShelf, marshall.mFreq, marshall.mGain},
          std::tuple{&mesa.mShelf, mesa.mFreq, mesa.mGain}}) {
      EXPECT_NEAR(Db(shelf->Response(0.0)), gain, 1e-6);
      // For example, Marshall at 0.25 must read -27.36 dB at 0 Hz and -13.68 dB at 2452.08 Hz,
      // with the frequency divided by kRate.
      EXPECT_NEAR(Db(shelf->Response(freq / kRate)), gain / 2.0, 1e-6);
    }
  }
}

TEST(InputFilterTest, AxebenchIsAHighPassAtItsCorner) {
  const auto filter = MakeAt<InputFilterAxebench>(0.5);
  const auto& axebench = static_cast<const InputFilterAxebench&>(*filter);
  OnePoleFilter expected;
  expected.SetupHighPass(10450.0, kRate);
  // The coefficients must match exactly, so the filter has to be designed by the same call at
  // 10450 Hz, the table's value for 0.5.
  EXPECT_EQ(axebench.mFilter.b0, expected.b0);
  EXPECT_EQ(axebench.mFilter.a1, expected.a1);
}

// The amplifier runs the filters a slice at a time; that must be the same as
// sample by sample.
TEST(InputFilterTest, BlockEqualsSampleBySample) {
  std::vector<double> signal(100);
  for (size_t n = 0; n < signal.size(); ++n) {
    signal[n] = std::sin(0.3 * n) + 0.1 * (n % 5);
  }
  for (int type = 0; type < 4; ++type) {
    PreAmp bySample;
    PreAmp byBlock;
    for (PreAmp* preAmp : {&bySample, &byBlock}) {
      preAmp->SetSampleRate(kRate);
      preAmp->mGain = 0.6;
      preAmp->SetInputFilterType(type);
    }
    std::vector<double> expected = signal;
    for (double& sample : expected) {
      bySample.mInputFilter->ProcessSample(&sample);
    }
    std::vector<double> actual = signal;
    // The 100 samples are split as 37 + 63, so state has to carry across a block boundary at an
    // odd point.
    byBlock.mInputFilter->ProcessBlock(actual.data(), 37);
    byBlock.mInputFilter->ProcessBlock(actual.data() + 37, 63);
    EXPECT_EQ(actual, expected) << type;
  }
}

TEST(InputFilterTest, FenderIsAPlainGain) {
  const auto filter = MakeAt<InputFilterFender>(0.5);
  double sample = 0.8;
  filter->ProcessSample(&sample);
  // Gain 0.5 squares to 0.25, so 0.8 becomes 0.8 × 0.25.
  EXPECT_EQ(sample, 0.8 * 0.25);
}

TEST(InputFilterTest, TypeChoosesTheClass) {
  struct Case {
    int type;
    const std::type_info& kind;
  };
  const Case cases[] = {
      {0, typeid(InputFilterAxebench)}, {1, typeid(InputFilterFender)},
      {2, typeid(InputFilterMarshall)}, {3, typeid(InputFilterMesa)},
      {7, typeid(InputFilterAxebench)}, {-1, typeid(InputFilterAxebench)},
  };
  for (const Case& c : cases) {
    PreAmp preAmp;
    preAmp.SetInputFilterType(c.type);
    const InputFilter& filter = *preAmp.mInputFilter;
    EXPECT_EQ(typeid(filter), c.kind) << c.type;
  }
}

// A new filter takes the pre-amplifier's rate and last Gain at once and
// starts from zero state.
TEST(InputFilterTest, SwitchingTypeKeepsTheGain) {
  PreAmp preAmp;
  preAmp.SetSampleRate(kRate);
  preAmp.mGain = 0.25;
  preAmp.mInputFilter->SetGain(0.25);
  for (int n = 0; n < 10; ++n) {
    // Ten samples leave state in the old filter, so a replacement that did not start from zero
    // would show.
    preAmp.ProcessSample(0.5);
  }
  preAmp.SetInputFilterType(3);
  EXPECT_EQ(preAmp.mInputFilter->mSampleRate, kRate);
  // 639.98 Hz is the Mesa row for Gain 0.25 in kSettings.
  EXPECT_NEAR(preAmp.mInputFilter->mFreq, 639.98, 0.01);

  preAmp.SetInputFilterType(0);
  const auto& axebench = static_cast<const InputFilterAxebench&>(*preAmp.mInputFilter);
  EXPECT_EQ(axebench.mFreq, 22762.5);
  EXPECT_EQ(axebench.mFilter.x1, 0.0);
  EXPECT_EQ(axebench.mFilter.y1, 0.0);
}

}  // namespace
