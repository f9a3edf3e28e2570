/*
 * The library's plug-in group keeps names, codes, options and owned effect types, gives the host
 * its process-group interface, and makes processes and custom views on request. InitGroup runs the
 * derived class's RegisterEffectTypes, whose AddEffectType calls fill the type list and tell any
 * current registration listener. Lifetime follows a reference count: QueryInterface adds a
 * reference, and the Release that drops it to zero deletes the group. Each Create method nulls its
 * out-pointer first, so a failure leaves nullptr there.
 */
#include "platform/rtas/CEffectGroup.h"

#include <cstring>
#include <new>

#include "platform/rtas/RegisterCustomView.h"
#include "platform/rtas/RegistrationListener.h"

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup() = default;

ComponentResult CEffectGroup::InitGroup() {
  RegisterEffectTypes();
  return kRTASSuccess;
}

void CEffectGroup::SetManufacturerInfo(const char* names, OSType code) {
  mManufacturerNames = names ? names : "";
  mManufacturerCode = code;
}

void CEffectGroup::SetProductInfo(const char* names, std::int32_t productID) {
  mProductNames = names ? names : "";
  mProductID = productID;
}

void CEffectGroup::AddGroupOption(std::int32_t option) { mGroupOptions.push_back(option); }

void CEffectGroup::AddEffectType(CEffectType* pType) {
  // A null type is dropped, so indices stay dense and the listener hears only of types that were
  // kept.
  if (!pType) return;
  mEffectTypes.emplace_back(pType);
  if (IRegistrationListener* pListener = CurrentRegistrationListener()) {
    pListener->EffectTypeAdded(pType);
  }
}

std::int32_t CEffectGroup::QueryInterface(const char* iid, void** ppInterface) {
  if (!ppInterface) return kRTASFailure;
  *ppInterface = nullptr;
  // Only IProcessGroup is offered; a null or other iid fails with *ppInterface left null.
  if (!iid || std::strcmp(iid, IProcessGroup::kIID) != 0) return kRTASFailure;
  *ppInterface = static_cast<IProcessGroup*>(this);
  // The caller gets a reference of its own and must Release it.
  AddRef();
  return kRTASSuccess;
}

std::uint32_t CEffectGroup::AddRef() { return NDAddRef(); }

std::uint32_t CEffectGroup::Release() { return NDRelease(); }

std::uint32_t CEffectGroup::NDRelease() {
  const std::uint32_t count = DropReference();
  // At zero the group deletes itself, so only the saved count may be used afterwards.
  if (count == 0) delete this;
  return count;
}

const char* CEffectGroup::GetManufacturerNames() { return mManufacturerNames.c_str(); }
OSType CEffectGroup::GetManufacturerCode() { return mManufacturerCode; }
const char* CEffectGroup::GetProductNames() { return mProductNames.c_str(); }
std::int32_t CEffectGroup::GetProductID() { return mProductID; }
int CEffectGroup::GetNumGroupOptions() { return static_cast<int>(mGroupOptions.size()); }

std::int32_t CEffectGroup::GetGroupOption(int index) {
  // An out-of-range index gives 0 rather than failing: with three options, index 3 or -1 both give
  // 0.
  return index >= 0 && index < GetNumGroupOptions() ? mGroupOptions[static_cast<size_t>(index)]
                                                    : 0;
}

int CEffectGroup::GetNumEffectTypes() { return static_cast<int>(mEffectTypes.size()); }

const CEffectType* CEffectGroup::GetEffectType(int index) {
  return index >= 0 && index < GetNumEffectTypes() ? mEffectTypes[static_cast<size_t>(index)].get()
                                                   : nullptr;
}

ComponentResult CEffectGroup::CreateProcess(int typeIndex, CEffectProcess** ppProcess) {
  if (!ppProcess) return kRTASFailure;
  *ppProcess = nullptr;
  const CEffectType* pType = GetEffectType(typeIndex);
  if (!pType || !pType->GetProcessCreator()) return kRTASFailure;
  CEffectProcess* pProcess = nullptr;
  try {
    // The creator gets the type's own context, and whatever it throws is swallowed, leaving
    // pProcess null.
    pProcess = pType->GetProcessCreator()(pType->GetProcessContext());
  } catch (...) {
    // No exception may cross into the host.
  }
  if (!pProcess) return kRTASFailure;
  // The process is given its type before EffectInit runs.
  pProcess->SetEffectType(pType);
  if (pProcess->EffectInit() != kRTASSuccess) {
    // A process whose initialisation fails is released here, so the caller never receives it.
    pProcess->Release();
    return kRTASFailure;
  }
  *ppProcess = pProcess;
  return kRTASSuccess;
}

ComponentResult CEffectGroup::CreateCustomView(const char* name, CCustomView** ppView) {
  if (!ppView) return kRTASFailure;
  *ppView = nullptr;
  const CustomViewCreator creator = FindCustomView(name);
  if (!creator) return kRTASFailure;
  *ppView = creator();
  // A creator that returns null counts as failure.
  return *ppView ? kRTASSuccess : kRTASFailure;
}
