#pragma once

#include <mutex>

// The plug-in mutex: recursive, because a parameter change may be made by code
// that already holds it (a preset restore calls OnParamChange, which locks
// again). Also the lock type of editor controls that need one of their own.
class WDL_Mutex {
 public:
  WDL_Mutex() = default;
  WDL_Mutex(const WDL_Mutex&) = delete;
  WDL_Mutex& operator=(const WDL_Mutex&) = delete;

  void Enter() { mMutex.lock(); }
  void Leave() { mMutex.unlock(); }
  bool TryEnter() { return mMutex.try_lock(); }

 private:
  std::recursive_mutex mMutex;
};
