/*
 * Loads a VST3 bundle's shared library and reaches its factory only through three exported
 * functions. The constructor checks the bundle folder, finds the .so for this machine, dlopens it,
 * resolves ModuleEntry, ModuleExit and GetPluginFactory, calls ModuleEntry and adopts the factory.
 * A failure in that sequence unloads what was done and rethrows. Unload releases the factory
 * interfaces before calling ModuleExit and dlclose, and Classes collects each class's basic info
 * plus the newer forms when the factory offers them.
 */
#include "tools/vst3host/Module.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <filesystem>

#include "tools/vst3host/HostError.h"

using namespace Steinberg;
namespace fs = std::filesystem;

namespace vst3host {

namespace {

using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = IPluginFactory* (*)();

std::string Architecture() {
  utsname names{};
  // If uname fails, x86_64 is assumed.
  if (uname(&names) != 0) return "x86_64";
  return names.machine;
}

void* RequiredSymbol(void* pHandle, const char* name, const std::string& path) {
  // Clears any earlier error first; the symbol counts as missing when dlsym gives null.
  dlerror();
  void* pSymbol = dlsym(pHandle, name);
  if (!pSymbol) throw HostError("the module " + path + " does not export " + name);
  return pSymbol;
}

}  // namespace

std::string Module::LibraryPath(const std::string& bundlePath) {
  fs::path bundle(bundlePath);
  // A trailing slash leaves an empty filename, and dropping it makes the stem the bundle's name.
  // For example, /p/Gain.vst3/ gives /p/Gain.vst3/Contents/x86_64-linux/Gain.so.
  if (!bundle.has_filename()) bundle = bundle.parent_path();
  return (bundle / "Contents" / (Architecture() + "-linux") / (bundle.stem().string() + ".so"))
      .string();
}

Module::Module(const std::string& bundlePath, FUnknown* pHostContext) {
  std::error_code error;
  if (!fs::exists(bundlePath, error)) throw HostError("no such bundle: " + bundlePath);
  if (!fs::is_directory(bundlePath, error)) {
    throw HostError("not a bundle folder: " + bundlePath);
  }
  mLibraryPath = LibraryPath(bundlePath);
  if (!fs::exists(mLibraryPath, error)) {
    throw HostError("the bundle has no module file " + mLibraryPath);
  }
  // RTLD_LOCAL keeps the module's symbols out of the global namespace, so later libraries do not
  // resolve against them.
  mHandle = dlopen(mLibraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!mHandle) {
    const char* reason = dlerror();
    throw HostError("cannot load " + mLibraryPath + ": " + (reason ? reason : "unknown error"));
  }
  try {
    auto moduleEntry =
        reinterpret_cast<ModuleEntryFunction>(RequiredSymbol(mHandle, "ModuleEntry", mLibraryPath));
    auto moduleExit =
        reinterpret_cast<ModuleExitFunction>(RequiredSymbol(mHandle, "ModuleExit", mLibraryPath));
    auto getFactory = reinterpret_cast<GetFactoryFunction>(
        RequiredSymbol(mHandle, "GetPluginFactory", mLibraryPath));
    // mModuleExit is set only after ModuleEntry succeeds, so a refused entry is never followed by
    // ModuleExit in the Unload below.
    if (!moduleEntry(mHandle)) throw HostError("ModuleEntry of " + mLibraryPath + " failed");
    mModuleExit = moduleExit;
    // Adopt takes over the returned pointer without adding a reference, and Reset releases it
    // later.
    mFactory = InterfacePtr<IPluginFactory>::Adopt(getFactory());
    if (!mFactory) throw HostError("GetPluginFactory of " + mLibraryPath + " gave no factory");
  } catch (...) {
    Unload();
    throw;
  }
  // The newer factory interfaces are asked for outside the try block, and their absence is not an
  // error.
  mFactory2 = InterfacePtr<IPluginFactory2>::Query(mFactory.get());
  mFactory3 = InterfacePtr<IPluginFactory3>::Query(mFactory.get());
  if (mFactory3 && pHostContext) mFactory3->setHostContext(pHostContext);
}

Module::~Module() { Unload(); }

void Module::Unload() {
  // Each step nulls what it undid, so a second call does nothing more.
  mFactory3.Reset();
  mFactory2.Reset();
  mFactory.Reset();
  if (mModuleExit) mModuleExit();
  mModuleExit = nullptr;
  if (mHandle) dlclose(mHandle);
  mHandle = nullptr;
}

PFactoryInfo Module::FactoryInfo() const {
  PFactoryInfo info{};
  if (mFactory->getFactoryInfo(&info) != kResultOk) {
    throw HostError("the factory refuses getFactoryInfo");
  }
  return info;
}

std::vector<ClassRecord> Module::Classes() const {
  std::vector<ClassRecord> classes;
  const int32 count = mFactory->countClasses();
  for (int32 i = 0; i < count; ++i) {
    ClassRecord record;
    record.index = i;
    // A single class the factory refuses ends the whole listing with an error; missing newer info
    // only leaves hasInfo2 or hasInfoW false.
    if (mFactory->getClassInfo(i, &record.info) != kResultOk) {
      throw HostError("the factory refuses getClassInfo for class " + std::to_string(i));
    }
    record.hasInfo2 = mFactory2 && mFactory2->getClassInfo2(i, &record.info2) == kResultOk;
    record.hasInfoW = mFactory3 && mFactory3->getClassInfoUnicode(i, &record.infoW) == kResultOk;
    classes.push_back(record);
  }
  return classes;
}

ClassRecord Module::AudioEffectClass() const {
  // Calls Classes anew, so its errors propagate from here as well; the lowest matching index wins.
  for (const ClassRecord& record : Classes()) {
    if (record.IsAudioEffect()) return record;
  }
  throw HostError("the module has no class of category \"Audio Module Class\"");
}

}  // namespace vst3host
