// What a host waits for when it resets the plug-in: the stages brought to the
// rate, every parameter applied and the chain settled on silence; and what a
// preset or tube change costs the audio thread, where hosts apply them before
// a block.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"

namespace {

std::unique_ptr<BrivoxAxebench> ResetPlug(double rate) {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  plug->SetSampleRate(rate);
  plug->SetBlockSize(512);
  plug->Reset();
  return plug;
}

// From 1 kHz (factor 353) to the highest rate a host may set (factor 1).
void BM_PlugInReset(benchmark::State& state) {
  std::unique_ptr<BrivoxAxebench> plug = ResetPlug(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    plug->Reset();
  }
  state.SetLabel("High Quality on");
}
BENCHMARK(BM_PlugInReset)
    ->Arg(1000)
    ->Arg(44100)
    ->Arg(96000)
    ->Arg(1536000)
    ->Unit(benchmark::kMillisecond);

// "Clean 800" and "Distorted D-Lux" differ in all three tubes, so every tube
// stage is carried over to a new operating point at each change.
void BM_PresetChange(benchmark::State& state) {
  constexpr int kPresets[] = {1, 10};
  std::unique_ptr<BrivoxAxebench> plug = ResetPlug(static_cast<double>(state.range(0)));
  int next = 0;
  for (auto _ : state) {
    plug->RestorePreset(kPresets[next]);
    next = 1 - next;
  }
}
BENCHMARK(BM_PresetChange)->Arg(44100)->Arg(96000)->Unit(benchmark::kMicrosecond);

// One tube parameter, as a host's automation changes it before a block.
void BM_TubeChange(benchmark::State& state) {
  const int param = static_cast<int>(state.range(0));
  std::unique_ptr<BrivoxAxebench> plug = ResetPlug(44100.0);
  IParam* pParam = plug->GetParam(param);
  int tube = 0;
  for (auto _ : state) {
    tube = (tube + 1) % pParam->NDisplayTexts();
    pParam->Set(tube);
    plug->OnParamChange(param);
  }
  state.SetLabel(pParam->GetName());
}
BENCHMARK(BM_TubeChange)
    ->Arg(kHighGainTubeType)
    ->Arg(kPreAmpTubeType)
    ->Arg(kPowerAmpTubeType)
    ->Unit(benchmark::kMicrosecond);

// One-frame blocks: what a switch costs the audio thread, with as little
// block around it as there can be.
struct OneFrame {
  double in[2][1] = {};
  double out[2][1] = {};
  void Run(BrivoxAxebench& plug) {
    double* inputs[] = {in[0], in[1]};
    double* outputs[] = {out[0], out[1]};
    plug.ProcessDoubleReplacing(inputs, outputs, 1);
  }
};

// A stage switched off and on again, each followed by a one-frame block, at
// the range's rate; range(1) 0 leaves the switch alone, for the blocks' own
// share. Before switching on, every tube is nudged 1 V off its last output,
// as a note cut off would leave it, so each switch-on takes the whole way
// back to rest.
void BM_StageSwitch(benchmark::State& state) {
  const int param = static_cast<int>(state.range(0));
  const bool toggle = state.range(1) != 0;
  std::unique_ptr<BrivoxAxebench> plug = ResetPlug(static_cast<double>(state.range(2)));
  IParam* pParam = plug->GetParam(param);
  TubeAmp& amp = plug->mTubeAmp;
  OneFrame block;
  for (auto _ : state) {
    if (toggle) {
      pParam->Set(0.0);
      plug->OnParamChange(param);
    }
    block.Run(*plug);
    if (toggle) {
      for (TubeStage& stage : amp.mPreAmp.mStages) {
        stage.mLastOutput += 1.0;
      }
      for (TubeStage& stage : amp.mPowerStages) {
        stage.mLastOutput += 1.0;
      }
      pParam->Set(1.0);
      plug->OnParamChange(param);
    }
    block.Run(*plug);
  }
  state.SetLabel(std::string(pParam->GetName()) + (toggle ? " off and on" : " left on"));
}
BENCHMARK(BM_StageSwitch)
    ->ArgsProduct({{kAmpSimulation, kHighGainStage, kCabinetEmulation, kMicEmulation},
                   {0, 1},
                   {44100, 96000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
