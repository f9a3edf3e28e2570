// What the format wrappers' input copy costs: a host's channel copied into
// the plug-in's doubles as it is, against ReadHostSamples, which reads NaN
// and infinities as 0, from 32- and 64-bit host buffers in blocks of sizes
// hosts use. "perSample" is the time per base-rate sample copied.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/framework/HostSamples.h"

namespace {

// A host's channel of noise; the guard's price is paid on finite samples.
template <typename HostSample>
std::vector<HostSample> HostChannel(int frames) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<HostSample> channel(static_cast<size_t>(frames));
  for (HostSample& sample : channel) sample = static_cast<HostSample>(noise(random));
  return channel;
}

template <typename HostSample, typename Copy>
void RunCopies(benchmark::State& state, Copy copy) {
  const int frames = static_cast<int>(state.range(0));
  const std::vector<HostSample> host = HostChannel<HostSample>(frames);
  std::vector<double> plug(static_cast<size_t>(frames));
  for (auto _ : state) {
    copy(host.data(), frames, plug.data());
    benchmark::DoNotOptimize(plug.data());
    benchmark::ClobberMemory();
  }
  const double samples = static_cast<double>(state.iterations()) * frames;
  state.counters["perSample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename HostSample>
void BM_PlainCopy(benchmark::State& state) {
  RunCopies<HostSample>(state, [](const HostSample* pSource, int frames, double* pDest) {
    std::copy_n(pSource, frames, pDest);
  });
}

template <typename HostSample>
void BM_GuardedCopy(benchmark::State& state) {
  RunCopies<HostSample>(state, [](const HostSample* pSource, int frames, double* pDest) {
    ReadHostSamples(pSource, frames, pDest);
  });
}

}  // namespace

BENCHMARK_TEMPLATE(BM_PlainCopy, float)->ArgName("frames")->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK_TEMPLATE(BM_GuardedCopy, float)->ArgName("frames")->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK_TEMPLATE(BM_PlainCopy, double)->ArgName("frames")->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK_TEMPLATE(BM_GuardedCopy, double)->ArgName("frames")->Arg(32)->Arg(512)->Arg(4096);

BENCHMARK_MAIN();
