/*
 * Implements state-save and state-load. state-save applies the parameter options to an active
 * instance, deactivates it and writes its saved state to a file. state-load loads such a file into
 * a fresh instance, then prints each parameter's normalised value and its text as the controller
 * reports them afterwards.
 */
#include <cstdio>
#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/IdText.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"
#include "tools/vst3host/cli/ParameterOptions.h"
#include "tools/vst3host/cli/StateFile.h"

using namespace Steinberg;
using namespace vst3host;

int RunStateSave(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {"program", "set"}, {"bypass"});
  args.ExpectPositional(
      2, "state-save BUNDLE FILE [--program K] [--set ID=NORMALISED ...] [--bypass]");
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  // Setup with a default config comes before Activate, and activation comes before
  // SendToProcessor, which runs the processor on one block.
  instance.Setup(ProcessConfig());
  instance.Activate();
  const std::vector<Renderer::Change> changes = FirstBlockChanges(args, instance);
  ApplyToController(changes, instance);
  SendToProcessor(changes, instance);
  // State is taken after deactivating, once the processor has received the changes.
  instance.Deactivate();
  const std::vector<unsigned char> state = instance.SaveState();
  WriteStateFile(args.Positional(1), state);
  std::printf("%s: %zu bytes of state\n", args.Positional(1).c_str(), state.size());
  return 0;
}

int RunStateLoad(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {}, {});
  args.ExpectPositional(2, "state-load BUNDLE FILE");
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  const std::vector<unsigned char> state = ReadStateFile(args.Positional(1));
  // The state goes into an instance that is never set up, as LoadStateIn also does before setup.
  if (instance.LoadState(state) != kResultOk) {
    throw HostError("the plug-in refuses the state in " + args.Positional(1));
  }
  for (const ParameterRecord& p : instance.Parameters()) {
    // Values are read back from the controller after the load, not from the state file itself.
    const double value = instance.Controller()->getParamNormalized(p.id);
    std::printf("  %-10s  %-22s  %8.6f  %s\n", IdText(p.id).c_str(), p.title.c_str(), value,
                instance.ValueText(p.id, value).c_str());
  }
  return 0;
}
