/*
 * Records an AAX plug-in's self-description as a host sees it: the collection makes effect
 * descriptors, descriptors make components, and components make property maps. Each maker owns
 * what it made through a vector of unique_ptr, so the raw pointers it returns stay valid while the
 * maker lives. Collection calls and the descriptor's add calls are logged as text before any
 * refusal check, so refused calls still appear in calls. Descriptors and components read the
 * collection's refuse member through a reference, so changes to it reach objects already made.
 */
#include "tools/aaxhost/HostDescription.h"

#include <cstdio>

namespace aaxhost {

namespace {

// A component by the plug-in identifier its properties give, as its four
// characters; "?" before it has any.
std::string PlugInIdText(const HostComponent* pComponent) {
  // Gives "?" for a null component, for one without a process procedure's property map yet, or for
  // a map without a plug-in ID.
  if (!pComponent || !pComponent->properties || !pComponent->properties->Has(kAAX_PropPlugInID)) {
    return "?";
  }
  const auto id = static_cast<std::uint32_t>(pComponent->properties->Get(kAAX_PropPlugInID));
  // Unpacks the 32-bit value high byte first, one character per byte; e.g. 0x41424344 gives
  // "ABCD".
  return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
          static_cast<char>(id)};
}

}  // namespace

AAX_Result HostPropertyMap::AddProperty(AAX_Property property, std::int32_t value) {
  // Appends without looking for an earlier entry, so a property added twice is stored twice, and
  // Has and Get see the first one.
  properties.emplace_back(property, value);
  return kAAX_Success;
}

bool HostPropertyMap::Has(AAX_Property property) const {
  for (const auto& entry : properties) {
    if (entry.first == property) return true;
  }
  return false;
}

std::int32_t HostPropertyMap::Get(AAX_Property property) const {
  for (const auto& entry : properties) {
    if (entry.first == property) return entry.second;
  }
  return 0;
}

AAX_Result HostComponent::AddField(AAX_CFieldIndex field, FieldRecord record) {
  if (field < 0) return kAAX_ErrorInvalidArgument;
  // std::map::emplace keeps the existing record for an index, so a field described twice keeps its
  // first description; the call still succeeds and only duplicateFields rises.
  if (!fields.emplace(field, std::move(record)).second) ++duplicateFields;
  return kAAX_Success;
}

AAX_Result HostComponent::AddAudioIn(AAX_CFieldIndex field) {
  FieldRecord record;
  record.kind = FieldRecord::Kind::kAudioIn;
  return AddField(field, record);
}

AAX_Result HostComponent::AddAudioOut(AAX_CFieldIndex field) {
  FieldRecord record;
  record.kind = FieldRecord::Kind::kAudioOut;
  return AddField(field, record);
}

AAX_Result HostComponent::AddAudioBufferLength(AAX_CFieldIndex field) {
  FieldRecord record;
  record.kind = FieldRecord::Kind::kBufferLength;
  return AddField(field, record);
}

AAX_Result HostComponent::AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes) {
  if (bytes < 1) return kAAX_ErrorInvalidArgument;
  FieldRecord record;
  record.kind = FieldRecord::Kind::kPrivateData;
  record.bytes = bytes;
  return AddField(field, record);
}

AAX_Result HostComponent::AddMIDINode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name,
                                      std::uint32_t channelMask) {
  FieldRecord record;
  record.kind = FieldRecord::Kind::kNode;
  record.nodeType = type;
  record.name = name ? name : "";
  record.mask = channelMask;
  return AddField(field, record);
}

AAX_Result HostComponent::AddMeters(AAX_CFieldIndex field, const std::uint32_t* meterIds,
                                    std::int32_t count) {
  if (!meterIds || count < 1) return kAAX_ErrorInvalidArgument;
  FieldRecord record;
  record.kind = FieldRecord::Kind::kMeters;
  record.meterIds.assign(meterIds, meterIds + count);
  return AddField(field, record);
}

AAX_Result HostComponent::AddAuxOutputStem(const char* name, AAX_EStemFormat format) {
  auxOutputs.emplace_back(name ? name : "", format);
  return kAAX_Success;
}

