// The mutex calls of WinBase.h: handles to NamedMutex objects.

#include <map>
#include <memory>
#include <mutex>

#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/NamedMutex.h"
#include "platform/winapi/WinBase.h"

using winapi::NamedMutex;

namespace {

// Handles may be used from any thread.
std::mutex gHandlesMutex;
// Each open handle keeps its object alive through the shared pointer. Once no reference is left,
// the object and its lock file go.
std::map<HANDLE, std::shared_ptr<NamedMutex>> gHandles;
ULONG_PTR gNextHandle = 0x30000;

HANDLE NewHandle(std::shared_ptr<NamedMutex> mutex) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  // Handles are never reused, so a stale one finds nothing.
  const HANDLE handle = reinterpret_cast<HANDLE>(gNextHandle);
  // Handles step by 4: the first is 0x30000, then 0x30004 and 0x30008.
  gNextHandle += 4;
  gHandles[handle] = std::move(mutex);
  return handle;
}

std::shared_ptr<NamedMutex> Find(HANDLE handle) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  const auto found = gHandles.find(handle);
  return found == gHandles.end() ? nullptr : found->second;
}

}  // namespace

// Opens only a name some process already holds. Acquire without create answers
// ERROR_FILE_NOT_FOUND otherwise. A null name gives ERROR_INVALID_PARAMETER, and the access and
// inheritance arguments are ignored.
HANDLE OpenMutexA(DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const NamedMutex::Result result = NamedMutex::Acquire(name, false);
  if (!result.mutex) {
    SetLastError(result.error);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return NewHandle(result.mutex);
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES /*attributes*/, BOOL initialOwner, LPCSTR name) {
  NamedMutex::Result result;
  if (name) {
    // With a name the mutex is opened or made. Without one it is a new mutex of this process, so
    // existed stays false.
    result = NamedMutex::Acquire(name, true);
  } else {
    result.mutex = NamedMutex::CreateUnnamed();
  }
  if (!result.mutex) {
    SetLastError(result.error);
    return nullptr;
  }
  // Ownership is asked for a mutex that is new only.
  if (initialOwner && !result.existed)
    result.mutex->TakeOwnership(winapi::MessageQueue::SystemThreadId());
  const HANDLE handle = NewHandle(result.mutex);
  // A handle is made in both cases; ERROR_ALREADY_EXISTS is how the caller learns that the name
  // was there before.
  SetLastError(result.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
  const std::shared_ptr<NamedMutex> object = Find(mutex);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Fails when the calling thread isn't the owner or the count is already zero. Each counted
  // TakeOwnership takes one Release.
  if (!object->Release(winapi::MessageQueue::SystemThreadId())) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<NamedMutex> closing;
  {
    std::lock_guard<std::mutex> lock(gHandlesMutex);
    const auto found = gHandles.find(handle);
    if (found == gHandles.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The object is moved out under the lock and dropped when the function returns. If it was the
    // last reference, its destructor closes the lock file outside gHandlesMutex.
    closing = std::move(found->second);
    gHandles.erase(found);
  }
  return TRUE;
}
