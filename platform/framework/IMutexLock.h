#pragma once

#include "platform/framework/WDL_Mutex.h"

class IPlugBase;

// Holds a WDL_Mutex for the lifetime of the object. A null mutex locks nothing,
// so optional locks need no branch at the call site.
class IMutexLock {
 public:
  explicit IMutexLock(WDL_Mutex* pMutex);
  // Locks the plug-in mutex of pPlug.
  explicit IMutexLock(IPlugBase* pPlug);
  ~IMutexLock();

  IMutexLock(const IMutexLock&) = delete;
  IMutexLock& operator=(const IMutexLock&) = delete;

 private:
  WDL_Mutex* mMutex;
};

using WDL_MutexLock = IMutexLock;
