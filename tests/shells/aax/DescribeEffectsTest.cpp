#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/framework/aax/AAX_CIPlugParameters.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/PlugModuleHandle.h"
#include "shells/aax/ChannelCountToAAXStemFormat.h"
#include "shells/aax/CreateEffectParameters.h"
#include "shells/aax/DescribeEffects.h"
#include "tools/aaxhost/HostDescription.h"

using aaxhost::HostCollection;
using aaxhost::HostComponent;

namespace {

struct Described {
  AAX_Result result;
  std::string printed;
};

Described Describe(HostCollection& collection, const char* channelIOConfigs) {
  testing::internal::CaptureStdout();
  const AAX_Result result = DescribeEffectsFor(&collection, channelIOConfigs);
  std::fflush(stdout);
  return Described{result, testing::internal::GetCapturedStdout()};
}

AAX_EStemFormat Property(const HostComponent& component, AAX_Property property) {
  return static_cast<AAX_EStemFormat>(component.properties->Get(property));
}

}  // namespace

TEST(ChannelCountToAAXStemFormat, GivesTheLayoutAndCountOfOneToEightChannels) {
  const std::pair<int, AAX_EStemFormat> rows[] = {
      {1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004},
      {5, 0x00050005}, {6, 0x00060006}, {7, 0x00080007}, {8, 0x000C0008},
      {0, 0xFF9C0000}, {-1, 0xFF9C0000}, {9, 0xFF9C0000}, {-2147483647 - 1, 0xFF9C0000}};
  for (const auto& [channels, format] : rows) {
    EXPECT_EQ(ChannelCountToAAXStemFormat(channels), format) << channels << " channels";
  }
}

struct LayoutCase {
  const char* configs;
  std::string printed;
  // Stem formats in and out of each component, in order.
  std::vector<std::pair<AAX_EStemFormat, AAX_EStemFormat>> stems;
};

// Inputs are raised to 1, outputs stay as read; pairs that do not read are
// skipped without taking an identifier.
TEST(DescribeEffects, EachPairThatReadsIsOneComponent) {
  const LayoutCase cases[] = {
      {"0-2", "***** inputs 1 *****\n", {{0x00000001, 0x00010002}}},
      {"9-9", "***** inputs 9 *****\n", {{0xFF9C0000, 0xFF9C0000}}},
      {"-3-1", "***** inputs 1 *****\n", {{0x00000001, 0x00000001}}},
      {"x 2-2 1", "***** inputs 2 *****\n", {{0x00010002, 0x00010002}}},
      {"", "", {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.configs);
    HostCollection collection;
    const Described described = Describe(collection, c.configs);
    EXPECT_EQ(described.result, kAAX_Success);
    EXPECT_EQ(described.printed, c.printed);
    const auto& components = collection.effect->components;
    ASSERT_EQ(components.size(), c.stems.size());
    for (size_t i = 0; i < components.size(); ++i) {
      EXPECT_EQ(Property(*components[i], kAAX_PropInputStemFormat), c.stems[i].first);
      EXPECT_EQ(Property(*components[i], kAAX_PropOutputStemFormat), c.stems[i].second);
      EXPECT_EQ(Property(*components[i], kAAX_PropPlugInID), AAX_FourCharCode("EFN1"));
    }
  }
}

// The identifier tables hold two entries: a third pair is not described,
// and no identifier is read from past the tables (the sanitizer build
// would stop on it).
TEST(DescribeEffects, NoMorePairsThanTheIdentifierTablesHold) {
  HostCollection collection;
  const Described described = Describe(collection, "1-1 2-2 4-4 8-8");
  EXPECT_EQ(described.result, kAAX_Success);
  EXPECT_EQ(described.printed, "***** inputs 1 *****\n***** inputs 2 *****\n");
  const auto& components = collection.effect->components;
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(Property(*components[1], kAAX_PropPlugInID), AAX_FourCharCode("EFN2"));
  EXPECT_EQ(Property(*components[1], kAAX_PropSecondPlugInID), AAX_FourCharCode("EFA2"));
}

// The host gets the instance's parameters part, an address inside the
// plug-in object, not the object's start.
TEST(CreateEffectParameters, GivesThePlugInsParametersPart) {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  AAX_IEffectParameters* params = CreateEffectParameters();
  ASSERT_NE(params, nullptr);
  auto* part = dynamic_cast<AAX_CIPlugParameters*>(params);
  ASSERT_NE(part, nullptr);
  BrivoxAxebench* plug = static_cast<BrivoxAxebench*>(part->Plug());
  EXPECT_NE(static_cast<void*>(params), static_cast<void*>(plug));
  EXPECT_EQ(plug->NParams(), 23);
  params->Release();
}
