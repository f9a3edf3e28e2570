#pragma once

#include <memory>
#include <string>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// A mutex object, named or not. A name lives in a lock file that every
// process holding a handle to the mutex keeps locked (shared); the name
// exists while anyone holds the lock, and the system drops a process's lock
// when the process ends, however it ends. Whether the name exists and the
// taking of its lock are one step, so of processes that make the name at
// the same instant exactly one makes it and the others find it. The file
// itself stays behind and means nothing on its own.
//
// The lock file is $XDG_RUNTIME_DIR/<name>.mutex when that folder is set,
// private to the user as the XDG base-directory rules make it, else
// /tmp/<name>.mutex.<user id>, made private to the user and refused when
// someone else owns it. In the name every character but letters, digits, '.',
// '_' and '-' becomes '_'.
class NamedMutex {
 public:
  // The result of making or opening one: the object, and whether the name
  // existed before.
  struct Result {
    std::shared_ptr<NamedMutex> mutex;
    bool existed = false;
    DWORD error = 0;
  };

  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  static std::string LockFilePath(const std::string& name);

  // An unnamed mutex, of this process alone.
  static std::shared_ptr<NamedMutex> CreateUnnamed();
  // Opens the mutex of that name, making it when create is set; without
  // create a missing name gives no mutex and ERROR_FILE_NOT_FOUND.
  static Result Acquire(const std::string& name, bool create);

  // Ownership by a thread: counted, as Windows counts a mutex's acquisitions.
  void TakeOwnership(DWORD thread);
  bool Release(DWORD thread);

 private:
  explicit NamedMutex(int lockFd) : mLockFd(lockFd) {}

  int mLockFd;
  DWORD mOwner = 0;
  int mCount = 0;
};

}  // namespace winapi
