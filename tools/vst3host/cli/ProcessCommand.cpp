#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Renderer.h"
#include "tools/vst3host/WavFile.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"
#include "tools/vst3host/cli/ParameterOptions.h"
#include "tools/vst3host/cli/StateFile.h"

using namespace Steinberg;
using namespace vst3host;

namespace {

double Decibels(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -INFINITY; }

void PrintSummary(const std::string& path, const AudioData& audio) {
  double peak = 0.0;
  double sum = 0.0;
  for (const std::vector<double>& channel : audio.channels) {
    for (double sample : channel) {
      peak = std::max(peak, std::fabs(sample));
      sum += sample * sample;
    }
  }
  const double count = static_cast<double>(audio.Frames()) * audio.Channels();
  const double rms = count > 0 ? std::sqrt(sum / count) : 0.0;
  std::printf("%s: %.2f s, %d channel(s) at %.0f Hz; peak %.1f dBFS, RMS %.1f dBFS\n", path.c_str(),
              static_cast<double>(audio.Frames()) / audio.sampleRate, audio.Channels(),
              audio.sampleRate, Decibels(peak), Decibels(rms));
}

}  // namespace

int RunProcess(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {"block", "program", "set", "state-in", "state-out"},
                       {"bypass", "double"});
  args.ExpectPositional(3, "process BUNDLE IN.wav OUT.wav [options]");
  ProcessConfig config;
  config.maxBlockSize = static_cast<int>(args.IntValue("block", 512, 1, 1 << 20));
  config.doublePrecision = args.Flag("double");
  config.processMode = Vst::kOffline;
  const AudioData input = WavFile::Read(args.Positional(1));
  if (input.Channels() > 2) {
    throw HostError(args.Positional(1) + " has " + std::to_string(input.Channels()) +
                    " channels; mono and stereo files are supported");
  }
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  if (args.Has("state-in")) {
    const std::string path = args.Value("state-in");
    if (instance.LoadState(ReadStateFile(path)) != kResultOk) {
      throw HostError("the plug-in refuses the state in " + path);
    }
  }
  config.sampleRate = input.sampleRate;
  config.channels = input.Channels();
  instance.Setup(config);
  instance.Activate();
  const std::vector<Renderer::Change> changes = FirstBlockChanges(args, instance);
  ApplyToController(changes, instance);
  const AudioData output = Renderer::Render(instance, input, changes);
  WavFile::Write(args.Positional(2), output);
  if (args.Has("state-out")) WriteStateFile(args.Value("state-out"), instance.SaveState());
  instance.Deactivate();
  PrintSummary(args.Positional(2), output);
  return 0;
}
