/*
 * Implements the params command: creates one instance of the plug-in and prints a table of its
 * parameters, then any program lists it reports. Each parameter's default appears both as a
 * normalised number and as the plug-in's own text for it. The instance is never set up or
 * activated.
 */
#include <cstdio>
#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostText.h"
#include "tools/vst3host/IdText.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"

using namespace Steinberg;
using namespace vst3host;

namespace {

// Names the parameter flag bits that are set, comma-separated in table order: automate plus bypass
// prints "automate,bypass". Prints "-" when none is set, so the column is never empty.
std::string ParameterFlags(int32 flags) {
  using Info = Vst::ParameterInfo;
  const std::pair<int32, const char*> names[] = {
      {Info::kCanAutomate, "automate"}, {Info::kIsReadOnly, "read-only"},
      {Info::kIsWrapAround, "wrap"},    {Info::kIsList, "list"},
      {Info::kIsHidden, "hidden"},      {Info::kIsProgramChange, "program-change"},
      {Info::kIsBypass, "bypass"}};
  std::string text;
  for (const auto& [flag, name] : names) {
    if (flags & flag) text += text.empty() ? name : std::string(",") + name;
  }
  return text.empty() ? "-" : text;
}

void PrintPrograms(const PluginInstance& instance) {
  Vst::IUnitInfo* pUnits = instance.UnitInfo();
  // A plug-in without unit info has no program lists, so the loop runs zero times.
  const int32 lists = pUnits ? pUnits->getProgramListCount() : 0;
  for (int32 i = 0; i < lists; ++i) {
    Vst::ProgramListInfo list{};
    // A list whose info the plug-in does not give is skipped rather than treated as an error.
    if (pUnits->getProgramListInfo(i, list) != kResultOk) continue;
    std::printf("program list %s \"%s\": %d programs\n",
                IdText(static_cast<Vst::ParamID>(list.id)).c_str(),
                ToUtf8(list.name, Vst::kString128Units).c_str(), list.programCount);
    for (int32 p = 0; p < list.programCount; ++p) {
      Vst::String128 name{};
      // The answer is not checked. name starts zeroed, so a name the plug-in does not fill is
      // printed from that zeroed buffer.
      pUnits->getProgramName(list.id, p, name);
      std::printf("  %3d  %s\n", p, ToUtf8(name, Vst::kString128Units).c_str());
    }
  }
}

}  // namespace

int RunParams(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {}, {});
  args.ExpectPositional(1, "params BUNDLE");
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  PluginInstance instance(module, context);
  const std::vector<ParameterRecord> params = instance.Parameters();
  std::printf("parameters: %zu\n", params.size());
  // The header widths match the row format below so the columns line up; a longer title or flag
  // list pushes the following columns to the right.
  std::printf("  %-10s  %-22s  %-5s  %5s  %8s  %-22s  %s\n", "id", "title", "units", "steps",
              "default", "flags", "default text");
  for (const ParameterRecord& p : params) {
    std::printf("  %-10s  %-22s  %-5s  %5d  %8.6f  %-22s  %s\n", IdText(p.id).c_str(),
                p.title.c_str(), p.units.c_str(), p.stepCount, p.defaultValue,
                ParameterFlags(p.flags).c_str(), instance.ValueText(p.id, p.defaultValue).c_str());
  }
  PrintPrograms(instance);
  return 0;
}
