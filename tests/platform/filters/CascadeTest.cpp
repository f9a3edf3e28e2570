#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/filters/BiquadHighPass.h"
#include "platform/filters/BiquadLowPass.h"
#include "platform/filters/BiquadLowShelf.h"
#include "platform/filters/BiquadPeak.h"
#include "platform/filters/ButterHighPass.h"
#include "platform/filters/ButterHighShelf.h"
#include "platform/filters/ButterLowPass.h"
#include "platform/filters/ButterLowShelf.h"
#include "platform/filters/Cascade.h"
#include "platform/filters/ChebyIILowPass.h"
#include "platform/filters/FastMath.h"

namespace {

std::vector<double> Noise(int length) {
  std::vector<double> samples(length);
  unsigned state = 12345;
  for (double& sample : samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
  }
  return samples;
}

// One filter of every kind of design in the kit.
class CascadeTest : public ::testing::Test {
 protected:
  Dsp::ButterLowPass butterLow;
  Dsp::ButterHighPass butterHigh;
  Dsp::ButterLowShelf lowShelf;
  Dsp::ButterHighShelf highShelf;
  Dsp::ChebyIILowPass cheby;
  Dsp::BiquadLowPass biquadLow;
  Dsp::BiquadLowPass biquadLowFast;
  Dsp::BiquadHighPass biquadHigh;
  Dsp::BiquadHighPass biquadHighFast;
  Dsp::BiquadLowShelf biquadShelf;
  Dsp::BiquadLowShelf biquadShelfFast;
  Dsp::BiquadPeak peak;

  void DesignAll() {
    butterLow.Setup(5, 1.0, 0.1);
    butterHigh.Setup(3, 1.0, 0.02);
    lowShelf.Setup(1, 1.0, 0.01, 12.0);
    highShelf.Setup(8, 1.0, 0.11, -20.0);
    cheby.Setup(6, 1.0, 0.0625, 9.0);
    biquadLow.Setup(1.0, 0.2, 0.707);
    biquadLowFast.SetupFast(0.2, 0.707);
    biquadHigh.Setup(1.0, 0.003, 0.9);
    biquadHighFast.SetupFast(0.003, 0.9);
    biquadShelf.Setup(1.0, 0.009, -3.0, 0.7);
    biquadShelfFast.SetupFast(0.009, -3.0, 0.7);
    peak.Setup(1.0, 0.04, 8.0, 1.0);
  }

  std::vector<Dsp::Cascade*> All() {
    return {&butterLow,      &butterHigh,  &lowShelf,        &highShelf,
            &cheby,          &biquadLow,   &biquadLowFast,   &biquadHigh,
            &biquadHighFast, &biquadShelf, &biquadShelfFast, &peak};
  }
};

// The impulse response, taken to the frequency domain, must match Response:
// this ties the per-sample loop to the stored design.
TEST_F(CascadeTest, ProcessAgreesWithResponse) {
  DesignAll();
  for (Dsp::Cascade* filter : All()) {
    std::vector<double> impulse(1 << 15, 0.0);
    impulse[0] = 1.0;
    filter->Process(static_cast<int>(impulse.size()), impulse.data());
    for (double f : {0.0, 0.013, 0.1, 0.25, 0.4, 0.5}) {
      std::complex<double> spectrum = 0.0;
      for (size_t n = 0; n < impulse.size(); ++n) {
        spectrum += impulse[n] * std::polar(1.0, -2.0 * Dsp::kPi * f * n);
      }
      const std::complex<double> expected = filter->Response(f);
      EXPECT_NEAR(spectrum.real(), expected.real(), 1e-6) << filter->NumSections() << " at " << f;
      EXPECT_NEAR(spectrum.imag(), expected.imag(), 1e-6) << filter->NumSections() << " at " << f;
    }
  }
}

TEST_F(CascadeTest, ARedesignKeepsTheStateAndResetClearsIt) {
  const std::vector<double> input = Noise(600);
  DesignAll();
  std::vector<std::vector<double>> straight;
  for (Dsp::Cascade* filter : All()) {
    straight.push_back(input);
    filter->Process(600, straight.back().data());
    filter->Reset();
  }

  // The same designs, redone between two halves, must not disturb the output.
  std::vector<std::vector<double>> split;
  for (Dsp::Cascade* filter : All()) {
    split.push_back(input);
    filter->Process(300, split.back().data());
  }
  DesignAll();
  for (size_t i = 0; i < All().size(); ++i) {
    All()[i]->Process(300, split[i].data() + 300);
    EXPECT_EQ(split[i], straight[i]) << "filter " << i;
  }

  for (size_t i = 0; i < All().size(); ++i) {
    std::vector<double> again = input;
    All()[i]->Reset();
    All()[i]->Process(600, again.data());
    EXPECT_EQ(again, straight[i]) << "filter " << i;
  }
}

TEST_F(CascadeTest, ANewDesignTakesEffectOnTheNextSample) {
  Dsp::BiquadPeak filter;
  filter.Setup(1.0, 0.05, 6.0, 1.0);
  std::vector<double> block = Noise(64);
  filter.Process(64, block.data());
  const double w1 = filter.Section(0).w1;
  const double w2 = filter.Section(0).w2;

  filter.Setup(1.0, 0.2, -6.0, 2.0);
  const Dsp::BiquadSection& s = filter.Section(0);
  double next = 0.5;
  const double w = next + s.c1 * w1 + s.c2 * w2;
  const double expected = s.b0 * w + s.b1 * w1 + s.b2 * w2;
  filter.Process(1, &next);
  EXPECT_DOUBLE_EQ(next, expected);
}

TEST_F(CascadeTest, SkipStepsOverInterleavedSamples) {
  const std::vector<double> mono = Noise(257);
  for (int skip : {0, 1, 2, 5}) {
    const int stride = skip + 1;
    std::vector<double> interleaved(mono.size() * stride, 7.0);
    for (size_t i = 0; i < mono.size(); ++i) {
      interleaved[i * stride] = mono[i];
    }
    DesignAll();
    cheby.Reset();
    std::vector<double> expected = mono;
    cheby.Process(static_cast<int>(expected.size()), expected.data());
    cheby.Reset();
    cheby.Process(static_cast<int>(mono.size()), interleaved.data(), skip);
    for (size_t i = 0; i < interleaved.size(); ++i) {
      if (i % stride == 0) {
        ASSERT_EQ(interleaved[i], expected[i / stride]) << "skip " << skip << " at " << i;
      } else {
        ASSERT_EQ(interleaved[i], 7.0) << "skip " << skip << " touched " << i;
      }
    }
  }
}

TEST_F(CascadeTest, BlockSplittingGivesTheSameOutput) {
  const std::vector<double> input = Noise(1000);
  DesignAll();
  std::vector<double> whole = input;
  highShelf.Process(1000, whole.data());

  const std::vector<int> splits[] = {
      {1000}, {1, 999}, {7, 64, 0, 500, 429}, std::vector<int>(1000, 1)};
  for (const std::vector<int>& blocks : splits) {
    highShelf.Reset();
    std::vector<double> pieces = input;
    int offset = 0;
    for (int frames : blocks) {
      highShelf.Process(frames, pieces.data() + offset);
      offset += frames;
    }
    EXPECT_EQ(pieces, whole) << blocks.size() << " blocks";
  }
}

}  // namespace
