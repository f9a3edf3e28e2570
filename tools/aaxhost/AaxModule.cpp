/*
 * Binds the module's seven ACF entry points by name from its loaded library, starts the module
 * when constructed and shuts it down when destroyed. Register hands the host's collection to the
 * register-plugin entry point, so the module describes itself into that collection.
 */
#include "tools/aaxhost/AaxModule.h"

#include "tools/vst3host/HostError.h"

using vst3host::HostError;

namespace aaxhost {

namespace {

template <typename Function>
Function EntryPoint(const shellhost::ModuleLibrary& library, const char* name) {
  // Reinterprets the library's symbol for name as the entry point's function-pointer type.
  return reinterpret_cast<Function>(library.Symbol(name));
}

}  // namespace

AaxModule::AaxModule(const std::string& bundlePath)
    : mLibrary(bundlePath),
      mRegisterPlugin(EntryPoint<decltype(mRegisterPlugin)>(mLibrary, "ACFRegisterPlugin")),
      mRegisterComponent(
          EntryPoint<decltype(mRegisterComponent)>(mLibrary, "ACFRegisterComponent")),
      mGetClassFactory(EntryPoint<decltype(mGetClassFactory)>(mLibrary, "ACFGetClassFactory")),
      mCanUnloadNow(EntryPoint<decltype(mCanUnloadNow)>(mLibrary, "ACFCanUnloadNow")),
      mStartup(EntryPoint<decltype(mStartup)>(mLibrary, "ACFStartup")),
      mShutdown(EntryPoint<decltype(mShutdown)>(mLibrary, "ACFShutdown")),
      mGetSDKVersion(EntryPoint<decltype(mGetSDKVersion)>(mLibrary, "ACFGetSDKVersion")) {
  // Runs only after every entry point is bound, because mLibrary and the pointers initialise in
  // declaration order first; a throw here means the destructor, and so ACFShutdown, never runs.
  if (mStartup() != kAAX_Success) throw HostError("ACFStartup of " + Path() + " failed");
}

AaxModule::~AaxModule() { mShutdown(); }

AAX_Result AaxModule::Register(HostCollection& collection, ACFRegistration* registration) const {
  return mRegisterPlugin(&collection, registration);
}

}  // namespace aaxhost
