// Biquad sections in series at the base rate, as the cabinet and microphone
// models run them: Cascade::ProcessInSeries, whichever path it takes,
// against all sections side by side (SectionSeries) called directly.
// "perSample" is the time per sample through the whole series.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/filters/BiquadPeak.h"
#include "platform/filters/Cascade.h"
#include "platform/filters/SectionSeries.h"

namespace {

constexpr double kRate = 44100.0;

// `count` peaking filters of one section each, spread over the audio band,
// boosting and cutting in turn.
std::vector<Dsp::BiquadPeak> Peaks(int count) {
  std::vector<Dsp::BiquadPeak> peaks(count);
  for (int p = 0; p < count; ++p) {
    const double centre = 80.0 * std::pow(1.5, p);
    peaks[p].Setup(kRate, centre, p % 2 == 0 ? 6.0 : -6.0, 1.0);
  }
  return peaks;
}

std::vector<double> Noise(int length) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> value(-0.25, 0.25);
  std::vector<double> samples(length);
  for (double& sample : samples) {
    sample = value(random);
  }
  return samples;
}

// Refills the block from the same noise each time, so that every iteration
// filters the same kind of signal, and reports the time per sample.
template <typename ProcessBlock>
void RunBlocks(benchmark::State& state, int frames, ProcessBlock process) {
  const std::vector<double> noise = Noise(frames);
  std::vector<double> block(frames);
  for (auto _ : state) {
    std::copy(noise.begin(), noise.end(), block.begin());
    process(block.data(), frames);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  const double samples = static_cast<double>(state.iterations()) * frames;
  state.counters["perSample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PerFilter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::vector<Dsp::BiquadPeak> peaks = Peaks(count);
  std::vector<Dsp::Cascade*> filters;
  for (Dsp::BiquadPeak& peak : peaks) {
    filters.push_back(&peak);
  }
  RunBlocks(state, frames, [&](double* samples, int n) {
    Dsp::Cascade::ProcessInSeries(filters.data(), count, n, samples);
  });
}

// With the copies Cascade::ProcessInSeries makes around the call: the
// sections gathered into one array, their states written back.
void BM_SideBySide(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::vector<Dsp::BiquadSection> sections;
  for (const Dsp::BiquadPeak& peak : Peaks(count)) {
    sections.push_back(peak.Section(0));
  }
  RunBlocks(state, frames, [&](double* samples, int n) {
    Dsp::BiquadSection gathered[Dsp::SectionSeries::kMaxSections];
    std::copy(sections.begin(), sections.end(), gathered);
    Dsp::SectionSeries::Process(gathered, count, n, samples);
    for (int s = 0; s < count; ++s) {
      sections[s].w1 = gathered[s].w1;
      sections[s].w2 = gathered[s].w2;
    }
  });
}

double Least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

}  // namespace

BENCHMARK(BM_PerFilter)
    ->ArgNames({"sections", "frames"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 8, 10, 12}, {32, 256, 1024}})
    ->ComputeStatistics("min", Least);
BENCHMARK(BM_SideBySide)
    ->ArgNames({"sections", "frames"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 8, 10, 12}, {32, 256, 1024}})
    ->ComputeStatistics("min", Least);

BENCHMARK_MAIN();
