#pragma once

#include <string>
#include <vector>

#include "platform/vst3/IPluginFactory.h"
#include "tools/vst3host/ClassRecord.h"
#include "tools/vst3host/InterfacePtr.h"

namespace vst3host {

// A VST3 bundle, loaded only through the module's exported entry points:
// dlopen of Contents/<arch>-linux/<name>.so, ModuleEntry with the handle,
// GetPluginFactory; and when it goes, the factory released, ModuleExit and
// dlclose. Nothing of the plug-in is linked into the host.
class Module {
 public:
  // Loads the bundle and hands the factory hostContext (when it takes one).
  // Throws HostError, naming what failed: no bundle, no module file, a
  // module that does not load, a missing entry point, ModuleEntry refusing,
  // no factory.
  explicit Module(const std::string& bundlePath, Steinberg::FUnknown* pHostContext = nullptr);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Where the module file of a bundle is: NAME.vst3/Contents/<arch>-linux/NAME.so.
  static std::string LibraryPath(const std::string& bundlePath);

  const std::string& Path() const { return mLibraryPath; }
  Steinberg::IPluginFactory* Factory() const { return mFactory.get(); }
  // Null when the factory is older.
  Steinberg::IPluginFactory2* Factory2() const { return mFactory2.get(); }
  Steinberg::IPluginFactory3* Factory3() const { return mFactory3.get(); }

  // Throws HostError when the factory refuses.
  Steinberg::PFactoryInfo FactoryInfo() const;
  std::vector<ClassRecord> Classes() const;
  // The first "Audio Module Class"; throws HostError when there is none.
  ClassRecord AudioEffectClass() const;

 private:
  void Unload();

  std::string mLibraryPath;
  void* mHandle = nullptr;
  bool (*mModuleExit)() = nullptr;
  InterfacePtr<Steinberg::IPluginFactory> mFactory;
  InterfacePtr<Steinberg::IPluginFactory2> mFactory2;
  InterfacePtr<Steinberg::IPluginFactory3> mFactory3;
};

}  // namespace vst3host
