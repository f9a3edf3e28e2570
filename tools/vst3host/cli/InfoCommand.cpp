/*
 * Implements the info command: loads a module and prints the kind of its factory, its vendor
 * details and its flags, then every class the factory lists. It needs the module only and creates
 * no plug-in instance.
 */
#include <cstdio>
#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/HostText.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/cli/Arguments.h"
#include "tools/vst3host/cli/Commands.h"

using namespace Steinberg;
using namespace vst3host;

namespace {

// Turns the factory flag bits into a comma list in table order, such as "license-check,unicode"
// when those two bits are set, or "none" when no listed bit is set. Bits outside the table are
// left out of the list but still count in the number printed beside it.
std::string FactoryFlags(int32 flags) {
  std::string text;
  const std::pair<int32, const char*> names[] = {
      {PFactoryInfo::kClassesDiscardable, "classes-discardable"},
      {PFactoryInfo::kLicenseCheck, "license-check"},
      {PFactoryInfo::kComponentNonDiscardable, "component-non-discardable"},
      {PFactoryInfo::kUnicode, "unicode"}};
  for (const auto& [flag, name] : names) {
    if (flags & flag) text += text.empty() ? name : std::string(",") + name;
  }
  return text.empty() ? "none" : text;
}

void PrintClass(const ClassRecord& record) {
  std::printf("class %d\n", record.index);
  std::printf("  cid:            %s\n", record.Cid().c_str());
  std::printf("  category:       %s\n", record.Category().c_str());
  std::printf("  name:           %s\n", record.Name().c_str());
  std::printf("  cardinality:    %d\n", record.info.cardinality);
  // A record with neither the second nor the wide class info stops after cardinality. The
  // remaining lines are printed only when hasInfo2 or hasInfoW is set.
  if (!record.hasInfo2 && !record.hasInfoW) return;
  std::printf("  class flags:    %u\n", record.ClassFlags());
  std::printf("  subcategories:  %s\n", record.SubCategories().c_str());
  std::printf("  vendor:         %s\n", record.Vendor().c_str());
  std::printf("  version:        %s\n", record.Version().c_str());
  std::printf("  sdk version:    %s\n", record.SdkVersion().c_str());
}

}  // namespace

int RunInfo(const std::vector<std::string>& rawArgs) {
  const Arguments args(rawArgs, {}, {});
  args.ExpectPositional(1, "info BUNDLE");
  HostContext context;
  Module module(args.Positional(0), context.Unknown());
  const PFactoryInfo info = module.FactoryInfo();
  std::printf("module:    %s\n", module.Path().c_str());
  // Reports the newest factory interface the module answers, trying IPluginFactory3 first and
  // falling back to IPluginFactory2, then IPluginFactory.
  const char* factoryKind = module.Factory3()   ? "IPluginFactory3"
                            : module.Factory2() ? "IPluginFactory2"
                                                : "IPluginFactory";
  std::printf("factory:   %s\n", factoryKind);
  // Each field is read with its own fixed size, because PFactoryInfo keeps its strings in
  // fixed-size char arrays.
  std::printf("vendor:    %s\n", FieldText(info.vendor, PFactoryInfo::kNameSize).c_str());
  std::printf("url:       %s\n", FieldText(info.url, PFactoryInfo::kURLSize).c_str());
  std::printf("email:     %s\n", FieldText(info.email, PFactoryInfo::kEmailSize).c_str());
  std::printf("flags:     %d (%s)\n", info.flags, FactoryFlags(info.flags).c_str());
  const std::vector<ClassRecord> classes = module.Classes();
  std::printf("classes:   %zu\n", classes.size());
  for (const ClassRecord& record : classes) PrintClass(record);
  return 0;
}
