#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/filters/Cascade.h"
#include "platform/filters/ChebyIILowPass.h"
#include "platform/filters/FastMath.h"
#include "platform/filters/FrameForm.h"
#include "tests/platform/filters/WithinRounding.h"

// The frame form is reached through Cascade::ProcessHeld and
// Cascade::ProcessDecimated of the resampling filters; the reference is the
// per-sample recursion of Cascade::Process.

namespace {

// The resampling filter as the oversampling stages design it.
void Design(Dsp::ChebyIILowPass& filter, int rate, int factor) {
  filter.Setup(6, 1.0, rate * 0.5 / (rate * factor), 9.0);
}

Dsp::ChebyIILowPass ResamplingFilter(int rate, int factor) {
  Dsp::ChebyIILowPass filter;
  Design(filter, rate, factor);
  return filter;
}

std::vector<double> Noise(int length, unsigned seed) {
  std::vector<double> samples(length);
  unsigned state = seed;
  for (double& sample : samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
  }
  return samples;
}

std::vector<double> FullScaleSine(int length, double normalisedFrequency) {
  std::vector<double> samples(length);
  for (int n = 0; n < length; ++n) {
    samples[n] = std::sin(2.0 * Dsp::kPi * normalisedFrequency * n);
  }
  return samples;
}

double Peak(const std::vector<double>& values) {
  double peak = 0.0;
  for (double value : values) {
    peak = std::max(peak, std::abs(value));
  }
  return peak;
}

std::vector<double> HeldByProcess(Dsp::Cascade& filter, const std::vector<double>& in, int factor) {
  std::vector<double> out;
  for (double sample : in) {
    out.insert(out.end(), factor, sample);
  }
  filter.Process(static_cast<int>(out.size()), out.data());
  return out;
}

std::vector<double> DecimatedByProcess(Dsp::Cascade& filter, const std::vector<double>& in,
                                       int factor) {
  std::vector<double> filtered = in;
  filter.Process(static_cast<int>(filtered.size()), filtered.data());
  std::vector<double> out;
  for (size_t i = 0; i + factor <= filtered.size(); i += factor) {
    out.push_back(filtered[i]);
  }
  return out;
}

// Block lengths in frames, taken in turn; odd ones leave a pair unfinished.
const std::vector<int> kBlocks = {64, 1, 255, 1024, 17, 2, 3, 300};

std::vector<double> HeldInBlocks(Dsp::Cascade& filter, const std::vector<double>& in, int factor,
                                 const std::vector<int>& blocks) {
  std::vector<double> out(in.size() * factor);
  size_t done = 0;
  for (size_t b = 0; done < in.size(); ++b) {
    const int frames = std::min<int>(blocks[b % blocks.size()], in.size() - done);
    filter.ProcessHeld(frames, factor, in.data() + done, out.data() + done * factor);
    done += frames;
  }
  return out;
}

std::vector<double> DecimatedInBlocks(Dsp::Cascade& filter, const std::vector<double>& in,
                                      int factor, const std::vector<int>& blocks) {
  const size_t frames = in.size() / factor;
  std::vector<double> out(frames);
  size_t done = 0;
  for (size_t b = 0; done < frames; ++b) {
    const int count = std::min<int>(blocks[b % blocks.size()], frames - done);
    filter.ProcessDecimated(count * factor, factor, in.data() + done * factor, out.data() + done);
    done += count;
  }
  return out;
}

struct Resampling {
  int rate;
  int factor;
};

const Resampling kResamplings[] = {{44100, 2}, {44100, 4}, {44100, 7}, {44100, 8},
                                   {48000, 2}, {48000, 4}, {48000, 7}, {48000, 8}};

// Over a million samples at the high rate, of noise and of a full-scale sine,
// in blocks of every parity: the poles near the unit circle must not let the
// rounding of the closed form grow.
TEST(FrameFormTest, StaysWithinRoundingOfTheRecursionOverALongRun) {
  constexpr int kSamples = 1 << 20;
  for (const Resampling& r : kResamplings) {
    const int frames = kSamples / r.factor + 1;
    const double sineAtRate = 997.0 / r.rate;
    const std::vector<double> lowRate[] = {Noise(frames, 7), FullScaleSine(frames, sineAtRate)};
    const std::vector<double> highRate[] = {
        Noise(frames * r.factor, 11), FullScaleSine(frames * r.factor, sineAtRate / r.factor)};
    for (int signal = 0; signal < 2; ++signal) {
      SCOPED_TRACE(testing::Message()
                   << r.rate << " Hz, factor " << r.factor << (signal == 0 ? ", noise" : ", sine"));
      Dsp::ChebyIILowPass reference = ResamplingFilter(r.rate, r.factor);
      Dsp::ChebyIILowPass filter = ResamplingFilter(r.rate, r.factor);
      ExpectWithinRounding(HeldInBlocks(filter, lowRate[signal], r.factor, kBlocks),
                  HeldByProcess(reference, lowRate[signal], r.factor));
      ExpectWithinRounding(States(filter), States(reference));

      reference.Reset();
      filter.Reset();
      ExpectWithinRounding(DecimatedInBlocks(filter, highRate[signal], r.factor, kBlocks),
                  DecimatedByProcess(reference, highRate[signal], r.factor));
      ExpectWithinRounding(States(filter), States(reference));
    }
  }
}

// Any cut of a stream into blocks of whole frames gives the output of one
// block and its end states, to the bit: what a stage puts out must not depend
// on the host's block size.
TEST(FrameFormTest, AnySplitAtFrameBoundariesGivesTheOutputOfOneBlock) {
  const std::vector<int> splits[] = {
      {1, 2, 13, 31, 3, 40}, {1, 1, 1, 0, 87}, {89, 1}, std::vector<int>(90, 1)};
  const std::vector<double> lowRate = Noise(90, 3);
  for (int factor : {2, 7, 8}) {
    const std::vector<double> highRate = Noise(90 * factor, 5);
    Dsp::ChebyIILowPass whole = ResamplingFilter(44100, factor);
    const std::vector<double> heldWhole = HeldInBlocks(whole, lowRate, factor, {90});
    const std::vector<double> heldWholeStates = States(whole);
    whole.Reset();
    const std::vector<double> pickedWhole = DecimatedInBlocks(whole, highRate, factor, {90});
    for (const std::vector<int>& blocks : splits) {
      SCOPED_TRACE(testing::Message() << "factor " << factor << ", " << blocks.size() << " blocks");
      Dsp::ChebyIILowPass split = ResamplingFilter(44100, factor);
      EXPECT_EQ(HeldInBlocks(split, lowRate, factor, blocks), heldWhole);
      EXPECT_EQ(States(split), heldWholeStates);
      split.Reset();
      EXPECT_EQ(DecimatedInBlocks(split, highRate, factor, blocks), pickedWhole);
      EXPECT_EQ(States(split), States(whole));
    }
  }
}

// Reset clears everything, the pair a block left unfinished included:
// silence then comes out as exact zeros, and a signal as from a new filter.
TEST(FrameFormTest, ResetClearsTheStatesAndAnUnfinishedPair) {
  for (int factor : {2, 7, 8}) {
    SCOPED_TRACE(testing::Message() << "factor " << factor);
    const std::vector<double> silence(10 * factor, 0.0);
    const std::vector<double> noise = Noise(10 * factor, 9);
    Dsp::ChebyIILowPass fresh = ResamplingFilter(44100, factor);
    Dsp::ChebyIILowPass used = ResamplingFilter(44100, factor);
    const std::vector<int> oddBlocks = {3};

    HeldInBlocks(used, Noise(3, 1), factor, oddBlocks);
    used.Reset();
    EXPECT_EQ(Peak(HeldInBlocks(used, silence, factor, {4, 5})), 0.0);
    EXPECT_EQ(Peak(States(used)), 0.0);
    HeldInBlocks(used, Noise(3, 1), factor, oddBlocks);
    used.Reset();
    EXPECT_EQ(HeldInBlocks(used, noise, factor, {4, 5}),
              HeldInBlocks(fresh, noise, factor, {4, 5}));

    fresh.Reset();
    DecimatedInBlocks(used, Noise(3 * factor, 1), factor, oddBlocks);
    used.Reset();
    EXPECT_EQ(Peak(DecimatedInBlocks(used, silence, factor, {4, 5})), 0.0);
    EXPECT_EQ(Peak(States(used)), 0.0);
    DecimatedInBlocks(used, Noise(3 * factor, 1), factor, oddBlocks);
    used.Reset();
    EXPECT_EQ(DecimatedInBlocks(used, noise, factor, {4, 5}),
              DecimatedInBlocks(fresh, noise, factor, {4, 5}));
  }
}

// The states live in the sections: blocks of the frame form, samples through
// Process, a redesign for another factor and a decimated block that ends
// off a frame boundary all carry one state, as the recursion alone would.
// Each change comes right after an odd block, whose unfinished pair must not
// be taken up again.
TEST(FrameFormTest, SharesOneStateWithProcessAcrossRedesigns) {
  const std::vector<double> first = Noise(31, 2);
  const std::vector<double> between = Noise(13, 4);
  const std::vector<double> second = Noise(45, 6);
  const std::vector<double> third = Noise(21, 8);

  Dsp::ChebyIILowPass filter = ResamplingFilter(48000, 8);
  Dsp::ChebyIILowPass reference = ResamplingFilter(48000, 8);
  ExpectWithinRounding(HeldInBlocks(filter, first, 8, {31}), HeldByProcess(reference, first, 8));
  std::vector<double> samples = between;
  filter.Process(13, samples.data());
  std::vector<double> referenceSamples = between;
  reference.Process(13, referenceSamples.data());
  ExpectWithinRounding(samples, referenceSamples);
  ExpectWithinRounding(HeldInBlocks(filter, second, 8, {45}), HeldByProcess(reference, second, 8));

  Design(filter, 48000, 4);
  Design(reference, 48000, 4);
  ExpectWithinRounding(HeldInBlocks(filter, third, 4, {21}), HeldByProcess(reference, third, 4));
  ExpectWithinRounding(States(filter), States(reference));

  // 61 samples: 15 frames of 4 and a tail of 1, then the next block's frames
  // start at its own first sample.
  const std::vector<double> tailed = Noise(61, 10);
  std::vector<double> picked(15);
  filter.ProcessDecimated(61, 4, tailed.data(), picked.data());
  std::vector<double> filtered = tailed;
  reference.Process(61, filtered.data());
  std::vector<double> expectedPicked;
  for (int frame = 0; frame < 15; ++frame) {
    expectedPicked.push_back(filtered[4 * frame]);
  }
  ExpectWithinRounding(picked, expectedPicked);
  const std::vector<double> after = Noise(40, 12);
  ExpectWithinRounding(DecimatedInBlocks(filter, after, 4, {10}), DecimatedByProcess(reference, after, 4));
  ExpectWithinRounding(States(filter), States(reference));
}

}  // namespace
