/*
 * Each parameter access takes the plug-in mutex; name and value text go through the host-text
 * helpers and changes through SetParameterFromHost. Only Has and Count allow for a missing
 * plug-in.
 */
#include "platform/framework/LockedParameters.h"

#include "platform/framework/HostParameters.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/IPlugBase.h"

bool LockedParameters::Has(int idx) const { return mPlug && idx >= 0 && idx < mPlug->NParams(); }

int LockedParameters::Count() const { return mPlug ? mPlug->NParams() : 0; }

bool LockedParameters::CopyName(int idx, char* pDest, int size) const {
  IMutexLock lock(mPlug);
  return CopyHostText(mPlug->GetParam(idx)->GetName(), pDest, size);
}

bool LockedParameters::CopyValueText(int idx, double normalized, char* pDest, int size) const {
  IMutexLock lock(mPlug);
  return CopyHostText(HostParameterText(mPlug, idx, normalized), pDest, size);
}

double LockedParameters::Normalized(int idx) const {
  IMutexLock lock(mPlug);
  return mPlug->GetParam(idx)->GetNormalized();
}

bool LockedParameters::SetFromHost(int idx, double normalized) const {
  // Written so that NaN fails the test and is refused, like 1.5 or -0.1.
  if (!(normalized >= 0.0 && normalized <= 1.0)) return false;
  IMutexLock lock(mPlug);
  SetParameterFromHost(mPlug, idx, normalized);
  return true;
}
