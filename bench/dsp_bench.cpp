// How many times faster than real time the DSP stages run on one core, at
// 44.1 kHz, set up the way the plug-in's reset leaves them with the default
// parameters, on a plucked guitar-like tone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "dsp/CabSim.h"
#include "dsp/DenormalGuard.h"
#include "dsp/MicSim.h"
#include "dsp/TubeAmp.h"
#include "platform/filters/ChebyIILowPass.h"

namespace {

constexpr int kRate = 44100;

// A 110 Hz note with a few decaying harmonics, plucked anew every second,
// peaking at -12 dBFS.
std::vector<double> PluckedTone() {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kPeak = 0.25;
  std::vector<double> signal(2 * kRate);
  for (size_t n = 0; n < signal.size(); ++n) {
    const double t = static_cast<double>(n % kRate) / kRate;
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic) {
      sum += std::sin(2.0 * kPi * 110.0 * harmonic * t) * std::exp(-3.0 * harmonic * t) / harmonic;
    }
    signal[n] = sum;
  }
  double peak = 0.0;
  for (double sample : signal) {
    peak = std::max(peak, std::abs(sample));
  }
  for (double& sample : signal) {
    sample *= kPeak / peak;
  }
  return signal;
}

// The plug-in's reset at kRate followed by the default parameters.
void SetUpAmp(TubeAmp& amp, int factor) {
  amp.SetSampleRate(kRate);
  amp.Reset();
  amp.SetChannels(1);
  amp.mPreAmp.mGain = 0.5;
  amp.mPreAmp.mInputFilter->SetGain(0.5);
  amp.mPreAmp.mHighGainOn = true;
  amp.SetPreAmpTube(0, 0);
  amp.mPreAmp.mStages[0].mBias = 2.148689;
  for (int stage = 1; stage <= 2; ++stage) {
    amp.SetPreAmpTube(stage, 1);
    amp.mPreAmp.mStages[stage].mBias = 1.205537;
  }
  amp.mToneStackOn = true;
  amp.SetToneStackType(0);
  amp.mLow = amp.mMid = amp.mHigh = 0.5;
  amp.mToneStack.SetControls(amp.mLow, amp.mMid, amp.mHigh);
  amp.SetPresence(0.5);
  amp.mMaster = 0.5;
  amp.SetPowerTube(19);
  amp.SetOversampling(factor);
  amp.SetSampleRate(kRate);
  amp.Reset();
  amp.SetChannels(1);
  amp.mPreAmp.SetInputFilterType(0);
}

void SetUpBaseRateStage(AudioProcessor& stage) {
  stage.SetSampleRate(kRate);
  stage.Reset();
  stage.SetOversampling(1);
  stage.SetChannels(1);
}

void SetUpCab(CabSim::CabSim& cab) {
  SetUpBaseRateStage(cab);
  cab.SetSpeaker(0);
  cab.mClosedCabinet = true;
}

void SetUpMic(MicSim::MicSim& mic) {
  SetUpBaseRateStage(mic);
  mic.SetMicType(0);
  mic.SetDistance(5.0 / 30.0);
  mic.SetAngle(30.0 / 45.0);
}

std::string Oversampled(const char* stage, int factor) {
  return std::string(stage) + " " + std::to_string(factor) + "x";
}

