// What the shell registers with an RTAS host, read back whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/rtashost/RtasTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"

namespace {

// Reads the options back by index, in order, so they compare as one vector.
std::vector<std::int32_t> TypeOptions(const CEffectType& type) {
  std::vector<std::int32_t> options;
  for (int i = 0; i < type.GetNumTypeOptions(); ++i) options.push_back(type.GetTypeOption(i));
  return options;
}

}  // namespace

TEST(RtasModuleTest, ExportsOnlyTheEntryPoints) {
  const std::set<std::string> expected = {"NewPlugIn", "WinPlugInOpen", "WinPlugInClose",
                                          "_PI_GetRoutineDescriptor"};
  // The set is compared whole, so an extra defined dynamic symbol fails the test as surely as a
  // missing one.
  EXPECT_EQ(ExportedSymbols(RTAS_BUNDLE_PATH), expected);
  EXPECT_EQ(SharedRtasModule().Routine(3), nullptr);
}

// A group of its own, made by NewPlugIn, registers two effect types and
// then the editor view, in that order.
TEST(RtasModuleTest, TheViewIsRegisteredAfterTheEffectTypes) {
  rtashost::RecordingListener listener;
  IProcessGroup* pGroup = nullptr;
  // NewPlugIn gives a group of its own with this listener. The listener therefore hears the
  // registration even though the file may already have been opened.
  ASSERT_EQ(SharedRtasModule().NewPlugIn(&listener, &pGroup), kRTASSuccess);
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"type EFN1", "type EFN2", "view IPlugDigiView"}));
  void* pAgain = nullptr;
  // Querying the group's own IID gives back the same pointer and adds a reference. The first
  // Release then leaves 1, and the second, the creation's own, leaves 0.
  ASSERT_EQ(pGroup->QueryInterface(IProcessGroup::kIID, &pAgain), kRTASSuccess);
  EXPECT_EQ(pAgain, pGroup);
  EXPECT_EQ(pGroup->Release(), 1u);
  // An unknown interface fails and clears the out pointer instead of leaving the earlier value in
  // it.
  EXPECT_EQ(pGroup->QueryInterface("IUnknownThing", &pAgain), kRTASFailure);
  EXPECT_EQ(pAgain, nullptr);
  EXPECT_EQ(pGroup->Release(), 0u);
}

TEST_F(RtasHostTest, TheGroupAndItsEffectTypesReadBack) {
  // Names come back terminated by a newline.
  EXPECT_STREQ(mGroup->GetManufacturerNames(), "Brivox\n");
  EXPECT_EQ(mGroup->GetManufacturerCode(), RTASFourCharCode("BrVx"));
  EXPECT_STREQ(mGroup->GetProductNames(), "BrivoxAxebench\n");
  // The number one, while the plug-in's version is 0x10200.
  EXPECT_EQ(mGroup->GetProductID(), 1);
  ASSERT_EQ(mGroup->GetNumGroupOptions(), 1);
  EXPECT_EQ(mGroup->GetGroupOption(0), 14);

  struct TypeCase {
    OSType id;
    RTASStemFormat stems;
  };
  // The first type has stem format 0 and the second 1, the same for input and output. The second
  // is the one the render tests expect to report two input channels.
  const TypeCase cases[] = {{RTASFourCharCode("EFN1"), 0}, {RTASFourCharCode("EFN2"), 1}};
  ASSERT_EQ(mGroup->GetNumEffectTypes(), 2);
  for (int i = 0; i < 2; ++i) {
    // Tags each failure below with the type index.
    SCOPED_TRACE("effect type " + std::to_string(i));
    const CEffectType& type = *mGroup->GetEffectType(i);
    EXPECT_TRUE(type.IsRealTime());
    EXPECT_EQ(type.GetTypeID(), cases[i].id);
    EXPECT_EQ(type.GetPlugInCode(), RTASFourCharCode("AxBn"));
    EXPECT_EQ(type.GetTypeValue(), 8192);
    EXPECT_STREQ(type.GetTypeNames(), "BrivoxAxebench\n");
    EXPECT_EQ(type.GetOptionValue(), 6);
    EXPECT_EQ(type.GetInputStemFormat(), cases[i].stems);
    EXPECT_EQ(type.GetOutputStemFormat(), cases[i].stems);
    EXPECT_EQ(type.GetStemValue(), 0);
    EXPECT_EQ(TypeOptions(type), (std::vector<std::int32_t>{8, 48, 55}));
    EXPECT_NE(type.GetProcessCreator(), nullptr);
    EXPECT_EQ(type.GetProcessContext(), nullptr);
  }
  // Both types hand out the same process creator.
  EXPECT_EQ(mGroup->GetEffectType(0)->GetProcessCreator(),
            mGroup->GetEffectType(1)->GetProcessCreator());
  // Index 2 is one past the two types and reads as null.
  EXPECT_EQ(mGroup->GetEffectType(2), nullptr);
}

// Every open gives the file's one group; the last close deletes it, and a
// close too many is refused.
TEST(RtasModuleTest, OpensShareTheGroupAndTheLastCloseEndsIt) {
  rtashost::RtasModule& module = SharedRtasModule();
  IProcessGroup* pFirst = nullptr;
  IProcessGroup* pSecond = nullptr;
  ASSERT_EQ(module.Open(nullptr, &pFirst), kRTASSuccess);
  ASSERT_EQ(module.Open(nullptr, &pSecond), kRTASSuccess);
  // Both opens give the same group.
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(module.Close(), kRTASSuccess);
  EXPECT_EQ(module.Close(), kRTASSuccess);
  // The third close calls the exported close routine directly, so the refusal is the shell's own
  // answer.
  auto close = reinterpret_cast<decltype(&WinPlugInClose)>(module.Routine(kRoutineWinPlugInClose));
  EXPECT_EQ(close(), kRTASFailure);
}
