#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/rtas/IPlugDigiView.h"
#include "platform/framework/rtas/IPlugRTAS.h"
#include "plugin/PlugModuleHandle.h"
#include "shells/rtas/ChannelCountToRTASStemFormat.h"
#include "shells/rtas/IPlugGroup.h"

namespace {

// A group that takes the effect types it is given and registers nothing of
// its own.
class TypeCollector : public CEffectGroup {
 public:
  void RegisterEffectTypes() override {}

 protected:
  ~TypeCollector() override = default;
};

struct Stems {
  RTASStemFormat input;
  RTASStemFormat output;
};

std::vector<Stems> TypesFor(const char* channelIOConfigs) {
  auto* pGroup = new TypeCollector();
  AddEffectTypes(pGroup, channelIOConfigs);
  std::vector<Stems> stems;
  for (int i = 0; i < pGroup->GetNumEffectTypes(); ++i) {
    const CEffectType* pType = pGroup->GetEffectType(i);
    EXPECT_EQ(pType->GetTypeID(), RTASFourCharCode(i == 0 ? "EFN1" : "EFN2"));
    stems.push_back(Stems{pType->GetInputStemFormat(), pType->GetOutputStemFormat()});
  }
  pGroup->Release();
  return stems;
}

bool operator==(const Stems& a, const Stems& b) {
  return a.input == b.input && a.output == b.output;
}

}  // namespace

TEST(ChannelCountToRTASStemFormat, GivesTheFormatsOfOneToEightChannels) {
  const std::pair<int, int> rows[] = {{1, 0}, {2, 1}, {3, 2},  {4, 3},   {5, 5},  {6, 6},
                                      {7, 8}, {8, 12}, {0, -1}, {9, -1}, {-1, -1}};
  for (const auto& [channels, format] : rows) {
    EXPECT_EQ(ChannelCountToRTASStemFormat(channels), format) << channels << " channels";
    EXPECT_EQ(RTASStemFormatChannels(format), format < 0 ? 0 : channels) << format;
  }
}

// No input count is raised; pairs that do not read take no identifier.
TEST(AddEffectTypes, EachPairThatReadsIsOneType) {
  EXPECT_EQ(TypesFor("0-2"), (std::vector<Stems>{{-1, 1}}));
  EXPECT_EQ(TypesFor("x 9-2"), (std::vector<Stems>{{-1, 1}}));
  EXPECT_EQ(TypesFor("2-2 1-1"), (std::vector<Stems>{{1, 1}, {0, 0}}));
  EXPECT_TRUE(TypesFor("").empty());
}

// The identifier table holds two entries: a third pair is not registered,
// and no identifier is read from past the table (the sanitizer build would
// stop on it).
TEST(AddEffectTypes, NoMorePairsThanTheIdentifierTableHolds) {
  EXPECT_EQ(TypesFor("1-1 2-2 4-4 8-8"), (std::vector<Stems>{{0, 0}, {1, 1}}));
}

// The group hands the file's module handle to the wrapper's two variables
// before any plug-in is made.
TEST(IPlugGroup, CopiesTheModuleHandleAndNamesItsMaker) {
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  auto* pGroup = new IPlugGroup();
  EXPECT_EQ(IPlugDigiView::sModuleHandle, AXEBENCH_RESOURCES_DIR);
  EXPECT_EQ(IPlugRTAS::sModuleHandle, AXEBENCH_RESOURCES_DIR);
  EXPECT_STREQ(pGroup->GetManufacturerNames(), "Brivox\n");
  EXPECT_EQ(pGroup->GetNumEffectTypes(), 0);
  EXPECT_EQ(pGroup->InitGroup(), kRTASSuccess);
  EXPECT_EQ(pGroup->GetNumEffectTypes(), 2);
  EXPECT_EQ(pGroup->Release(), 0u);
}
