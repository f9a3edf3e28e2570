/*
 * Keeps one name-to-creator map for the file behind a lock, and tells the current registration
 * listener of each registration.
 */
#include "platform/rtas/RegisterCustomView.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/rtas/RegistrationListener.h"

namespace {

std::mutex gViewsLock;

std::map<std::string, CustomViewCreator>& Views() {
  // Made on first use, so a registration from another file's static initialiser still finds a
  // constructed map.
  static std::map<std::string, CustomViewCreator> sViews;
  return sViews;
}

}  // namespace

void RegisterCustomView(const char* name, CustomViewCreator creator) {
  if (!name) return;
  {
    std::lock_guard<std::mutex> lock(gViewsLock);
    Views()[name] = creator;
  }
  // Called after the lock is dropped, so the listener may call FindCustomView without blocking on
  // the non-recursive mutex.
  if (IRegistrationListener* pListener = CurrentRegistrationListener()) {
    pListener->CustomViewRegistered(name);
  }
}

CustomViewCreator FindCustomView(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lock(gViewsLock);
  const auto found = Views().find(name);
  return found == Views().end() ? nullptr : found->second;
}
