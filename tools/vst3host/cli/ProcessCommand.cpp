/*
 * Implements the process command: reads an audio file, runs it through the plug-in offline, writes
 * the result, and can save the plug-in's state afterwards. The order matters: saved state is
 * loaded before Setup, the sample rate and channel count come from the input file, and the option
 * changes reach the controller before Render passes them to the processor for the first block.
 */
#include <cstdio>
#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/LevelSummary.h"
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

int RunProcess(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {"block", "program", "set", "state-in", "state-out"},
                       {"bypass", "double"});
  args.ExpectPositional(3, "process BUNDLE IN.wav OUT.wav [options]");
  ProcessConfig config;
  // Block size runs from 1 to 1<<20 frames, and is 512 when --block is absent.
  config.maxBlockSize = static_cast<int>(args.IntValue("block", 512, 1, 1 << 20));
  config.doublePrecision = args.Flag("double");
  config.processMode = Vst::kOffline;
  const AudioData input = WavFile::Read(args.Positional(1));
  // Empty input, and input wider than stereo, are rejected before the module is loaded.
  if (input.Frames() == 0) {
    throw HostError(args.Positional(1) + " holds no audio frames: there is nothing to process");
  }
  if (input.Channels() > 2) {
    throw HostError(args.Positional(1) + " has " + std::to_string(input.Channels()) +
                    " channels; mono and stereo files are supported");
  }
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  LoadStateIn(args, instance);
  // Set after LoadStateIn, so the plug-in is set up at the input's own rate, such as 48000 Hz for
  // a 48 kHz file.
  config.sampleRate = input.sampleRate;
  config.channels = input.Channels();
  instance.Setup(config);
  instance.Activate();
  const std::vector<Renderer::Change> changes = FirstBlockChanges(args, instance);
  ApplyToController(changes, instance);
  const AudioData output = Renderer::Render(instance, input, changes);
  WavFile::Write(args.Positional(2), output);
  // State is saved after rendering and before Deactivate, so it reflects the instance as the run
  // ends.
  if (args.Has("state-out")) WriteStateFile(args.Value("state-out"), instance.SaveState());
  instance.Deactivate();
  std::printf("%s: %s\n", args.Positional(2).c_str(), LevelSummary(output).Text().c_str());
  return 0;
}
