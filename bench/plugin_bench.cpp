// What a host waits for when it resets the plug-in: the stages brought to the
// rate, every parameter applied and the chain settled on silence.
#include <benchmark/benchmark.h>

#include <memory>

#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"

namespace {

void BM_PlugInReset(benchmark::State& state) {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  plug->SetSampleRate(static_cast<double>(state.range(0)));
  plug->SetBlockSize(512);
  plug->Reset();
  for (auto _ : state) {
    plug->Reset();
  }
  state.SetLabel("High Quality on");
}
BENCHMARK(BM_PlugInReset)->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
