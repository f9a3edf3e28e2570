#pragma once

#include <utility>

#include "platform/vst3/FUnknown.h"

namespace vst3host {

// Owns one reference to a plug-in object through one of its interfaces and
// releases it when it goes.
template <class T>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  // Takes over a reference the caller already holds.
  static InterfacePtr Adopt(T* pObject) {
    InterfacePtr ptr;
    ptr.mObject = pObject;
    return ptr;
  }
  // Asks object for T; empty when it does not answer.
  template <class From>
  static InterfacePtr Query(From* pObject) {
    InterfacePtr ptr;
    void* pInterface = nullptr;
    if (pObject && pObject->queryInterface(T::iid, &pInterface) == Steinberg::kResultOk) {
      ptr.mObject = static_cast<T*>(pInterface);
    }
    return ptr;
  }

  InterfacePtr(const InterfacePtr& other) : mObject(other.mObject) {
    if (mObject) mObject->addRef();
  }
  InterfacePtr(InterfacePtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  InterfacePtr& operator=(InterfacePtr other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }
  ~InterfacePtr() { Reset(); }

  void Reset() {
    if (mObject) std::exchange(mObject, nullptr)->release();
  }

  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }

 private:
  T* mObject = nullptr;
};

}  // namespace vst3host
