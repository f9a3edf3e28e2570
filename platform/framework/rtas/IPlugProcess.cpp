/*
 * Makes the plug-in object on construction and answers the host's control queries through a
 * parameter table built on it. Each query checks the index with Has before it touches a parameter.
 * The process owns the plug-in and deletes it in its destructor. Release deletes the process
 * itself, so the host's Release call ends its life.
 */
#include "platform/framework/rtas/IPlugProcess.h"

#include "platform/framework/rtas/IPlugRTAS.h"

// mParameters is built from mPlug, so mPlug must stay declared before mParameters for it to be set
// in time.
IPlugProcess::IPlugProcess(OSType plugInCode)
    : mPlugInCode(plugInCode), mPlug(MakeProcessPlug()), mParameters(mPlug) {}

IPlugProcess::~IPlugProcess() { delete mPlug; }

// A null plug-in fails here, which tells the host the process has nothing to run.
ComponentResult IPlugProcess::EffectInit() { return mPlug ? kRTASSuccess : kRTASFailure; }

void IPlugProcess::Release() { delete this; }

std::int32_t IPlugProcess::GetNumControls() { return mParameters.Count(); }

ComponentResult IPlugProcess::GetControlName(std::int32_t index, char* name, std::int32_t size) {
  // Has is checked first, so an index out of range never reaches the copy; either check failing
  // answers kRTASFailure.
  const bool copied = mParameters.Has(index) && mParameters.CopyName(index, name, size);
  return copied ? kRTASSuccess : kRTASFailure;
}

ComponentResult IPlugProcess::GetControlValueString(std::int32_t index, double normalized,
                                                    char* text, std::int32_t size) {
  const bool copied =
      mParameters.Has(index) && mParameters.CopyValueText(index, normalized, text, size);
  return copied ? kRTASSuccess : kRTASFailure;
}

ComponentResult IPlugProcess::GetControlNormalized(std::int32_t index, double* normalized) {
  // A null out pointer fails the same way as a bad index.
  if (!mParameters.Has(index) || !normalized) return kRTASFailure;
  *normalized = mParameters.Normalized(index);
  return kRTASSuccess;
}

ComponentResult IPlugProcess::SetControlNormalized(std::int32_t index, double normalized) {
  const bool set = mParameters.Has(index) && mParameters.SetFromHost(index, normalized);
  return set ? kRTASSuccess : kRTASFailure;
}
