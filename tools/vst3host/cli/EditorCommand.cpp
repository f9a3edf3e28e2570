#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/vst3host/Deadline.h"
#include "tools/vst3host/EditorSession.h"
#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/RunLoop.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"
#include "tools/vst3host/cli/ParameterOptions.h"

using namespace vst3host;

namespace {

// How long past --seconds the run loop may stay inside a plug-in callback:
// longer than any drawing or timer callback takes, so that only a dialog the
// plug-in keeps open outlasts it.
constexpr auto kOverrunGrace = std::chrono::seconds(1);

void SaveScreenshot(EditorSession& editor, const std::string& path) {
  if (!editor.Window().Screenshot().SavePng(path)) throw HostError("cannot write " + path);
  std::printf("screenshot: %s\n", path.c_str());
}

// Ends the program from the deadline's thread while a dialog of the editor
// holds the main one. The screenshot shows the dialog where it covers the
// editor.
[[noreturn]] void EndInDialog(EditorSession& editor, const std::string& screenshot) {
  std::printf("time is up with a dialog of the editor open; ending without closing the editor\n");
  int status = 0;
  try {
    if (!screenshot.empty()) SaveScreenshot(editor, screenshot);
  } catch (const HostError& error) {
    std::fprintf(stderr, "vst3host: error: %s\n", error.what());
    status = 1;
  }
  std::fflush(stdout);
  std::_Exit(status);
}

}  // namespace

int RunEditor(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {"seconds", "screenshot", "program", "set", "state-in"},
                       {"bypass"});
  args.ExpectPositional(1, "editor BUNDLE [options]");
  const double seconds = args.DoubleValue("seconds", 5.0, 0.0, 24.0 * 3600.0);
  const std::string screenshot = args.Value("screenshot");
  // Editors find their fonts through fontconfig, which keeps global state it
  // never frees. Desktop hosts have it loaded for themselves; were it loaded
  // only by the plug-in, unloading the module would unload it and lose that
  // state (which a leak checker reports), so this host keeps it loaded too.
  FcGetVersion();
  RunLoop runLoop;
  HostContext context;
  context.SetRunLoop(&runLoop);
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  LoadStateIn(args, instance);
  // Hosts set a plug-in up before they show its editor, so that it shows
  // its parameters as they take effect.
  instance.Setup(ProcessConfig());
  instance.Activate();
  const std::vector<Renderer::Change> changes = FirstBlockChanges(args, instance);
  ApplyToController(changes, instance);
  SendToProcessor(changes, instance);
  EditorSession editor(instance, runLoop);
  std::printf("editor open: %d x %d\n", editor.Size().getWidth(), editor.Size().getHeight());
  std::fflush(stdout);
  const std::chrono::milliseconds duration(static_cast<long long>(seconds * 1000.0));
  {
    const Deadline deadline(Deadline::Clock::now() + duration + kOverrunGrace,
                            [&] { EndInDialog(editor, screenshot); });
    runLoop.RunFor(duration);
  }
  if (!screenshot.empty()) SaveScreenshot(editor, screenshot);
  return 0;
}
