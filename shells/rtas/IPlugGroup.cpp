#include "shells/rtas/IPlugGroup.h"

#include "platform/framework/rtas/IPlugDigiView.h"
#include "platform/framework/rtas/IPlugRTAS.h"
#include "platform/rtas/PlugInEntry.h"
#include "platform/rtas/RegisterCustomView.h"
#include "plugin/PlugIdentity.h"
#include "shells/ChannelPairs.h"
#include "shells/rtas/ChannelCountToRTASStemFormat.h"
#include "shells/rtas/PlugInCreators.h"
#include "shells/rtas/RTASIdentity.h"

IPlugGroup::IPlugGroup() {
  IPlugDigiView::sModuleHandle = PlugModuleHandle;
  IPlugRTAS::sModuleHandle = PlugModuleHandle;
  SetManufacturerInfo("Brivox\n", static_cast<OSType>(ManufacturerCode));
  SetProductInfo("BrivoxAxebench\n", kRTASProductID);
  AddGroupOption(kRTASGroupOption);
}

IPlugGroup::~IPlugGroup() = default;

ComponentResult IPlugGroup::InitGroup() {
  const ComponentResult result = CEffectGroup::InitGroup();
  RegisterCustomView(kRTASViewName, &CreateDigiView);
  return result;
}

void IPlugGroup::RegisterEffectTypes() { AddEffectTypes(this, ChannelIOConfigs); }

void AddEffectTypes(CEffectGroup* pGroup, const char* channelIOConfigs) {
  // The identifier table holds one entry per effect type: pairs beyond it
  // are not registered, rather than given identifiers read from past the
  // table's end. Unlike the AAX description, no input count is raised: a
  // pair without inputs gets the input format -1.
  ForEachChannelPair(channelIOConfigs, kNumRTASEffectTypes, [&](int k, int inputs, int outputs) {
    auto* pType = new CEffectTypeRTAS(EffectTypeIds[k], static_cast<OSType>(PlugInCode),
                                      kRTASTypeValue);
    pType->SetTypeNames("BrivoxAxebench\n");
    pType->SetOptionValue(kRTASOptionValue);
    pType->SetStemFormats(ChannelCountToRTASStemFormat(inputs),
                          ChannelCountToRTASStemFormat(outputs), 0);
    for (std::int32_t option : kRTASTypeOptions) pType->AddTypeOption(option);
    pType->SetProcessCreator(&CreateRTASProcess, nullptr);
    pGroup->AddEffectType(pType);
  });
}
