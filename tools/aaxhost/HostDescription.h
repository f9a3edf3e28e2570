#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/aax/AAX_ICollection.h"

namespace aaxhost {

// What a host keeps of a plug-in's description: every call the module made
// on the collection, its descriptors, components and property maps, in
// order. The host can be told to refuse calls, answering kRefused, or to
// have no descriptor or component to give, as when it runs out.

constexpr AAX_Result kRefused = -20007;

// One field of a component's context record.
struct FieldRecord {
  enum class Kind { kAudioIn, kAudioOut, kBufferLength, kPrivateData, kNode, kMeters };
  Kind kind = Kind::kPrivateData;
  std::int32_t bytes = 0;
  AAX_ENodeType nodeType = kAAX_NodeLocalMIDIInput;
  std::string name;
  std::uint32_t mask = 0;
  std::vector<std::uint32_t> meterIds;
};

class HostPropertyMap final : public AAX_IPropertyMap {
 public:
  AAX_Result AddProperty(AAX_Property property, std::int32_t value) override;
  // In the order added.
  std::vector<std::pair<AAX_Property, std::int32_t>> properties;
  bool Has(AAX_Property property) const;
  std::int32_t Get(AAX_Property property) const;
};

struct Refusals;

class HostComponent final : public AAX_IComponentDescriptor {
 public:
  explicit HostComponent(const Refusals& refusals) : mRefusals(refusals) {}

  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name,
                         std::uint32_t channelMask) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const std::uint32_t* meterIds,
                       std::int32_t count) override;
  AAX_Result AddAuxOutputStem(const char* name, AAX_EStemFormat format) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc(AAX_CRenderProc proc, AAX_IPropertyMap* properties) override;

  std::map<AAX_CFieldIndex, FieldRecord> fields;
  // Fields described twice: a description fault.
  int duplicateFields = 0;
  std::vector<std::pair<std::string, AAX_EStemFormat>> auxOutputs;
  AAX_CRenderProc renderProc = nullptr;
  const HostPropertyMap* properties = nullptr;

 private:
  AAX_Result AddField(AAX_CFieldIndex field, FieldRecord record);

  const Refusals& mRefusals;
  std::vector<std::unique_ptr<HostPropertyMap>> mMaps;
};

class HostEffectDescriptor final : public AAX_IEffectDescriptor {
 public:
  // Notes its calls in calls when given one.
  explicit HostEffectDescriptor(const Refusals& refusals, std::vector<std::string>* calls = nullptr)
      : mRefusals(refusals), mCalls(calls) {}

  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(std::uint32_t category) override;
  AAX_Result AddProcPtr(AAX_ProcPtr proc, AAX_ProcID id) override;
  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;

  std::vector<std::string> names;
  std::vector<std::uint32_t> categories;
  std::map<AAX_ProcID, AAX_ProcPtr> procs;
  // In the order added.
  std::vector<const HostComponent*> components;

 private:
  void Note(const std::string& call) {
    if (mCalls) mCalls->push_back(call);
  }

  const Refusals& mRefusals;
  std::vector<std::string>* mCalls;
  int mNameCalls = 0;
  int mComponentCalls = 0;
  std::vector<std::unique_ptr<HostComponent>> mMade;
};

// What the host refuses while the plug-in describes itself.
struct Refusals {
  bool noDescriptor = false;
  bool noComponent = false;
  // The name (by its 1-based position) to refuse; 0 for none.
  int name = 0;
  bool category = false;
  // The component (by its 1-based position) to refuse; 0 for none.
  int component = 0;
  bool procs = false;
  bool effect = false;
  bool packageNames = false;
  bool manufacturer = false;
  bool version = false;
};

class HostCollection final : public AAX_ICollection {
 public:
  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(std::uint32_t version) override;

  Refusals refuse;
  // The calls on the collection and on its descriptors in order, each with
  // what it passed: "descriptor", "name N", "package name N", "category C",
  // "component ABCD" (by its plug-in identifier), "proc ID", "effect ID",
  // "manufacturer N", "version 0xV".
  std::vector<std::string> calls;
  std::vector<std::string> packageNames;
  std::vector<std::string> manufacturerNames;
  bool versionSet = false;
  std::uint32_t version = 0;
  std::string effectID;
  // Set once the host took the effect.
  const HostEffectDescriptor* effect = nullptr;
  // The descriptor the module described, taken or not; null when none.
  const HostEffectDescriptor* Described() const {
    return mMade.empty() ? nullptr : mMade.back().get();
  }

 private:
  std::vector<std::unique_ptr<HostEffectDescriptor>> mMade;
};

}  // namespace aaxhost
