/*
 * Keeps the factory's record and a list of registered classes, answers the host's queries about
 * them by index, and makes instances by matching class identifiers. The atomic reference count
 * decides the factory's life. Its destructor clears the module pointer and drops the host context.
 * AcquireHostContext and setHostContext share the host context through one lock, so a view can
 * take its own reference while the host swaps the context.
 */
#include "platform/vst3/CPluginFactory.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>

#include "platform/vst3/Text.h"

namespace Steinberg {

CPluginFactory* gPluginFactory = nullptr;

namespace {

// Guards the host context, which a view on the UI thread may fetch while
// the host hands the factory a new one.
std::mutex& HostContextLock() {
  static std::mutex sLock;
  return sLock;
}

template <size_t N>
void CopyUtf16Field(const char8 (&source)[N], char16 (&dest)[N]) {
  // A source field may fill all N bytes with no 0. Copying it into N+1 zeroed bytes always ends
  // the text before conversion.
  char8 terminated[N + 1] = {};
  for (size_t i = 0; i < N; ++i) terminated[i] = source[i];
  CopyUtf8ToUtf16(terminated, dest, static_cast<int>(N));
}

}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mInfo(info) {}

CPluginFactory::~CPluginFactory() {
  // Clears the pointer only when it names this factory, so a pointer to another factory is left as
  // it is.
  if (gPluginFactory == this) gPluginFactory = nullptr;
  // Drops the reference setHostContext took.
  if (mHostContext) mHostContext->release();
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context) {
  if (!create) return false;
  try {
    mClasses.push_back({info, create, context});
  } catch (const std::bad_alloc&) {
    // A failed push_back leaves the list as it was, with the class not registered.
    return false;
  }
  return true;
}

FUnknown* CPluginFactory::AcquireHostContext() {
  std::lock_guard<std::mutex> lock(HostContextLock());
  // Reads the context and takes the reference under the same lock setHostContext swaps it under,
  // so the context cannot be released in between.
  if (!gPluginFactory || !gPluginFactory->mHostContext) return nullptr;
  gPluginFactory->mHostContext->addRef();
  return gPluginFactory->mHostContext;
}

tresult CPluginFactory::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, IPluginFactory::iid) ||
      SameUid(queryIid, IPluginFactory2::iid) || SameUid(queryIid, IPluginFactory3::iid)) {
    // One pointer answers all four identifiers, and each successful query adds one reference.
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 CPluginFactory::addRef() { return ++mRefCount; }

uint32 CPluginFactory::release() {
  const uint32 count = --mRefCount;
  if (count == 0) delete this;
  return count;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  *info = mInfo;
  return kResultOk;
}

int32 CPluginFactory::countClasses() { return static_cast<int32>(mClasses.size()); }

const CPluginFactory::ClassEntry* CPluginFactory::ClassAt(int32 index) const {
  if (index < 0 || index >= static_cast<int32>(mClasses.size())) return nullptr;
  return &mClasses[static_cast<size_t>(index)];
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  const ClassEntry* pEntry = ClassAt(index);
  if (!pEntry || !info) return kInvalidArgument;
  const PClassInfo2& source = pEntry->info;
  CopyUid(source.cid, info->cid);
  info->cardinality = source.cardinality;
  // Copies whole arrays; in this record the text fields keep their 8-bit form.
  std::copy(std::begin(source.category), std::end(source.category), info->category);
  std::copy(std::begin(source.name), std::end(source.name), info->name);
  return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  const ClassEntry* pEntry = ClassAt(index);
  if (!pEntry || !info) return kInvalidArgument;
  *info = pEntry->info;
  return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  const ClassEntry* pEntry = ClassAt(index);
  if (!pEntry || !info) return kInvalidArgument;
  const PClassInfo2& source = pEntry->info;
  CopyUid(source.cid, info->cid);
  info->cardinality = source.cardinality;
  std::copy(std::begin(source.category), std::end(source.category), info->category);
  // Converts the text fields name, vendor, version and sdkVersion to UTF-16, while category and
  // subCategories stay 8-bit.
  CopyUtf16Field(source.name, info->name);
  info->classFlags = source.classFlags;
  std::copy(std::begin(source.subCategories), std::end(source.subCategories),
            info->subCategories);
  CopyUtf16Field(source.vendor, info->vendor);
  CopyUtf16Field(source.version, info->version);
  CopyUtf16Field(source.sdkVersion, info->sdkVersion);
  return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !queryIid) return kInvalidArgument;
  // Makes the first class whose identifier matches; a later entry with the same identifier is
  // never reached.
  for (const ClassEntry& entry : mClasses) {
    if (!SameUid(cid, entry.info.cid)) continue;
    FUnknown* pInstance = entry.create(entry.context);
    if (!pInstance) return kOutOfMemory;
    const tresult result = pInstance->queryInterface(queryIid, obj);
    // Drops the reference create gave. On success the caller keeps exactly the one queryInterface
    // added; on failure this was create's reference.
    pInstance->release();
    if (result != kResultOk) *obj = nullptr;
    return result;
  }
  return kNoInterface;
}

tresult CPluginFactory::setHostContext(FUnknown* context) {
  // Takes the reference before the swap. Passing the context already held raises its count by one
  // before the old reference is dropped, so it stays alive in between.
  if (context) context->addRef();
  FUnknown* pOld;
  {
    std::lock_guard<std::mutex> lock(HostContextLock());
    pOld = mHostContext;
    mHostContext = context;
  }
  // Released after the lock is dropped, so any destruction it triggers runs without the lock held.
  if (pOld) pOld->release();
  return kResultTrue;
}

}  // namespace Steinberg
