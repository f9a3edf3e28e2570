#pragma once

#include <atomic>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/framework/LockedParameters.h"

class IPlugAAX;

// The host's view of a plug-in instance: its parameters by index, their
// values, texts and defaults, the instance's set-up and its private data.
// It is a part of the plug-in object (IPlugAAX), not the object itself: the
// host holds this part's address, and Release frees the whole plug-in.
class AAX_CIPlugParameters : public AAX_IEffectParameters {
 public:
  AAX_CIPlugParameters();
  AAX_CIPlugParameters(const AAX_CIPlugParameters&) = delete;
  AAX_CIPlugParameters& operator=(const AAX_CIPlugParameters&) = delete;

  // The plug-in object this is a part of.
  IPlugAAX* Plug();
  // Null until Initialize.
  AAX_IController* Controller() const { return mController.load(); }

  void Release() override;
  AAX_Result Initialize(AAX_IController* controller) override;
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;

  AAX_Result GetNumberOfParameters(std::int32_t* count) override;
  AAX_Result GetParameterName(std::int32_t id, char* name, std::int32_t size) override;
  AAX_Result GetParameterNumberOfSteps(std::int32_t id, std::int32_t* steps) override;
  AAX_Result GetParameterIsAutomatable(std::int32_t id, bool* automatable) override;
  AAX_Result GetParameterNormalizedValue(std::int32_t id, double* normalized) override;
  AAX_Result GetParameterDefaultNormalizedValue(std::int32_t id, double* normalized) override;
  // Applies the value as a host change does: a value the parameter already
  // holds is not applied again (some changes restart a stage).
  AAX_Result SetParameterNormalizedValue(std::int32_t id, double normalized) override;
  AAX_Result GetParameterValueString(std::int32_t id, double normalized, char* text,
                                     std::int32_t size) override;
  AAX_Result GetParameterValueFromString(std::int32_t id, const char* text,
                                         double* normalized) override;

 protected:
  ~AAX_CIPlugParameters() override;

 private:
  // Under the plug-in mutex, call by call.
  LockedParameters Parameters();

  std::atomic<AAX_IController*> mController{nullptr};
};
