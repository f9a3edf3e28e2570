// vst3host: loads a VST3 bundle the way a Linux host does and drives it
// from the command line. See Usage() for the commands.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/vst3host/HostError.h"
#include "tools/vst3host/cli/Commands.h"
#include "tools/vst3host/cli/UsageError.h"

namespace {

const char* Usage() {
  return "usage:\n"
         "  vst3host --help\n"
         "  vst3host info BUNDLE\n"
         "  vst3host params BUNDLE\n"
         "  vst3host process BUNDLE IN.wav OUT.wav [--block N] [--program K]\n"
         "           [--set ID=NORMALISED ...] [--bypass] [--state-in FILE]\n"
         "           [--state-out FILE] [--double]\n"
         "  vst3host state-save BUNDLE FILE [--program K] [--set ID=NORMALISED ...] [--bypass]\n"
         "  vst3host state-load BUNDLE FILE\n"
         "  vst3host editor BUNDLE [--seconds S] [--screenshot FILE.png] [--program K]\n"
         "           [--set ID=NORMALISED ...] [--bypass] [--state-in FILE]\n"
         "ID is a parameter's id as params shows it ('bpas' or 12) or its title; K a\n"
         "program of the plug-in's list (params shows them); S defaults to 5 seconds.\n";
}

// Asked for anywhere on the line, as in "vst3host process --help": someone
// who types it wants the usage, not a complaint about the other arguments.
bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<int(const std::vector<std::string>&)>> commands = {
      {"info", RunInfo},
      {"params", RunParams},
      {"process", RunProcess},
      {"state-save", RunStateSave},
      {"state-load", RunStateLoad},
      {"editor", RunEditor}};
  const std::vector<std::string> line(argv + 1, argv + argc);
  if (AsksForHelp(line)) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (line.empty() || commands.count(line[0]) == 0) {
    std::fputs(Usage(), stderr);
    return 2;
  }
  const std::vector<std::string> args(line.begin() + 1, line.end());
  try {
    return commands.at(line[0])(args);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "vst3host: %s\n", error.what());
    return 2;
  } catch (const vst3host::HostError& error) {
    std::fprintf(stderr, "vst3host: error: %s\n", error.what());
    return 1;
  }
}
