#pragma once

#include <atomic>
#include <vector>

#include "platform/vst3/IPluginFactory.h"

namespace Steinberg {

// A module's factory: the maker's record and the classes registered with it,
// each made by its create function. It answers IPluginFactory, 2, 3 and
// FUnknown as the same object.
class CPluginFactory final : public IPluginFactory3 {
 public:
  // Makes one object with one reference for the caller, or null.
  using CreateFunction = FUnknown* (*)(void* context);

  // Starts with one reference, the creator's.
  explicit CPluginFactory(const PFactoryInfo& info);

  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // context goes to create unchanged. False when out of memory.
  bool registerClass(const PClassInfo2& info, CreateFunction create, void* context = nullptr);

  // The context the host gave the module's factory (gPluginFactory) through
  // setHostContext, with a reference for the caller; null when none.
  static FUnknown* AcquireHostContext();

  tresult queryInterface(const TUID queryIid, void** obj) override;
  uint32 addRef() override;
  uint32 release() override;

  tresult getFactoryInfo(PFactoryInfo* info) override;
  int32 countClasses() override;
  tresult getClassInfo(int32 index, PClassInfo* info) override;
  // The caller owns exactly one reference to what *obj receives.
  tresult createInstance(FIDString cid, FIDString queryIid, void** obj) override;
  tresult getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult setHostContext(FUnknown* context) override;

 private:
  struct ClassEntry {
    PClassInfo2 info;
    CreateFunction create;
    void* context;
  };

  // Only the last release deletes the factory.
  ~CPluginFactory();
  const ClassEntry* ClassAt(int32 index) const;

  std::atomic<uint32> mRefCount{1};
  PFactoryInfo mInfo;
  std::vector<ClassEntry> mClasses;
  FUnknown* mHostContext = nullptr;
};

// The module's one factory while a host holds it; the factory clears this
// when its last reference goes, so the next request builds a new one.
extern CPluginFactory* gPluginFactory;

}  // namespace Steinberg
