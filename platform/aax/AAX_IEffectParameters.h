#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IController.h"

// An instance as the host drives it: made by the effect's create-parameters
// procedure, initialised with the host's controller, then asked for and
// given parameter values (by index, normalised to 0..1) from any thread.
// Texts are copied into the caller's buffer of size bytes, cut and always
// ended by a 0.
class AAX_IEffectParameters {
 public:
  // Frees the instance; the host must not use it afterwards.
  virtual void Release() = 0;
  // Takes the rate, the largest block and the stems from the controller,
  // which must outlive the instance, and makes the instance ready to render.
  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  // Fills a private-data field of the instance's context record.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) = 0;

  virtual AAX_Result GetNumberOfParameters(std::int32_t* count) = 0;
  virtual AAX_Result GetParameterName(std::int32_t id, char* name, std::int32_t size) = 0;
  // 0 for a continuous parameter, else the number of values.
  virtual AAX_Result GetParameterNumberOfSteps(std::int32_t id, std::int32_t* steps) = 0;
  virtual AAX_Result GetParameterIsAutomatable(std::int32_t id, bool* automatable) = 0;
  virtual AAX_Result GetParameterNormalizedValue(std::int32_t id, double* normalized) = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(std::int32_t id, double* normalized) = 0;
  virtual AAX_Result SetParameterNormalizedValue(std::int32_t id, double normalized) = 0;
  // The text shown for a value, with the parameter's label when it has one.
  virtual AAX_Result GetParameterValueString(std::int32_t id, double normalized, char* text,
                                             std::int32_t size) = 0;
  virtual AAX_Result GetParameterValueFromString(std::int32_t id, const char* text,
                                                 double* normalized) = 0;

 protected:
  virtual ~AAX_IEffectParameters() = default;
};

// The effect's create-parameters procedure: a new instance, or null.
using AAX_CreateParametersProc = AAX_IEffectParameters* (*)();
