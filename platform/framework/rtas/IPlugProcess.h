#pragma once

#include "platform/framework/LockedParameters.h"
#include "platform/rtas/CEffectProcess.h"

class IPlugRTAS;

// Defined by the plug-in module: one new plug-in object through the
// module's instance maker, or null when it could not be made.
IPlugRTAS* MakeProcessPlug();

// The format-independent part of an RTAS process: it makes the plug-in
// object and offers the host one control per parameter of the plug-in,
// under the parameter's index. A process whose plug-in could not be made
// has no controls and fails its initialisation.
class IPlugProcess : public CEffectProcess {
 public:
  explicit IPlugProcess(OSType plugInCode);

  IPlugRTAS* Plug() const { return mPlug; }
  OSType PlugInCode() const { return mPlugInCode; }

  ComponentResult EffectInit() override;
  void Release() override;

  std::int32_t GetNumControls() override;
  ComponentResult GetControlName(std::int32_t index, char* name, std::int32_t size) override;
  ComponentResult GetControlValueString(std::int32_t index, double normalized, char* text,
                                        std::int32_t size) override;
  ComponentResult GetControlNormalized(std::int32_t index, double* normalized) override;
  // Applies the value as a host change does: a value the parameter already
  // holds is not applied again (some changes restart a stage).
  ComponentResult SetControlNormalized(std::int32_t index, double normalized) override;

 protected:
  ~IPlugProcess() override;

 private:
  OSType mPlugInCode;
  IPlugRTAS* mPlug;
  LockedParameters mParameters;
};
