/*
 * Describes the plug-in to an AAX host through one descriptor: its names and category, then one
 * component per channel pair, the two create procedures and, last, the effect under its
 * identifier. Each step's result code is OR-ed into one value, so every step runs even after one
 * fails, and only a value still equal to kAAX_Success lets the effect be added. Names come from
 * lists that end each name with "\n", so a list holding one name is that name plus "\n".
 */
#include "shells/aax/DescribeEffects.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/aax/ACFEntry.h"
#include "platform/framework/aax/AAX_CEffectGUI_IPLUG.h"
#include "platform/framework/aax/RegisterAAXConfiguration.h"
#include "plugin/PlugIdentity.h"
#include "shells/ChannelPairs.h"
#include "shells/aax/AAXIdentity.h"
#include "shells/aax/ChannelCountToAAXStemFormat.h"
#include "shells/aax/CreateEffectParameters.h"

namespace {

// A name list: names each ended by "\n", read up to the first empty one.
template <typename Visit>
void ForEachName(const std::string& list, Visit visit) {
  // Stops at the first empty name or at a last part without its "\n": "A\n\nB\n" visits only "A".
  size_t start = 0;
  for (size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end == start) return;
    visit(list.substr(start, end - start));
  }
}

AAXEffectSetup ComponentSetup(int k, int inputs, int outputs) {
  AAXEffectSetup setup;
  setup.mInputStemFormat = ChannelCountToAAXStemFormat(inputs);
  setup.mOutputStemFormat = ChannelCountToAAXStemFormat(outputs);
  setup.mManufacturerID = static_cast<std::uint32_t>(ManufacturerCode);
  setup.mProductID = static_cast<std::uint32_t>(PlugInCode);
  // k indexes the identifier tables, and ForEachChannelPair keeps it below kNumAAXComponents: with
  // "1-1 2-2", the pair 2-2 takes EffectTypeIds[1] and SecondEffectTypeIds[1].
  setup.mPlugInID = EffectTypeIds[k];
  setup.mSecondPlugInID = SecondEffectTypeIds[k];
  setup.mFlag60 = true;
  setup.mInputMIDI = false;
  setup.mInputMIDINodeName = "BrivoxAxebench Midi";
  setup.mInputMIDIMask = 1;
  setup.mTransport = true;
  setup.mValue56 = 0;
  return setup;
}

}  // namespace

AAX_Result DescribeEffectsFor(AAX_ICollection* collection, const char* channelIOConfigs) {
  AAX_IEffectDescriptor* descriptor = collection->NewDescriptor();
  if (!descriptor) return kAAX_ErrorNullObject;
  AAX_Result result = kAAX_Success;

  const std::string names = std::string(ProductName) + "\n";
  ForEachName(names, [&](const std::string& name) {
    result |= descriptor->AddName(name.c_str());
    collection->AddPackageName(name.c_str());
  });
  result |= descriptor->AddCategory(kAAXCategory);

  // The identifier tables hold one entry per component: pairs beyond them
  // are not described, rather than given identifiers read from past the
  // tables' end.
  ForEachChannelPair(channelIOConfigs, kNumAAXComponents, [&](int k, int inputs, int outputs) {
    // A pair with no inputs is described with one input, so "0-2" gets the stem format for 1
    // channel.
    inputs = std::max(inputs, 1);
    std::printf("***** inputs %d *****\n", inputs);
    result |= RegisterAAXConfiguration(descriptor, ComponentSetup(k, inputs, outputs));
  });

  result |= descriptor->AddProcPtr(reinterpret_cast<AAX_ProcPtr>(&CreateEffectParameters),
                                   kAAX_ProcCreateEffectParameters);
  result |= descriptor->AddProcPtr(reinterpret_cast<AAX_ProcPtr>(&CreateEffectGUI),
                                   kAAX_ProcCreateEffectGUI);
  if (result == kAAX_Success) result = collection->AddEffect(kAAXEffectID, descriptor);

  const std::string makers = std::string(MakerName) + "\n";
  ForEachName(makers, [&](const std::string& name) { collection->SetManufacturerName(name.c_str()); });
  collection->SetPackageVersion(static_cast<std::uint32_t>(ProductVersion));
  return result;
}

// Describes the plug-in's own layouts, "1-1 2-2", so there are two components.
AAX_Result DescribeEffects(AAX_ICollection* collection) {
  return DescribeEffectsFor(collection, ChannelIOConfigs);
}
