#include "tests/conformance/kit/Bundle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

vst3host::HostContext gFactoryContext("conformance");
std::unique_ptr<vst3host::Module> gModule;

// Unloads the module before the program's static objects go, while the
// plug-in's own teardown can still run normally.
class ModuleEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { gModule.reset(); }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

}  // namespace

std::string BundlePath() { return AXEBENCH_BUNDLE_PATH; }

vst3host::Module& SharedModule() {
  if (!gModule)
    gModule = std::make_unique<vst3host::Module>(BundlePath(), gFactoryContext.Unknown());
  return *gModule;
}

vst3host::HostContext& FactoryContext() { return gFactoryContext; }
