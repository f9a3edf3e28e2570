/*
 * Drives the VST3 entry points of the plug-in module in-process, the way a host would. The fixture
 * points the module handle at the test resources and takes the factory. At teardown it expects the
 * factory's count to reach zero, so each test must release every extra reference it takes.
 * Fixed-size factory records are compared byte for byte against an expected image. A collecting
 * stream captures what getState writes, and interface queries are expected to succeed. Two further
 * tests check how bundle resource folders are found and how module entry and exit nest.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/vst3/IPlugVST3.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IUnitInfo.h"
#include "platform/vst3/Text.h"
#include "plugin/PlugModuleHandle.h"
#include "plugin/vst3/Vst3Module.h"

using namespace Steinberg;

namespace {

// A record's expected bytes: zeros, with texts and numbers placed at their
// offsets.
class ByteImage {
 public:
  // Starts all zeros, so every byte no setter touches, padding included, must be zero in the
  // record too.
  explicit ByteImage(size_t size) : mBytes(size, 0) {}
  ByteImage& Text(size_t offset, const char* text) {
    // Copies the text without its terminating zero; the zero comes from the initial fill. The
    // offset plus length must stay within the size, since nothing checks it.
    std::memcpy(&mBytes[offset], text, std::strlen(text));
    return *this;
  }
  ByteImage& Bytes(size_t offset, std::vector<unsigned char> bytes) {
    std::copy(bytes.begin(), bytes.end(), mBytes.begin() + static_cast<long>(offset));
    return *this;
  }
  ByteImage& Int32(size_t offset, uint32 value) {
    // Writes least significant byte first: 16 becomes 10 00 00 00.
    for (int i = 0; i < 4; ++i) mBytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    return *this;
  }
  template <typename Record>
  bool Matches(const Record& record) const {
    // The size check comes first, so a record of another size never passes; memcmp then covers
    // padding bytes as well.
    return sizeof record == mBytes.size() && std::memcmp(&record, mBytes.data(), sizeof record) == 0;
  }

 private:
  std::vector<unsigned char> mBytes;
};

// Collects what getState writes.
class CollectingStream : public IBStream {
 public:
  tresult queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  // Fixed counts mean no release call ever frees this stack object.
  uint32 addRef() override { return 2; }
  uint32 release() override { return 1; }
  // Reads nothing, because only getState is driven through this stream.
  tresult read(void*, int32, int32* numBytesRead) override {
    if (numBytesRead) *numBytesRead = 0;
    return kResultOk;
  }
  tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override {
    const auto* pBytes = static_cast<const unsigned char*>(buffer);
    // Appends, so the bytes end up in the order they were written.
    mBytes.insert(mBytes.end(), pBytes, pBytes + numBytes);
    if (numBytesWritten) *numBytesWritten = numBytes;
    return kResultOk;
  }
  // Position is not tracked; seek and tell only report success.
  tresult seek(int64, int32, int64*) override { return kResultOk; }
  tresult tell(int64*) override { return kResultOk; }

  std::vector<unsigned char> mBytes;
};

class Vst3ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the module handle at the test resources before the factory or any instance is made.
    PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
    mFactory = GetPluginFactory();
    ASSERT_NE(mFactory, nullptr);
  }
  // Expecting zero means the fixture's reference must be the last one; any reference a test leaks
  // fails here.
  void TearDown() override { EXPECT_EQ(mFactory->release(), 0u); }

  Vst::IComponent* CreateComponent() {
    PClassInfo info{};
    // Index 0 is the only class, since countClasses is checked to be 1.
    EXPECT_EQ(mFactory->getClassInfo(0, &info), kResultOk);
    void* pComponent = nullptr;
    EXPECT_EQ(mFactory->createInstance(info.cid, Vst::IComponent::iid, &pComponent), kResultOk);
    // The caller owns this reference and must release it. EXPECT does not stop the test, so this
    // may be null.
    return static_cast<Vst::IComponent*>(pComponent);
  }

  IPluginFactory* mFactory = nullptr;
};

template <typename Interface>
Interface* Query(FUnknown* pObject) {
  void* pInterface = nullptr;
  // A failed query is recorded but the test goes on, and the caller gets null.
  EXPECT_EQ(pObject->queryInterface(Interface::iid, &pInterface), kResultOk);
  return static_cast<Interface*>(pInterface);
}

}  // namespace

TEST_F(Vst3ModuleTest, FactoryRecordsAreExactlyAsPublished) {
  PFactoryInfo factory;
  // Prefilled with 0x5A so any byte the call leaves unwritten differs from the zero image.
  std::memset(&factory, 0x5A, sizeof factory);
  ASSERT_EQ(mFactory->getFactoryInfo(&factory), kResultOk);
  // 452 bytes: vendor at 0, URL at 64, e-mail at 320 and flags at 448, holding 16.
  EXPECT_TRUE(ByteImage(452)
                  .Text(0, "Brivox")
                  .Text(64, "https://brivox.invalid")
                  .Text(320, "info@brivox.invalid")
                  .Int32(448, 16)
                  .Matches(factory));

  ASSERT_EQ(mFactory->countClasses(), 1);
  void* pFactory2 = nullptr;
  ASSERT_EQ(mFactory->queryInterface(IPluginFactory3::iid, &pFactory2), kResultOk);
  auto* pFactory3 = static_cast<IPluginFactory3*>(pFactory2);
  PClassInfo2 info;
  std::memset(&info, 0x5A, sizeof info);
  ASSERT_EQ(pFactory3->getClassInfo2(0, &info), kResultOk);
  // 440 bytes: cid at 0, cardinality at 16, category at 20, name at 52, class flags at 116,
  // subcategories at 120, version at 312 and SDK version at 376. The vendor field at 248 stays all
  // zero, matching the empty wide vendor below.
  EXPECT_TRUE(ByteImage(440)
                  .Bytes(0, {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E})
                  .Text(8, "BrVxAxBn")
                  .Int32(16, 0x7FFFFFFF)
                  .Text(20, "Audio Module Class")
                  .Text(52, "BrivoxAxebench")
                  .Int32(116, 2)
                  .Text(120, "Fx")
                  .Text(312, "1.2.0")
                  .Text(376, "VST 3.5.2")
                  .Matches(info));
  EXPECT_EQ(UidToString(info.cid), "F2AEE70D00DE4F4E427256784178426E");

  PClassInfoW wide{};
  ASSERT_EQ(pFactory3->getClassInfoUnicode(0, &wide), kResultOk);
  // Converts at most the field's size in UTF-16 units.
  EXPECT_EQ(Utf16ToUtf8(wide.name, PClassInfo::kNameSize), "BrivoxAxebench");
  EXPECT_EQ(Utf16ToUtf8(wide.version, PClassInfo2::kVersionSize), "1.2.0");
  EXPECT_EQ(Utf16ToUtf8(wide.vendor, PClassInfo2::kVendorSize), "");
  EXPECT_TRUE(SameUid(wide.cid, info.cid));
  pFactory3->release();
}

// One factory per process while held; after the last release a new one.
TEST_F(Vst3ModuleTest, FactoryIsSharedWhileHeld) {
  // The same factory comes back while the fixture holds it. This call adds a reference, so its
  // release returns 1, leaving the fixture's.
  IPluginFactory* pAgain = GetPluginFactory();
  EXPECT_EQ(pAgain, mFactory);
  EXPECT_EQ(pAgain->release(), 1u);
}

TEST_F(Vst3ModuleTest, InstancesAreIndependentPlugIns) {
  Vst::IComponent* pFirst = CreateComponent();
  Vst::IComponent* pSecond = CreateComponent();
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  ASSERT_NE(pFirst, pSecond);
  ASSERT_EQ(pFirst->initialize(nullptr), kResultOk);
  ASSERT_EQ(pSecond->initialize(nullptr), kResultOk);

  auto* pFirstController = Query<Vst::IEditController>(pFirst);
  auto* pSecondController = Query<Vst::IEditController>(pSecond);
  // Gain on the first instance goes to 1.0 while the second keeps its default of 0.5.
  ASSERT_EQ(pFirstController->setParamNormalized(2, 1.0), kResultOk);  // Gain
  EXPECT_DOUBLE_EQ(pFirstController->getParamNormalized(2), 1.0);
  EXPECT_DOUBLE_EQ(pSecondController->getParamNormalized(2), 0.5);

  pFirstController->release();
  pSecondController->release();
  // Controllers are released first, so each component's own release must return 0.
  for (Vst::IComponent* pComponent : {pFirst, pSecond}) {
    pComponent->terminate();
    EXPECT_EQ(pComponent->release(), 0u);
  }
}

// What a host sees of the plug-in: its 23 parameters, then Bypass and the
// preset selector; the 13 presets as one list; a 188-byte state.
TEST_F(Vst3ModuleTest, HostSeesParametersPresetsAndState) {
  Vst::IComponent* pComponent = CreateComponent();
  ASSERT_EQ(pComponent->initialize(nullptr), kResultOk);
  auto* pController = Query<Vst::IEditController>(pComponent);
  // 23 plug-in parameters plus Bypass and the preset selector.
  ASSERT_EQ(pController->getParameterCount(), 25);
  Vst::ParameterInfo info{};
  ASSERT_EQ(pController->getParameterInfo(15, info), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(info.title, Vst::kString128Units), "Cabinet type");
  EXPECT_EQ(info.stepCount, 1);
  Vst::String128 text;
  // With stepCount 1 the parameter has two values; its default reads back as Closed.
  ASSERT_EQ(pController->getParamStringByValue(15, info.defaultNormalizedValue, text), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(text, Vst::kString128Units), "Closed");
  ASSERT_EQ(pController->getParameterInfo(23, info), kResultOk);
  EXPECT_EQ(info.id, IPlugVST3::kBypassParamId);
  ASSERT_EQ(pController->getParameterInfo(24, info), kResultOk);
  EXPECT_EQ(info.id, IPlugVST3::kPresetParamId);
  // 12 steps give the 13 presets.
  EXPECT_EQ(info.stepCount, 12);

  auto* pUnits = Query<Vst::IUnitInfo>(pComponent);
  Vst::ProgramListInfo list{};
  ASSERT_EQ(pUnits->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(list.programCount, 13);
  // Index 12 is the last of the 13 programs.
  ASSERT_EQ(pUnits->getProgramName(list.id, 12, text), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(text, Vst::kString128Units), "Distorted MS Raw");

  CollectingStream state;
  ASSERT_EQ(pComponent->getState(&state), kResultOk);
  ASSERT_EQ(state.mBytes.size(), 188u);
  double cabinetType = 0.0;
  // The state opens with one 8-byte double per parameter, in order, so index 15 starts at byte
  // 120. 23 × 8 = 184, plus 4 final bytes, gives 188.
  std::memcpy(&cabinetType, &state.mBytes[15 * 8], sizeof cabinetType);
  EXPECT_EQ(cabinetType, 1.0);
  EXPECT_EQ(std::vector<unsigned char>(state.mBytes.end() - 4, state.mBytes.end()),
            (std::vector<unsigned char>{0, 0, 0, 0}));

  pUnits->release();
  pController->release();
  pComponent->terminate();
  // The component is released last and must reach 0.
  EXPECT_EQ(pComponent->release(), 0u);
}

TEST(Vst3Module, FindsTheResourcesOfItsBundle) {
  struct Row {
    const char* modulePath;
    const char* resources;
  };
  // A module under Contents/<arch> in a .vst3 bundle maps to that bundle's Contents/Resources, and
  // a relative path stays relative. A file outside any bundle, or an empty path, gives an empty
  // string.
  const Row rows[] = {
      {"/home/u/.vst3/BrivoxAxebench.vst3/Contents/x86_64-linux/BrivoxAxebench.so",
       "/home/u/.vst3/BrivoxAxebench.vst3/Contents/Resources"},
      {"BrivoxAxebench.vst3/Contents/x86_64-linux/BrivoxAxebench.so",
       "BrivoxAxebench.vst3/Contents/Resources"},
      {"/usr/lib/BrivoxAxebench.so", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BundleResourcesFolder(row.modulePath), row.resources) << row.modulePath;
  }
}

// Entry and exit may nest; only balanced calls succeed.
TEST(Vst3Module, EntryAndExitPairUp) {
  const std::string saved = PlugModuleHandle;
  // An exit with no entry before it fails.
  EXPECT_FALSE(ModuleExit());
  EXPECT_TRUE(ModuleEntry(nullptr));
  EXPECT_TRUE(ModuleEntry(nullptr));
  EXPECT_TRUE(ModuleExit());
  EXPECT_TRUE(ModuleExit());
  // A third exit after two entries is unbalanced.
  EXPECT_FALSE(ModuleExit());
  // The test program sits in no bundle.
  EXPECT_EQ(PlugModuleHandle, "");
  // Restored so later tests still find the resources.
  PlugModuleHandle = saved;
}