AAX_IPropertyMap* HostComponent::NewPropertyMap() {
  mMaps.push_back(std::make_unique<HostPropertyMap>());
  return mMaps.back().get();
}

AAX_Result HostComponent::AddProcessProc(AAX_CRenderProc proc, AAX_IPropertyMap* map) {
  if (!proc || !map) return kAAX_ErrorNullObject;
  renderProc = proc;
  properties = static_cast<const HostPropertyMap*>(map);
  return kAAX_Success;
}

AAX_Result HostEffectDescriptor::AddName(const char* name) {
  Note(std::string("name ") + (name ? name : ""));
  // Counts every call, refused or not; with mRefusals.name == 2 the first name is kept, the second
  // refused, and the third kept again.
  if (mRefusals.name == ++mNameCalls) return kRefused;
  names.emplace_back(name ? name : "");
  return kAAX_Success;
}

AAX_Result HostEffectDescriptor::AddCategory(std::uint32_t category) {
  Note("category " + std::to_string(category));
  if (mRefusals.category) return kRefused;
  categories.push_back(category);
  return kAAX_Success;
}

AAX_Result HostEffectDescriptor::AddProcPtr(AAX_ProcPtr proc, AAX_ProcID id) {
  Note("proc " + std::to_string(id));
  if (mRefusals.procs) return kRefused;
  if (!proc) return kAAX_ErrorNullObject;
  // Assigned by id, so a later proc with the same id replaces the earlier one.
  procs[id] = proc;
  return kAAX_Success;
}

AAX_IComponentDescriptor* HostEffectDescriptor::NewComponentDescriptor() {
  if (mRefusals.noComponent) return nullptr;
  mMade.push_back(std::make_unique<HostComponent>(mRefusals));
  return mMade.back().get();
}

AAX_Result HostEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component) {
  const auto* pComponent = static_cast<const HostComponent*>(component);
  Note("component " + PlugInIdText(pComponent));
  // The note comes before this check, so a null component is still logged, as "component ?".
  if (!component) return kAAX_ErrorNullObject;
  // Null components return before the count, so only non-null calls advance the position compared
  // with the refusal.
  if (mRefusals.component == ++mComponentCalls) return kRefused;
  components.push_back(pComponent);
  return kAAX_Success;
}

AAX_IEffectDescriptor* HostCollection::NewDescriptor() {
  calls.push_back("descriptor");
  if (refuse.noDescriptor) return nullptr;
  // Each descriptor logs into this collection's calls and reads its refuse settings.
  mMade.push_back(std::make_unique<HostEffectDescriptor>(refuse, &calls));
  return mMade.back().get();
}

AAX_Result HostCollection::AddEffect(const char* id, AAX_IEffectDescriptor* descriptor) {
  calls.push_back(std::string("effect ") + (id ? id : ""));
  if (refuse.effect) return kRefused;
  if (!id || !descriptor) return kAAX_ErrorNullObject;
  // Only the last accepted effect is kept; an earlier one's id and descriptor are overwritten.
  effectID = id;
  effect = static_cast<const HostEffectDescriptor*>(descriptor);
  return kAAX_Success;
}

AAX_Result HostCollection::SetManufacturerName(const char* name) {
  calls.push_back(std::string("manufacturer ") + (name ? name : ""));
  if (refuse.manufacturer) return kRefused;
  manufacturerNames.emplace_back(name ? name : "");
  return kAAX_Success;
}

AAX_Result HostCollection::AddPackageName(const char* name) {
  calls.push_back(std::string("package name ") + (name ? name : ""));
  if (refuse.packageNames) return kRefused;
  packageNames.emplace_back(name ? name : "");
  return kAAX_Success;
}

AAX_Result HostCollection::SetPackageVersion(std::uint32_t value) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", value);
  calls.push_back(std::string("version ") + hex);
  if (refuse.version) return kRefused;
  // Lets a version of 0 be told apart from no call at all.
  versionSet = true;
  version = value;
  return kAAX_Success;
}

}  // namespace aaxhost
