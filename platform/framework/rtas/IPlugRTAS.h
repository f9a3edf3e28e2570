#pragma once

#include <string>
#include <utility>

#include "platform/framework/IPlugShell.h"

// The RTAS wrapper: the plug-in as the RTAS process (IPlugProcess) makes
// and renders it. The host reaches the plug-in only through its process,
// which sets it up, renders it on the host's float stems and gives it the
// host's control values.
class IPlugRTAS : public IPlugShell {
 public:
  // The module handle the plug-in's editor surface starts from: the folder
  // of the file's pictures, set by the group before any plug-in is made.
  static std::string sModuleHandle;

  template <typename... IdentityArgs>
  explicit IPlugRTAS(const IPlugInstanceInfo& instanceInfo, IdentityArgs&&... identity)
      : IPlugShell(instanceInfo, std::forward<IdentityArgs>(identity)...) {
    UseModulePictures();
  }

 private:
  // Surfaces made from here on, the plug-in's own included, find the
  // file's pictures.
  static void UseModulePictures();
};
