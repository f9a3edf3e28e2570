/*
 * Finds the Linux shared object inside a bundle, opens it with dlopen in the constructor and
 * closes it in the destructor, and looks up exported symbols, turning each failure into a
 * HostError that names the file.
 */
#include "tools/shellhost/ModuleLibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "tools/vst3host/HostError.h"

namespace fs = std::filesystem;
using vst3host::HostError;

namespace shellhost {

std::string ModuleLibrary::PathInBundle(const std::string& bundlePath) {
  fs::path bundle(bundlePath);
  // A trailing slash leaves no filename, so the directory itself is used; e.g. plug/Gain.vst3/
  // becomes plug/Gain.vst3/Contents/x86_64-linux/Gain.so.
  if (!bundle.has_filename()) bundle = bundle.parent_path();
  return (bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so")).string();
}

ModuleLibrary::ModuleLibrary(const std::string& bundlePath) : mPath(PathInBundle(bundlePath)) {
  std::error_code error;
  if (!fs::exists(mPath, error)) throw HostError("no module file " + mPath);
  mHandle = dlopen(mPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle) {
    const char* reason = dlerror();
    throw HostError("cannot load " + mPath + ": " + (reason ? reason : "unknown error"));
  }
}

ModuleLibrary::~ModuleLibrary() { dlclose(mHandle); }

void* ModuleLibrary::Symbol(const char* name) const {
  dlerror();
  void* pSymbol = dlsym(mHandle, name);
  if (!pSymbol) throw HostError("the module " + mPath + " does not export " + name);
  return pSymbol;
}

}  // namespace shellhost
