#pragma once

#include "platform/framework/IPlugShell.h"
#include "platform/framework/aax/AAX_CIPlugParameters.h"

// The AAX wrapper: the plug-in as the instance an AAX host makes through the
// effect's create-parameters procedure. The host drives it through its
// parameters part (AAX_CIPlugParameters) and renders it through the render
// callback of the component it was made from, which finds the plug-in in
// the context record's private data.
//
// Calls into the host's controller are made without the plug-in mutex.
class IPlugAAX : public IPlugShell, public AAX_CIPlugParameters {
 public:
  using IPlugShell::IPlugShell;

  // The render callback of every component: one block of the instance whose
  // address the context's private data holds.
  static void RenderCallback(void* const* context);

  // Host notifications, through the controller: touch, value, release.
  void InformHostOfParamChange(int idx, double normalizedValue) override;
  void BeginInformHostOfParamChange(int idx) override;
  void EndInformHostOfParamChange(int idx) override;
};
