#include "plugin/vst3/Vst3Module.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/framework/vst3/HostNoticeCourier.h"
#include "platform/vst3/CPluginFactory.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"
#include "plugin/vst3/Vst3FactoryRecords.h"

using namespace Steinberg;

namespace {

std::atomic<int> gModuleEntries{0};

std::string ThisModulePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&InitDll), &info) || !info.dli_fname) return "";
  // A host that loaded the module by a relative path may change its folder
  // before the first editor loads its pictures.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(info.dli_fname, error);
  return error ? info.dli_fname : absolute.string();
}

}  // namespace

FUnknown* createInstance(void* /*context*/) {
  try {
    BrivoxAxebench* pPlug = MakePlug();
    return pPlug ? static_cast<Vst::IAudioProcessor*>(pPlug) : nullptr;
  } catch (...) {
    // No exception may cross into the host.
    return nullptr;
  }
}

IPluginFactory* GetPluginFactory() {
  if (gPluginFactory) {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  static const PFactoryInfo factoryInfo = MakeFactoryInfo();
  static const PClassInfo2 classInfo = MakeClassInfo();
  auto* pFactory = new (std::nothrow) CPluginFactory(factoryInfo);
  if (!pFactory) return nullptr;
  if (!pFactory->registerClass(classInfo, createInstance)) {
    pFactory->release();
    return nullptr;
  }
  gPluginFactory = pFactory;
  return pFactory;
}

bool ModuleEntry(void* /*sharedLibraryHandle*/) {
  if (gModuleEntries++ > 0) return true;
  return InitDll();
}

bool ModuleExit() {
  int entries = gModuleEntries.load();
  do {
    if (entries < 1) return false;
  } while (!gModuleEntries.compare_exchange_weak(entries, entries - 1));
  return entries > 1 || ExitDll();
}

bool InitDll() {
  PlugModuleHandle = BundleResourcesFolder(ThisModulePath());
  HostNoticeCourier::PutInService();
  return true;
}

// The courier's thread runs code of this module: it ends before the host
// may unload it.
bool ExitDll() {
  HostNoticeCourier::TakeOutOfService();
  return true;
}

std::string BundleResourcesFolder(const std::string& modulePath) {
  const std::filesystem::path contents = std::filesystem::path(modulePath).parent_path().parent_path();
  if (contents.filename() != "Contents") return "";
  return (contents / "Resources").string();
}
