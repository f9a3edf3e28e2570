/*
 * Finds the bundle's resources folder from the loaded file's own path and hands it to DllMain
 * through a function-local static. The static's constructor sends kDllProcessAttach on the first
 * ACFAttachModule call, and its destructor sends kDllProcessDetach when statics are destroyed at
 * unload.
 */
#include "platform/aax/ACFModuleEntry.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/aax/ACFEntry.h"

namespace {

// NAME.aaxplugin/Contents/<arch>-linux/NAME.so keeps its pictures in
// NAME.aaxplugin/Contents/Resources.
std::string ResourcesOfThisModule() {
  Dl_info info{};
  // dladdr on a symbol of this file yields the shared object's path; failure gives the empty
  // handle.
  if (!dladdr(reinterpret_cast<void*>(&ACFStartup), &info) || !info.dli_fname) return "";
  std::error_code error;
  const std::filesystem::path module = std::filesystem::absolute(info.dli_fname, error);
  const std::filesystem::path contents = module.parent_path().parent_path();
  // An error from absolute leaves an empty path, so both checks reject it.
  if (error || contents.filename() != "Contents") return "";
  return (contents / "Resources").string();
}

class AttachedModule {
 public:
  AttachedModule() : mHandle(ResourcesOfThisModule()) {
    DllMain(mHandle.c_str(), kDllProcessAttach, nullptr);
  }
  ~AttachedModule() { DllMain(mHandle.c_str(), kDllProcessDetach, nullptr); }
  AttachedModule(const AttachedModule&) = delete;
  AttachedModule& operator=(const AttachedModule&) = delete;

 private:
  // Kept so detach receives the same handle that attach was given.
  std::string mHandle;
};

}  // namespace

// Static initialisation is thread-safe in C++, so concurrent first calls attach only once.
void ACFAttachModule() { static AttachedModule sModule; }