// Runs blocks of blockFrames frames of the tone through `process` and
// reports, as "xRealtime", how many seconds of audio at kRate it runs per
// second of CPU time: the real-time factor. scripts/bench prints it by
// stage, the benchmark's label.
template <typename ProcessBlock>
void RunBlocks(benchmark::State& state, const std::string& stage, int blockFrames,
               ProcessBlock process) {
  const std::vector<double> tone = PluckedTone();
  std::vector<double> block(blockFrames);
  DenormalGuard denormalGuard;
  size_t position = 0;
  for (auto _ : state) {
    for (int n = 0; n < blockFrames; ++n) {
      block[n] = tone[position];
      position = position + 1 == tone.size() ? 0 : position + 1;
    }
    process(block.data(), blockFrames);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  const double seconds = static_cast<double>(state.iterations()) * blockFrames / kRate;
  state.counters["xRealtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
  state.SetLabel(stage);
}

void BM_TubeAmp(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const int blockFrames = static_cast<int>(state.range(1));
  TubeAmp amp;
  SetUpAmp(amp, factor);
  amp.SetMaxBlockSize(blockFrames);
  RunBlocks(state, Oversampled("amplifier", factor), blockFrames,
            [&](double* samples, int frames) { amp.Process(samples, frames); });
}

void BM_CabSim(benchmark::State& state) {
  const int blockFrames = static_cast<int>(state.range(0));
  CabSim::CabSim cab;
  SetUpCab(cab);
  cab.SetMaxBlockSize(blockFrames);
  RunBlocks(state, "cabinet", blockFrames,
            [&](double* samples, int frames) { cab.Process(samples, frames); });
}

void BM_MicSim(benchmark::State& state) {
  const int blockFrames = static_cast<int>(state.range(0));
  MicSim::MicSim mic;
  SetUpMic(mic);
  mic.SetMaxBlockSize(blockFrames);
  RunBlocks(state, "microphone", blockFrames,
            [&](double* samples, int frames) { mic.Process(samples, frames); });
}

// The three stages in a row, as the plug-in runs them with everything on.
void BM_Chain(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const int blockFrames = static_cast<int>(state.range(1));
  TubeAmp amp;
  CabSim::CabSim cab;
  MicSim::MicSim mic;
  SetUpAmp(amp, factor);
  SetUpCab(cab);
  SetUpMic(mic);
  amp.SetMaxBlockSize(blockFrames);
  cab.SetMaxBlockSize(blockFrames);
  mic.SetMaxBlockSize(blockFrames);
  RunBlocks(state, Oversampled("whole chain", factor), blockFrames,
            [&](double* samples, int frames) {
              amp.Process(samples, frames);
              cab.Process(samples, frames);
              mic.Process(samples, frames);
            });
}

// The two resampling filters of an oversampled mono stage: held upsampling
// of a block and decimation back down, with nothing in between; its
// real-time factor counts audio at the base rate, as the stages' does.
void BM_Resampling(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const int blockFrames = static_cast<int>(state.range(1));
  Dsp::ChebyIILowPass upsampler;
  Dsp::ChebyIILowPass downsampler;
  upsampler.Setup(6, 1.0, 0.5 / factor, 9.0);
  downsampler.Setup(6, 1.0, 0.5 / factor, 9.0);
  std::vector<double> work(static_cast<size_t>(blockFrames) * factor);
  RunBlocks(state, Oversampled("resampling", factor), blockFrames,
            [&](double* samples, int frames) {
              upsampler.ProcessHeld(frames, factor, samples, work.data());
              downsampler.ProcessDecimated(frames * factor, factor, work.data(), samples);
            });
}

}  // namespace

// In the order a reader wants them: the stages, the whole chain, and then
// what the amplifier's oversampling alone costs.
BENCHMARK(BM_TubeAmp)->ArgNames({"factor", "frames"})->ArgsProduct({{8, 7, 4}, {32, 256, 1024}});
BENCHMARK(BM_CabSim)->ArgName("frames")->Arg(32)->Arg(256)->Arg(1024);
BENCHMARK(BM_MicSim)->ArgName("frames")->Arg(32)->Arg(256)->Arg(1024);
BENCHMARK(BM_Chain)->ArgNames({"factor", "frames"})->ArgsProduct({{8}, {32, 256, 1024}});
BENCHMARK(BM_Resampling)
    ->ArgNames({"factor", "frames"})
    ->ArgsProduct({{8, 7, 4, 2}, {32, 256, 1024}});

BENCHMARK_MAIN();
