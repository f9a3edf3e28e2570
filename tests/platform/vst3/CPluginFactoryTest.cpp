/*
 * Exercises the plugin class factory through the calls a host makes: describing registered
 * classes, creating instances, answering each factory interface id and lending the host context.
 * The fixture registers two classes before each test. One maker builds a reference-counted Counted
 * and bumps mMade; the other returns null. Counted::sAlive counts live objects across every test,
 * and TearDown releases the factory and expects that count to be zero. Any reference the factory
 * or a test forgets to drop therefore fails the test that leaked it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/vst3/CPluginFactory.h"
#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IRunLoop.h"
#include "platform/vst3/Text.h"

using namespace Steinberg;

namespace {

// A made object that answers FUnknown and IComponent's id and counts how
// many of its kind are alive.
class Counted final : public FUnknown {
 public:
  // Rises in the constructor and falls in the private destructor, so it reads zero only when every
  // Counted has been released to nothing.
  static int sAlive;
  Counted() { ++sAlive; }

  // Adds a reference on success, because callers release what queryInterface hands them; any other
  // id writes null and adds none.
  tresult queryInterface(const TUID queryIid, void** obj) override {
    if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Vst::IComponent::iid)) {
      addRef();
      *obj = this;
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 addRef() override { return ++mRefs; }
  // With the destructor private, release reaching zero is the only way an instance is freed.
  uint32 release() override {
    const uint32 refs = --mRefs;
    if (refs == 0) delete this;
    return refs;
  }
  uint32 Refs() const { return mRefs; }

 private:
  ~Counted() { --sAlive; }
  // Starts at one for the creator, so a freshly made object needs exactly one release.
  std::atomic<uint32> mRefs{1};
};
int Counted::sAlive = 0;

// The context is the int the class was registered with; counting the calls lets tests see that the
// maker really ran.
FUnknown* MakeCounted(void* context) {
  *static_cast<int*>(context) += 1;
  return new Counted;
}

// A maker that fails every time; the factory reports the null as kOutOfMemory, as the failure rows
// expect.
FUnknown* MakeNothing(void*) { return nullptr; }

const Uid kClassA{0x11111111, 0x22222222, 0x33333333, 0x44444444};
const Uid kClassB{0x55555555, 0x66666666, 0x77777777, 0x88888888};

// Fills every field the three info getters read, so each getter's copy can be checked against a
// known value.
PClassInfo2 ClassInfo(const Uid& cid, const char* name) {
  PClassInfo2 info{};
  CopyUid(cid, info.cid);
  info.cardinality = PClassInfo::kManyInstances;
  CopyText(kVstAudioEffectClass, info.category, PClassInfo::kCategorySize);
  CopyText(name, info.name, PClassInfo::kNameSize);
  info.classFlags = kSimpleModeSupported;
  CopyText("Fx|Distortion", info.subCategories, PClassInfo2::kSubCategoriesSize);
  CopyText("Maker", info.vendor, PClassInfo2::kVendorSize);
  CopyText("1.2.0", info.version, PClassInfo2::kVersionSize);
  CopyText("VST 3.5.2", info.sdkVersion, PClassInfo2::kVersionSize);
  return info;
}

class CPluginFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PFactoryInfo info{};
    CopyText("Maker", info.vendor, PFactoryInfo::kNameSize);
    info.flags = PFactoryInfo::kUnicode;
    mFactory = new CPluginFactory(info);
    // The tests below expect this first registration at index 0.
    mFactory->registerClass(ClassInfo(kClassA, "Amp"), MakeCounted, &mMade);
    // No context is passed, and MakeNothing never reads one.
    mFactory->registerClass(ClassInfo(kClassB, "Broken"), MakeNothing);
  }
  void TearDown() override {
    // A test that releases the factory itself sets mFactory to null, so the factory is not
    // released twice.
    if (mFactory) mFactory->release();
    EXPECT_EQ(Counted::sAlive, 0);
  }

  CPluginFactory* mFactory = nullptr;
  int mMade = 0;
};

}  // namespace

TEST_F(CPluginFactoryTest, DescribesEachClassUnderEveryInfoVersion) {
  EXPECT_EQ(mFactory->countClasses(), 2);
  PClassInfo info{};
  ASSERT_EQ(mFactory->getClassInfo(0, &info), kResultOk);
  EXPECT_TRUE(SameUid(info.cid, kClassA));
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Amp");

  PClassInfoW wide{};
  ASSERT_EQ(mFactory->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(wide.name, PClassInfo::kNameSize), "Amp");
  EXPECT_EQ(Utf16ToUtf8(wide.vendor, PClassInfo2::kVendorSize), "Maker");
  EXPECT_EQ(Utf16ToUtf8(wide.version, PClassInfo2::kVersionSize), "1.2.0");
  EXPECT_EQ(Utf16ToUtf8(wide.sdkVersion, PClassInfo2::kVersionSize), "VST 3.5.2");
  // Sub-categories stay narrow text in the wide record, so they compare as a C string while the
  // other names are decoded from UTF-16.
  EXPECT_STREQ(wide.subCategories, "Fx|Distortion");
  EXPECT_EQ(wide.classFlags, kSimpleModeSupported);
  EXPECT_EQ(wide.cardinality, PClassInfo::kManyInstances);

  PClassInfo2 info2{};
  // -1 and 2 fall just outside the two registered indexes, 0 and 1, and every getter must refuse
  // both.
  for (int32 index : {-1, 2}) {
    EXPECT_EQ(mFactory->getClassInfo(index, &info), kInvalidArgument);
    EXPECT_EQ(mFactory->getClassInfo2(index, &info2), kInvalidArgument);
    EXPECT_EQ(mFactory->getClassInfoUnicode(index, &wide), kInvalidArgument);
  }
}

TEST_F(CPluginFactoryTest, CreateInstanceLeavesTheCallerOneReference) {
  void* pObject = nullptr;
  ASSERT_EQ(mFactory->createInstance(kClassA, Vst::IComponent::iid, &pObject), kResultOk);
  auto* pCounted = static_cast<Counted*>(pObject);
  // Counted starts with one reference and queryInterface adds a second, so a count of one means
  // the factory dropped the reference it got from the maker.
  EXPECT_EQ(pCounted->Refs(), 1u);
  EXPECT_EQ(mMade, 1);
  pCounted->release();
  EXPECT_EQ(Counted::sAlive, 0);
}

TEST_F(CPluginFactoryTest, CreateInstanceFailuresGiveNullAndLeakNothing) {
  struct Row {
    const char* what;
    const char* cid;
    const char* iid;
    tresult result;
  };
  // The unknown-interface row does make class A's object, so the factory must release it when the
  // interface is refused; the sAlive check catches it if not.
  const Row rows[] = {
      {"unknown class", Uid(9, 9, 9, 9), FUnknown::iid, kNoInterface},
      {"unknown interface", kClassA, Vst::IAudioProcessor::iid, kNoInterface},
      {"create failed", kClassB, FUnknown::iid, kOutOfMemory},
      {"null class", nullptr, FUnknown::iid, kInvalidArgument},
  };
  for (const Row& row : rows) {
    // Points at a non-null address first, so the check below proves that each failure writes null
    // rather than leaving the pointer alone.
    void* pObject = &mMade;
    EXPECT_EQ(mFactory->createInstance(row.cid, row.iid, &pObject), row.result) << row.what;
    EXPECT_EQ(pObject, nullptr) << row.what;
    EXPECT_EQ(Counted::sAlive, 0) << row.what;
  }
}

TEST_F(CPluginFactoryTest, AnswersEveryFactoryVersionAsOneObject) {
  for (const char* iid : {FUnknown::iid.data, IPluginFactory::iid.data, IPluginFactory2::iid.data,
                          IPluginFactory3::iid.data}) {
    void* pInterface = nullptr;
    // Each successful query adds a reference, which is released at the end of the loop body to
    // keep the count that TearDown relies on.
    ASSERT_EQ(mFactory->queryInterface(iid, &pInterface), kResultOk) << UidToString(iid);
    // All four ids must give the same pointer: the one object seen as its newest interface.
    EXPECT_EQ(pInterface, static_cast<IPluginFactory3*>(mFactory));
    mFactory->release();
  }
  void* pInterface = &mMade;
  EXPECT_EQ(mFactory->queryInterface(Vst::IComponent::iid, &pInterface), kNoInterface);
  EXPECT_EQ(pInterface, nullptr);
}

// The module's factory shares the host context it got with the views that
// look for the host's run loop, and forgets itself when released.
TEST_F(CPluginFactoryTest, ModuleFactoryLendsItsHostContext) {
  Counted* pContext = new Counted;
  gPluginFactory = mFactory;
  EXPECT_EQ(CPluginFactory::AcquireHostContext(), nullptr);
  // Taking the context adds the factory's own reference, raising the count from one to two.
  EXPECT_EQ(mFactory->setHostContext(pContext), kResultTrue);
  EXPECT_EQ(pContext->Refs(), 2u);

  // Each call lends a new reference, which the caller must release.
  FUnknown* pLent = CPluginFactory::AcquireHostContext();
  EXPECT_EQ(pLent, pContext);
  EXPECT_EQ(pContext->Refs(), 3u);
  pLent->release();

  // Dropping the last factory reference clears gPluginFactory and the factory's context reference,
  // leaving only the test's own. mFactory is nulled so TearDown skips it.
  mFactory->release();
  mFactory = nullptr;
  EXPECT_EQ(gPluginFactory, nullptr);
  EXPECT_EQ(pContext->Refs(), 1u);
  EXPECT_EQ(CPluginFactory::AcquireHostContext(), nullptr);
  pContext->release();
}
