#pragma once

#include <string>
#include <vector>

#include "platform/rtas/PlugInEntry.h"
#include "tools/shellhost/ModuleLibrary.h"

namespace rtashost {

// Hears the group register its effect types and views, in order:
// "type EFN1", "view IPlugDigiView".
class RecordingListener final : public IRegistrationListener {
 public:
  void EffectTypeAdded(const CEffectType* pType) override;
  void CustomViewRegistered(const char* name) override;
  std::vector<std::string> events;
};

// An RTAS plug-in file, loaded only through its exported entry points:
// dlopen of NAME.dpm/Contents/<arch>-linux/NAME.so, WinPlugInOpen for the
// file's group; and when it goes, WinPlugInClose for each open and dlclose.
// The routines are found through _PI_GetRoutineDescriptor, as the format's
// hosts find them.
class RtasModule {
 public:
  // Throws HostError, naming what failed: no module file, a module that does
  // not load, a missing entry point or routine.
  explicit RtasModule(const std::string& bundlePath);
  ~RtasModule();
  RtasModule(const RtasModule&) = delete;
  RtasModule& operator=(const RtasModule&) = delete;

  const std::string& Path() const { return mLibrary.Path(); }

  // Opens the file once more; the module keeps the group.
  ComponentResult Open(IRegistrationListener* listener, IProcessGroup** ppGroup);
  ComponentResult Close();
  // A group of the caller's own, to release.
  ComponentResult NewPlugIn(IRegistrationListener* listener, IProcessGroup** ppGroup) const {
    return mNewPlugIn(listener, ppGroup);
  }
  void* Routine(std::int32_t selector) const { return mGetRoutine(selector); }

 private:
  shellhost::ModuleLibrary mLibrary;
  int mOpens = 0;
  decltype(&_PI_GetRoutineDescriptor) mGetRoutine = nullptr;
  decltype(&::NewPlugIn) mNewPlugIn = nullptr;
  decltype(&WinPlugInOpen) mOpen = nullptr;
  decltype(&WinPlugInClose) mClose = nullptr;
};

}  // namespace rtashost
