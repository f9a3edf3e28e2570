#include "platform/framework/rtas/IPlugProcess.h"

#include <string>

#include "platform/framework/HostParameters.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/rtas/IPlugRTAS.h"

namespace {

ComponentResult CopyText(const std::string& text, char* pDest, std::int32_t size) {
  return CopyHostText(text, pDest, size) ? kRTASSuccess : kRTASFailure;
}

}  // namespace

IPlugProcess::IPlugProcess(OSType plugInCode) : mPlugInCode(plugInCode), mPlug(MakeProcessPlug()) {}

IPlugProcess::~IPlugProcess() { delete mPlug; }

ComponentResult IPlugProcess::EffectInit() { return mPlug ? kRTASSuccess : kRTASFailure; }

void IPlugProcess::Release() { delete this; }

bool IPlugProcess::KnownControl(std::int32_t index) const {
  return mPlug && index >= 0 && index < mPlug->NParams();
}

std::int32_t IPlugProcess::GetNumControls() { return mPlug ? mPlug->NParams() : 0; }

ComponentResult IPlugProcess::GetControlName(std::int32_t index, char* name, std::int32_t size) {
  if (!KnownControl(index)) return kRTASFailure;
  IMutexLock lock(mPlug);
  return CopyText(mPlug->GetParam(index)->GetName(), name, size);
}

ComponentResult IPlugProcess::GetControlValueString(std::int32_t index, double normalized,
                                                    char* text, std::int32_t size) {
  if (!KnownControl(index)) return kRTASFailure;
  IMutexLock lock(mPlug);
  return CopyText(HostParameterText(mPlug, index, normalized), text, size);
}

ComponentResult IPlugProcess::GetControlNormalized(std::int32_t index, double* normalized) {
  if (!KnownControl(index) || !normalized) return kRTASFailure;
  IMutexLock lock(mPlug);
  *normalized = mPlug->GetParam(index)->GetNormalized();
  return kRTASSuccess;
}

ComponentResult IPlugProcess::SetControlNormalized(std::int32_t index, double normalized) {
  if (!KnownControl(index) || !(normalized >= 0.0 && normalized <= 1.0)) return kRTASFailure;
  IMutexLock lock(mPlug);
  SetParameterFromHost(mPlug, index, normalized);
  return kRTASSuccess;
}
