/*
 * Describes one algorithm component to the host from an AAXEffectSetup. AddFields lays out the
 * context record by the indices in AAXContextFields, giving unused MIDI, transport and meter slots
 * a small private-data placeholder, and AddProperties fills the component's property map. The
 * render callback is attached last with that map, then the component goes to the descriptor. The
 * record layout here must therefore match what IPlugAAX::RenderCallback and ResetFieldData read.
 */
#include "platform/framework/aax/RegisterAAXConfiguration.h"

#include <algorithm>

#include "platform/framework/aax/AAXContextFields.h"
#include "platform/framework/aax/IPlugAAX.h"

namespace {

// A node in the field when wanted, else the placeholder every unused field
// of the record gets.
AAX_Result AddNodeOrPlaceholder(AAX_IComponentDescriptor* component, bool wanted,
                                AAX_CFieldIndex field, AAX_ENodeType type, const char* name,
                                std::uint32_t mask) {
  return wanted ? component->AddMIDINode(field, type, name, mask)
                : component->AddPrivateData(field, kAAXUnusedFieldBytes);
}

AAX_Result AddFields(AAX_IComponentDescriptor* component, const AAXEffectSetup& setup) {
  AAX_Result result = component->AddAudioIn(kAAXFieldAudioIn);
  result |= component->AddAudioOut(kAAXFieldAudioOut);
  result |= component->AddAudioBufferLength(kAAXFieldBufferLength);
  result |= AddNodeOrPlaceholder(component, setup.mInputMIDI, kAAXFieldInputMIDI,
                                 kAAX_NodeLocalMIDIInput, setup.mInputMIDINodeName,
                                 setup.mInputMIDIMask);
  result |= AddNodeOrPlaceholder(component, setup.mGlobalMIDI, kAAXFieldGlobalMIDI,
                                 kAAX_NodeGlobalMIDI, setup.mGlobalMIDINodeName,
                                 setup.mGlobalMIDIMask);
  result |= AddNodeOrPlaceholder(component, setup.mTransport, kAAXFieldTransport,
                                 kAAX_NodeTransport, "Transport", 0xffff);
  // Eight bytes for the plug-in's address, which ResetFieldData writes and the render callback
  // reads back.
  result |= component->AddPrivateData(kAAXFieldPlug, kAAXPlugFieldBytes);
  result |= setup.mMeterCount > 0
                ? component->AddMeters(kAAXFieldMeters, setup.mMeterIds, setup.mMeterCount)
                : component->AddPrivateData(kAAXFieldMeters, kAAXUnusedFieldBytes);
  // Counts are held to the array size: 20 extra outputs register 16, and a negative count
  // registers none.
  const int extraOutputs = std::clamp<int>(setup.mExtraOutputCount, 0, AAXEffectSetup::kMaxExtraOutputs);
  for (int i = 0; i < extraOutputs; ++i) {
    result |= component->AddAuxOutputStem(setup.mExtraOutputNames[i],
                                          setup.mExtraOutputStemFormats[i]);
  }
  return result;
}

AAX_Result AddProperties(AAX_IPropertyMap* properties, const AAXEffectSetup& setup) {
  auto add = [properties](AAX_Property property, std::uint32_t value) {
    // The map takes signed values, so identifiers above 0x7fffffff reach it as negative numbers.
    return properties->AddProperty(property, static_cast<std::int32_t>(value));
  };
  AAX_Result result = add(kAAX_PropInputStemFormat, setup.mInputStemFormat);
  result |= add(kAAX_PropOutputStemFormat, setup.mOutputStemFormat);
  if (setup.mFlag151) result |= add(kAAX_PropFlag151, 1);
  result |= add(kAAX_PropFlag60, setup.mFlag60 ? 1 : 0);
  result |= add(kAAX_PropManufacturerID, setup.mManufacturerID);
  result |= add(kAAX_PropProductID, setup.mProductID);
  result |= add(kAAX_PropPlugInID, setup.mPlugInID);
  if (setup.mSecondPlugInID != kAAX_NoIdentifier) {
    result |= add(kAAX_PropSecondPlugInID, setup.mSecondPlugInID);
  }
  result |= add(kAAX_PropValue56, setup.mValue56);
  return result;
}

}  // namespace

AAX_Result RegisterAAXConfiguration(AAX_IEffectDescriptor* descriptor, const AAXEffectSetup& setup) {
  AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
  if (!component) return kAAX_ErrorNullObject;
  AAX_Result result = AddFields(component, setup);
  AAX_IPropertyMap* properties = component->NewPropertyMap();
  // Without a property map, the properties are skipped, an error is ORed in, and the callback is
  // still added with a null map.
  if (properties) {
    result |= AddProperties(properties, setup);
  } else {
    result |= kAAX_ErrorNullObject;
  }
  result |= component->AddProcessProc(&IPlugAAX::RenderCallback, properties);
  // The component is added even when an earlier step failed; the caller learns of the failure only
  // from the combined result.
  result |= descriptor->AddComponent(component);
  return result;
}
