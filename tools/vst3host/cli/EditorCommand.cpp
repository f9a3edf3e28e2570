#include <chrono>
#include <cstdio>
#include <string>

#include "tools/vst3host/EditorSession.h"
#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/RunLoop.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"

using namespace vst3host;

int RunEditor(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {"seconds", "screenshot"}, {});
  args.ExpectPositional(1, "editor BUNDLE [--seconds S] [--screenshot FILE.png]");
  const double seconds = args.DoubleValue("seconds", 5.0, 0.0, 24.0 * 3600.0);
  RunLoop runLoop;
  HostContext context;
  context.SetRunLoop(&runLoop);
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  // Hosts set a plug-in up before they show its editor, so that it shows
  // its parameters as they take effect.
  instance.Setup(ProcessConfig());
  instance.Activate();
  EditorSession editor(instance, runLoop);
  std::printf("editor open: %d x %d\n", editor.Size().getWidth(), editor.Size().getHeight());
  std::fflush(stdout);
  runLoop.RunFor(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
  if (args.Has("screenshot")) {
    const std::string path = args.Value("screenshot");
    if (!editor.Window().Screenshot().SavePng(path)) throw HostError("cannot write " + path);
    std::printf("screenshot: %s\n", path.c_str());
  }
  return 0;
}
