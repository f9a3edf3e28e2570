#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtas/IProcessGroup.h"

// The bases of a plug-in group in the library.
class CProcessGroupInterface {
 public:
  virtual ~CProcessGroupInterface() = default;
};

class CProcessGroup : public CProcessGroupInterface {};

class CDSPProcessGroup : public CProcessGroup {};

// The library's plug-in group: the names, codes, options and effect types
// its derived class defines, and the host's interface to them. The derived
// class sets it up in its constructor, and creates its effect types in
// RegisterEffectTypes, which the group's initialisation calls.
class CEffectGroup : public CDSPProcessGroup, public IProcessGroup, public DOA::CUnknown {
 public:
  CEffectGroup();

  // The group's initialisation: RegisterEffectTypes among its steps.
  virtual ComponentResult InitGroup();
  ~CEffectGroup() override;

  void SetManufacturerInfo(const char* names, OSType code);
  void SetProductInfo(const char* names, std::int32_t productID);
  void AddGroupOption(std::int32_t option);
  // The group owns the type from then on.
  void AddEffectType(CEffectType* pType);

  // IProcessGroup
  std::int32_t QueryInterface(const char* iid, void** ppInterface) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  std::uint32_t NDRelease() override;
  const char* GetManufacturerNames() override;
  OSType GetManufacturerCode() override;
  const char* GetProductNames() override;
  std::int32_t GetProductID() override;
  int GetNumGroupOptions() override;
  std::int32_t GetGroupOption(int index) override;
  int GetNumEffectTypes() override;
  const CEffectType* GetEffectType(int index) override;
  ComponentResult CreateProcess(int typeIndex, CEffectProcess** ppProcess) override;
  ComponentResult CreateCustomView(const char* name, CCustomView** ppView) override;

  // Left to the derived class: one AddEffectType per type it offers.
  virtual void RegisterEffectTypes() = 0;

 private:
  std::string mManufacturerNames;
  OSType mManufacturerCode = 0;
  std::string mProductNames;
  std::int32_t mProductID = 0;
  std::vector<std::int32_t> mGroupOptions;
  std::vector<std::unique_ptr<CEffectType>> mEffectTypes;
};
