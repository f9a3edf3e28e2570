#include "plugin/MakePlug.h"

#include <new>

#include "platform/framework/IMutexLock.h"
#include "platform/framework/WDL_Mutex.h"
#include "plugin/BrivoxAxebench.h"

BrivoxAxebench* MakePlug(const IPlugInstanceInfo& instanceInfo) {
  // Made by the first call, whichever thread gets there first, and destroyed
  // at process exit.
  static WDL_Mutex sMakeLock;
  IMutexLock lock(&sMakeLock);
  try {
    return new BrivoxAxebench(instanceInfo);
  } catch (const std::bad_alloc&) {
    // A host cannot take an exception through its create call; no memory
    // means no instance.
    return nullptr;
  }
}
