/*
 * Registers an AAXEffectSetup into the aaxhost recording descriptor and checks what the first
 * component receives: field kinds and sizes, node details, meters, aux outputs, the ordered
 * property list and the render callback. It also checks how refusals and a missing component reach
 * the returned result.
 */
#include <gtest/gtest.h>

#include "platform/framework/aax/IPlugAAX.h"
#include "platform/framework/aax/RegisterAAXConfiguration.h"
#include "tools/aaxhost/HostDescription.h"

using aaxhost::FieldRecord;
using aaxhost::HostComponent;
using aaxhost::HostEffectDescriptor;
using aaxhost::Refusals;

namespace {

// at(0) throws when nothing was registered, so the test fails instead of reading a missing
// component.
const HostComponent& Register(HostEffectDescriptor& descriptor, const AAXEffectSetup& setup) {
  EXPECT_EQ(RegisterAAXConfiguration(&descriptor, setup), kAAX_Success);
  return *descriptor.components.at(0);
}

}  // namespace

// A set-up left at its defaults: the fixed fields, placeholders where no
// node is wanted, the default properties and no property 14.
TEST(RegisterAAXConfiguration, DefaultsGivePlaceholdersAndDefaultProperties) {
  Refusals refusals;
  HostEffectDescriptor descriptor(refusals);
  const HostComponent& component = Register(descriptor, AAXEffectSetup());
  // Fields 2 and 4 are absent, so eight fields are expected. Private data is 4 bytes except field
  // 8, which is 8 bytes.
  const std::pair<AAX_CFieldIndex, FieldRecord::Kind> kinds[] = {
      {0, FieldRecord::Kind::kAudioIn},      {1, FieldRecord::Kind::kAudioOut},
      {3, FieldRecord::Kind::kBufferLength}, {5, FieldRecord::Kind::kPrivateData},
      {6, FieldRecord::Kind::kPrivateData},  {7, FieldRecord::Kind::kPrivateData},
      {8, FieldRecord::Kind::kPrivateData},  {9, FieldRecord::Kind::kPrivateData}};
  ASSERT_EQ(component.fields.size(), 8u);
  for (const auto& [field, kind] : kinds) {
    EXPECT_EQ(component.fields.at(field).kind, kind) << "field " << field;
    if (kind == FieldRecord::Kind::kPrivateData) {
      EXPECT_EQ(component.fields.at(field).bytes, field == 8 ? 8 : 4) << "field " << field;
    }
  }
  // Identifiers left unset are compared as kAAX_NoIdentifier cast to int32. Vector equality makes
  // the order of the properties part of the expectation.
  const std::int32_t none = static_cast<std::int32_t>(kAAX_NoIdentifier);
  const std::vector<std::pair<AAX_Property, std::int32_t>> properties = {
      {51, 1}, {52, 1}, {60, 1}, {11, none}, {12, none}, {13, none}, {56, 0}};
  EXPECT_EQ(component.properties->properties, properties);
  EXPECT_EQ(component.renderProc, &IPlugAAX::RenderCallback);
}

// Every field of the set-up reaches the component where the table puts it.
TEST(RegisterAAXConfiguration, EveryFieldOfTheSetupReachesTheComponent) {
  // mMeterIds points into this array, and mMeterCount of 2 tells how many entries are read.
  static const std::uint32_t meters[] = {AAX_FourCharCode("MtrA"), AAX_FourCharCode("MtrB")};
  AAXEffectSetup setup;
  setup.mGlobalMIDI = true;
  setup.mGlobalMIDIMask = 0x3;
  setup.mInputMIDI = true;
  setup.mInputMIDINodeName = "In";
  setup.mInputMIDIMask = 1;
  setup.mTransport = true;
  // The recorded node is still named "Transport", so this name has no effect.
  setup.mTransportNodeName = "ignored";
  setup.mMeterCount = 2;
  setup.mMeterIds = meters;
  setup.mExtraOutputCount = 2;
  setup.mExtraOutputNames[0] = "Aux A";
  setup.mExtraOutputNames[1] = "Aux B";
  // Only the second aux output gets a stem format; the first is expected to be recorded with 1.
  setup.mExtraOutputStemFormats[1] = 0x00010002;
  setup.mInputStemFormat = 0x00010002;
  setup.mOutputStemFormat = 0x00020003;
  setup.mFlag151 = true;
  setup.mFlag60 = false;
  setup.mManufacturerID = 1;
  setup.mProductID = 2;
  setup.mPlugInID = 3;
  setup.mSecondPlugInID = 4;
  setup.mValue56 = 5;
  Refusals refusals;
  HostEffectDescriptor descriptor(refusals);
  const HostComponent& component = Register(descriptor, setup);

  const FieldRecord& input = component.fields.at(5);
  EXPECT_EQ(input.kind, FieldRecord::Kind::kNode);
  EXPECT_EQ(input.nodeType, kAAX_NodeLocalMIDIInput);
  EXPECT_EQ(input.name, "In");
  EXPECT_EQ(input.mask, 1u);
  const FieldRecord& global = component.fields.at(6);
  EXPECT_EQ(global.nodeType, kAAX_NodeGlobalMIDI);
  EXPECT_EQ(global.name, "GlobalMIDI");
  EXPECT_EQ(global.mask, 0x3u);
  const FieldRecord& transport = component.fields.at(7);
  EXPECT_EQ(transport.nodeType, kAAX_NodeTransport);
  EXPECT_EQ(transport.name, "Transport");
  // The transport mask is 0xffff, although the set-up gives no mask for it.
  EXPECT_EQ(transport.mask, 0xffffu);
  EXPECT_EQ(component.fields.at(9).kind, FieldRecord::Kind::kMeters);
  EXPECT_EQ(component.fields.at(9).meterIds, std::vector<std::uint32_t>(meters, meters + 2));
  const std::vector<std::pair<std::string, AAX_EStemFormat>> aux = {{"Aux A", 1},
                                                                    {"Aux B", 0x00010002}};
  EXPECT_EQ(component.auxOutputs, aux);
  // Compared with the defaults, property 151 appears, 60 becomes 0, and 14 is added for the second
  // plug-in ID, all in this order.
  const std::vector<std::pair<AAX_Property, std::int32_t>> properties = {
      {51, 0x00010002}, {52, 0x00020003}, {151, 1}, {60, 0}, {11, 1}, {12, 2},
      {13, 3},          {14, 4},          {56, 5}};
  EXPECT_EQ(component.properties->properties, properties);
}

// The result ORs every call's; a descriptor with no component to give
// answers the missing object and adds nothing.
TEST(RegisterAAXConfiguration, RefusalsReachTheResult) {
  Refusals refusals;
  // A single refused component call makes the overall result aaxhost::kRefused.
  refusals.component = 1;
  HostEffectDescriptor refusing(refusals);
  EXPECT_EQ(RegisterAAXConfiguration(&refusing, AAXEffectSetup()), aaxhost::kRefused);
  Refusals none;
  none.noComponent = true;
  HostEffectDescriptor empty(none);
  // With no component to hand out, the call answers kAAX_ErrorNullObject and records nothing.
  EXPECT_EQ(RegisterAAXConfiguration(&empty, AAXEffectSetup()), kAAX_ErrorNullObject);
  EXPECT_TRUE(empty.components.empty());
}
