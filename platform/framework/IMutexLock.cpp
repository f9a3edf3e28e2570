/*
 * Enters the given mutex on construction and leaves it on destruction, skipping both when the
 * mutex is null.
 */
#include "platform/framework/IMutexLock.h"

#include "platform/framework/IPlugBase.h"

IMutexLock::IMutexLock(WDL_Mutex* pMutex) : mMutex(pMutex) {
  if (mMutex) mMutex->Enter();
}

IMutexLock::IMutexLock(IPlugBase* pPlug)
    : IMutexLock(pPlug ? pPlug->GetMutex() : nullptr) {}

IMutexLock::~IMutexLock() {
  if (mMutex) mMutex->Leave();
}
