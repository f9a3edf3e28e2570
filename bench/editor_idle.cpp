// How much of a core the plug-in takes with its editor open and a stream
// running, as a program or host runs it: an audio thread processes blocks
// at the pace of a 44.1 kHz stream (feeding the level scope) while the GUI
// thread serves the editor window's 25 redraw passes per second. Each case
// runs for ten seconds and reports the CPU time of the whole process and of
// the GUI thread alone (getrusage), as a share of one core.
//
//   editor_idle [seconds]     (needs an X display in DISPLAY)
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/framework/IMutexLock.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/graphics/X11Window.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"

// Last: its macros (Bool, None) would clash with the names above.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSampleRate = 44100.0;
constexpr int kBlock = 512;

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Blocks of silence, or of a tone, at the stream's pace until stop.
void RunStream(BrivoxAxebench& plug, bool tone, const std::atomic<bool>& stop) {
  std::vector<double> in(kBlock), outLeft(kBlock), outRight(kBlock);
  double* inputs[] = {in.data(), in.data()};
  double* outputs[] = {outLeft.data(), outRight.data()};
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(kBlock / kSampleRate));
  auto next = Clock::now();
  for (long block = 0; !stop; ++block) {
    for (int i = 0; i < kBlock; ++i) {
      const double t = (block * kBlock + i) / kSampleRate;
      in[i] = tone ? 0.3 * std::sin(2.0 * M_PI * 110.0 * t) * (0.5 + 0.5 * std::sin(t)) : 0.0;
    }
    {
      IMutexLock lock(plug.GetMutex());
      plug.ProcessDoubleReplacing(inputs, outputs, kBlock);
    }
    next += period;
    std::this_thread::sleep_until(next);
  }
}

struct Share {
  double process;
  double gui;
};

Share Measure(bool tone, bool hostMapped, double seconds) {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  plug->SetSampleRate(kSampleRate);
  plug->SetBlockSize(kBlock);
  plug->Reset();

  // The host's window, which a host may unmap (a minimised program, a
  // hidden plug-in window) while the stream goes on.
  gfx::WindowOptions hostOptions;
  hostOptions.width = 728;
  hostOptions.height = 609;
  hostOptions.title = "host";
  std::unique_ptr<gfx::X11Window> host = gfx::X11Window::Open(hostOptions);
  IGraphics* pGraphics = plug->GetGUI();
  if (!host || !pGraphics->OpenWindow(reinterpret_cast<void*>(
                   static_cast<std::uintptr_t>(host->Id())))) {
    std::fprintf(stderr, "no X display\n");
    std::exit(1);
  }
  if (!hostMapped) {
    Display* pDisplay = XOpenDisplay(nullptr);
    XUnmapWindow(pDisplay, host->Id());
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
  }

  std::atomic<bool> stop{false};
  std::thread stream([&] { RunStream(*plug, tone, stop); });
  const double processBefore = CpuSeconds(RUSAGE_SELF);
  const double guiBefore = CpuSeconds(RUSAGE_THREAD);
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(seconds));
  pGraphics->RunWindowLoop([&] {
    host->PollEvents([](const gfx::WindowEvent&) {});
    return Clock::now() < end;
  });
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const Share share{(CpuSeconds(RUSAGE_SELF) - processBefore) / elapsed,
                    (CpuSeconds(RUSAGE_THREAD) - guiBefore) / elapsed};
  stop = true;
  stream.join();
  pGraphics->CloseWindow();
  return share;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  struct Case {
    const char* name;
    bool tone;
    bool hostMapped;
  };
  const Case cases[] = {
      {"stream on silence, editor shown", false, true},
      {"stream with a tone, editor shown", true, true},
      {"stream on silence, host window unmapped", false, false},
  };
  std::printf("%-42s %10s %10s\n", "case", "process", "GUI thread");
  for (const Case& c : cases) {
    const Share share = Measure(c.tone, c.hostMapped, seconds);
    std::printf("%-42s %9.1f%% %9.1f%%\n", c.name, 100.0 * share.process, 100.0 * share.gui);
  }
  return 0;
}
