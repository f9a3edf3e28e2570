#pragma once

#include <cstdint>
#include <string>

#include "platform/aax/ACFEntry.h"
#include "tools/shellhost/ModuleLibrary.h"
#include "tools/aaxhost/HostDescription.h"

namespace aaxhost {

// An AAX plug-in file, loaded only through its exported entry points:
// dlopen of NAME.aaxplugin/Contents/<arch>-linux/NAME.so, ACFStartup; and
// when it goes, ACFShutdown and dlclose. Nothing of the plug-in is linked
// into the host.
class AaxModule {
 public:
  // Throws HostError, naming what failed: no module file, a module that does
  // not load, a missing entry point, a start-up that fails.
  explicit AaxModule(const std::string& bundlePath);
  ~AaxModule();
  AaxModule(const AaxModule&) = delete;
  AaxModule& operator=(const AaxModule&) = delete;

  const std::string& Path() const { return mLibrary.Path(); }

  // The module describes itself into collection.
  AAX_Result Register(HostCollection& collection, ACFRegistration* registration = nullptr) const;
  AAX_Result CanUnloadNow() const { return mCanUnloadNow(); }
  AAX_Result GetSDKVersion(std::uint64_t* version) const { return mGetSDKVersion(version); }
  AAX_Result RegisterComponent(const char* id) const { return mRegisterComponent(id); }
  AAX_Result GetClassFactory(const char* id, void** factory) const {
    return mGetClassFactory(id, factory);
  }
  AAX_Result Startup() const { return mStartup(); }
  AAX_Result Shutdown() const { return mShutdown(); }

 private:
  shellhost::ModuleLibrary mLibrary;
  decltype(&ACFRegisterPlugin) mRegisterPlugin = nullptr;
  decltype(&ACFRegisterComponent) mRegisterComponent = nullptr;
  decltype(&ACFGetClassFactory) mGetClassFactory = nullptr;
  decltype(&ACFCanUnloadNow) mCanUnloadNow = nullptr;
  decltype(&ACFStartup) mStartup = nullptr;
  decltype(&ACFShutdown) mShutdown = nullptr;
  decltype(&ACFGetSDKVersion) mGetSDKVersion = nullptr;
};

}  // namespace aaxhost
