// What one redraw pass of the editor costs on the GUI thread: with only the
// level scope changing, as while a stream plays, and with everything drawn
// anew, as when the window opens or comes back into view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/framework/editor/IGraphics.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"

namespace {

constexpr double kSampleRate = 44100.0;

std::unique_ptr<BrivoxAxebench> MakeEditorPlug() {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  plug->SetSampleRate(kSampleRate);
  plug->SetBlockSize(512);
  plug->Reset();
  return plug;
}

// One pass's worth of output (1 / 25 s) into the scope: a tone whose level
// moves from pass to pass, so that every pass shows new bars.
void FeedScope(BrivoxAxebench& plug, int pass) {
  IGraphics* pGraphics = plug.GetGUI();
  const int samples = static_cast<int>(kSampleRate) / pGraphics->FPS();
  const double level = 0.05 + 0.9 * (0.5 + 0.5 * std::sin(pass * 0.37));
  for (int i = 0; i < samples; ++i) {
    pGraphics->SetControlFromPlug(plug.mScopeIdx, level * (i % 2 == 0 ? 1.0 : 0.3));
  }
}

void BM_EditorRedrawScopeOnly(benchmark::State& state) {
  auto plug = MakeEditorPlug();
  IGraphics* pGraphics = plug->GetGUI();
  pGraphics->Draw();
  int pass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FeedScope(*plug, ++pass);
    state.ResumeTiming();
    pGraphics->Draw();
  }
}
BENCHMARK(BM_EditorRedrawScopeOnly)->Unit(benchmark::kMillisecond);

void BM_EditorRedrawFull(benchmark::State& state) {
  auto plug = MakeEditorPlug();
  IGraphics* pGraphics = plug->GetGUI();
  pGraphics->Draw();
  for (auto _ : state) {
    pGraphics->DrawAll();
  }
}
BENCHMARK(BM_EditorRedrawFull)->Unit(benchmark::kMillisecond);

// The same pass as the window's timer runs it: drawn and shown on the X
// display named by DISPLAY.
void BM_EditorWindowRedrawScopeOnly(benchmark::State& state) {
  auto plug = MakeEditorPlug();
  IGraphics* pGraphics = plug->GetGUI();
  if (!std::getenv("DISPLAY") || !pGraphics->OpenWindow(nullptr)) {
    state.SkipWithError("no X display");
    return;
  }
  int pass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FeedScope(*plug, ++pass);
    state.ResumeTiming();
    pGraphics->OnWindowTimer();
  }
  pGraphics->CloseWindow();
}
BENCHMARK(BM_EditorWindowRedrawScopeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
