#pragma once

#include <string>

namespace shellhost {

// A plug-in file of a shell's bundle, NAME.EXT/Contents/x86_64-linux/NAME.so,
// opened with dlopen on its own (RTLD_LOCAL) and closed with dlclose.
class ModuleLibrary {
 public:
  // Where the file of a bundle is.
  static std::string PathInBundle(const std::string& bundlePath);

  // Throws HostError when there is no file or it does not load.
  explicit ModuleLibrary(const std::string& bundlePath);
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  const std::string& Path() const { return mPath; }
  // Throws HostError naming the symbol when the file does not export it.
  void* Symbol(const char* name) const;

 private:
  std::string mPath;
  void* mHandle = nullptr;
};

}  // namespace shellhost
