/*
 * Answers the host's parameter queries for one plug-in instance by looking each index up in the
 * plug-in. Most calls go through the locked Parameters() helper and the rest take an explicit
 * IMutexLock. Initialize must come first: it reads the host's rate, block size and stem formats,
 * keeps the controller and sizes the plug-in's rendering. ResetFieldData fills the instance's
 * private context data, which is how the render callback later finds this plug-in. Each query
 * checks the index before the output pointer, so an unknown index is reported ahead of a null
 * pointer.
 */
#include "platform/framework/aax/AAX_CIPlugParameters.h"

#include <cstring>
#include <new>

#include "platform/aax/ACFObjects.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/aax/AAXContextFields.h"
#include "platform/framework/aax/IPlugAAX.h"

AAX_CIPlugParameters::AAX_CIPlugParameters() { ACFObjectMade(); }

AAX_CIPlugParameters::~AAX_CIPlugParameters() { ACFObjectFreed(); }

// The static downcast assumes this object is the parameters part of an IPlugAAX, and Release
// relies on the same.
IPlugAAX* AAX_CIPlugParameters::Plug() { return static_cast<IPlugAAX*>(this); }

LockedParameters AAX_CIPlugParameters::Parameters() { return LockedParameters(Plug()); }

void AAX_CIPlugParameters::Release() { delete Plug(); }

AAX_Result AAX_CIPlugParameters::Initialize(AAX_IController* controller) {
  if (!controller) return kAAX_ErrorNullObject;
  double sampleRate = 0.0;
  std::int32_t maxFrames = 0;
  AAX_EStemFormat input = kAAX_StemFormatNone, output = kAAX_StemFormatNone;
  // Any failed query leaves the controller unset and the plug-in's rendering not set up.
  if (controller->GetSampleRate(&sampleRate) != kAAX_Success ||
      controller->GetMaxFramesPerRender(&maxFrames) != kAAX_Success ||
      controller->GetInputStemFormat(&input) != kAAX_Success ||
      controller->GetOutputStemFormat(&output) != kAAX_Success) {
    return kAAX_ErrorNotInitialized;
  }
  mController = controller;
  // Only running out of memory during set-up becomes an error code; any other exception passes to
  // the caller.
  try {
    if (!Plug()->SetupRendering(sampleRate, maxFrames, AAX_StemChannelCount(input),
                                AAX_StemChannelCount(output))) {
      return kAAX_ErrorInvalidArgument;
    }
  } catch (const std::bad_alloc&) {
    return kAAX_ErrorOutOfMemory;
  }
  return kAAX_Success;
}

// The plug-in's field holds its address; the placeholders hold zeros.
AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex field, void* data,
                                                std::uint32_t size) {
  if (!data) return kAAX_ErrorNullObject;
  // The whole field is zeroed first, so placeholders and any bytes past the address read as zero.
  std::memset(data, 0, size);
  if (field == kAAXFieldPlug) {
    IPlugAAX* pPlug = Plug();
    // A field too small for the address is still zeroed but reports an error; with 8-byte
    // pointers, the framework's 8-byte field fits exactly.
    if (size < sizeof pPlug) return kAAX_ErrorInvalidArgument;
    std::memcpy(data, &pPlug, sizeof pPlug);
  }
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::GetNumberOfParameters(std::int32_t* count) {
  if (!count) return kAAX_ErrorInvalidArgument;
  *count = Parameters().Count();
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::GetParameterName(std::int32_t id, char* name, std::int32_t size) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  return Parameters().CopyName(id, name, size) ? kAAX_Success : kAAX_ErrorInvalidArgument;
}

AAX_Result AAX_CIPlugParameters::GetParameterNumberOfSteps(std::int32_t id, std::int32_t* steps) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  if (!steps) return kAAX_ErrorInvalidArgument;
  IMutexLock lock(Plug());
  const IParam* pParam = Plug()->GetParam(id);
  // Only bool and enum parameters are stepped, one step per whole value. An enum from 0 to 3 gives
  // 3 - 0 + 1 = 4 and a bool gives 2; any other type answers 0.
  const bool stepped = pParam->Type() == IParam::kTypeBool || pParam->Type() == IParam::kTypeEnum;
  *steps = stepped ? static_cast<std::int32_t>(pParam->GetMax() - pParam->GetMin()) + 1 : 0;
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::GetParameterIsAutomatable(std::int32_t id, bool* automatable) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  if (!automatable) return kAAX_ErrorInvalidArgument;
  *automatable = true;
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::GetParameterNormalizedValue(std::int32_t id, double* normalized) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  if (!normalized) return kAAX_ErrorInvalidArgument;
  *normalized = Parameters().Normalized(id);
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::GetParameterDefaultNormalizedValue(std::int32_t id,
                                                                    double* normalized) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  if (!normalized) return kAAX_ErrorInvalidArgument;
  // The default is read straight from the parameter, so the plug-in mutex is taken here by hand.
  IMutexLock lock(Plug());
  *normalized = Plug()->GetParam(id)->GetDefaultNormalized();
  return kAAX_Success;
}

AAX_Result AAX_CIPlugParameters::SetParameterNormalizedValue(std::int32_t id, double normalized) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  return Parameters().SetFromHost(id, normalized) ? kAAX_Success : kAAX_ErrorInvalidArgument;
}

AAX_Result AAX_CIPlugParameters::GetParameterValueString(std::int32_t id, double normalized,
                                                         char* text, std::int32_t size) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  return Parameters().CopyValueText(id, normalized, text, size) ? kAAX_Success
                                                                : kAAX_ErrorInvalidArgument;
}

AAX_Result AAX_CIPlugParameters::GetParameterValueFromString(std::int32_t id, const char* text,
                                                             double* normalized) {
  if (!Parameters().Has(id)) return kAAX_ErrorUnknownParameter;
  if (!text || !normalized) return kAAX_ErrorInvalidArgument;
  IMutexLock lock(Plug());
  const IParam* pParam = Plug()->GetParam(id);
  double plain = 0.0;
  // Text the parameter cannot parse is refused and *normalized is left untouched; parsed text is
  // mapped from its plain value to the normalized scale.
  if (!pParam->StringToValue(text, &plain)) return kAAX_ErrorInvalidArgument;
  *normalized = pParam->ToNormalized(plain);
  return kAAX_Success;
}
