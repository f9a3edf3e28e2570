// The module's factory and its one class, byte for byte as hosts read them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IUnitInfo.h"
#include "tests/conformance/kit/PlugTest.h"
#include "tools/vst3host/HostText.h"
#include "tools/vst3host/HostUid.h"

using namespace Steinberg;
using vst3host::InterfacePtr;
using vst3host::Module;

namespace {

// Bytes 0-7 are the first two identifier words in the byte order of
// non-Windows hosts; 8-15 the maker's and the plug-in's codes.
constexpr unsigned char kClassId[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                        'B',  'r',  'V',  'x',  'A',  'x',  'B',  'n'};

template <size_t N>
void Put(char (&field)[N], const char* text) {
  // strncpy zero-fills the rest of the field when the text is shorter than N, and the
  // byte-for-byte comparisons below depend on that.
  std::strncpy(field, text, N);
}

// Built on zeroed memory, so every byte the expected record leaves unset compares equal to a
// zero-filled record from the module.
PClassInfo2 ExpectedClassInfo2() {
  PClassInfo2 info;
  std::memset(&info, 0, sizeof info);
  std::memcpy(info.cid, kClassId, 16);
  // The largest int32 value.
  info.cardinality = 0x7FFFFFFF;
  Put(info.category, "Audio Module Class");
  Put(info.name, "BrivoxAxebench");
  info.classFlags = 2;
  Put(info.subCategories, "Fx");
  Put(info.version, "1.2.0");
  Put(info.sdkVersion, "VST 3.5.2");
  return info;
}

class FactoryTest : public PlugTest {};

TEST_F(FactoryTest, FactoryInfoNamesTheMakerWithTheUnicodeFlag) {
  PFactoryInfo info;
  // Filling with 0xAB makes any byte the factory leaves unwritten show up as non-zero in the
  // comparison below.
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(kResultOk, SharedModule().Factory()->getFactoryInfo(&info));
  char vendor[PFactoryInfo::kNameSize] = {};
  Put(vendor, "Brivox");
  EXPECT_EQ(0, std::memcmp(vendor, info.vendor, sizeof vendor)) << "zero-filled after the name";
  EXPECT_EQ(16, info.flags);
  // Every text field ends within itself.
  EXPECT_NE(nullptr, std::memchr(info.url, 0, sizeof info.url));
  EXPECT_NE(nullptr, std::memchr(info.email, 0, sizeof info.email));
}

TEST_F(FactoryTest, OneClassWhoseRecordsMatchByteForByte) {
  Module& module = SharedModule();
  // The later steps use Factory2 and Factory3, so their absence stops the test here rather than
  // crashing it.
  ASSERT_EQ(1, module.Factory()->countClasses());
  ASSERT_NE(nullptr, module.Factory2());
  ASSERT_NE(nullptr, module.Factory3());

  const PClassInfo2 expected2 = ExpectedClassInfo2();
  PClassInfo2 info2;
  std::memset(&info2, 0xAB, sizeof info2);
  ASSERT_EQ(kResultOk, module.Factory2()->getClassInfo2(0, &info2));
  // Compares the whole struct, padding included, which the 0xAB prefill turns into a check that
  // the module writes every byte.
  EXPECT_EQ(0, std::memcmp(&expected2, &info2, sizeof info2));
  // The hex forms give a readable message when the identifier alone differs.
  EXPECT_EQ(vst3host::UidHex(reinterpret_cast<const char*>(kClassId)), vst3host::UidHex(info2.cid));
  EXPECT_STREQ("BrivoxAxebench", info2.name);
  EXPECT_STREQ("VST 3.5.2", info2.sdkVersion);

  PClassInfo info;
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(kResultOk, module.Factory()->getClassInfo(0, &info));
  // Only sizeof(PClassInfo) bytes of expected2 are compared, since PClassInfo2 begins with the
  // same fields in the same layout.
  EXPECT_EQ(0, std::memcmp(&expected2, &info, sizeof info)) << "the leading fields of PClassInfo2";

  // The UTF-16 record carries the same class; its 16-bit texts are compared
  // up to their ends, the 8-bit fields byte for byte.
  PClassInfoW infoW;
  std::memset(&infoW, 0xAB, sizeof infoW);
  ASSERT_EQ(kResultOk, module.Factory3()->getClassInfoUnicode(0, &infoW));
  // Covers only the bytes before name, that is the class identifier, cardinality and category; the
  // fields after it are 16-bit or laid out differently.
  EXPECT_EQ(0, std::memcmp(&expected2, &infoW, offsetof(PClassInfoW, name)));
  EXPECT_EQ("BrivoxAxebench", vst3host::ToUtf8(infoW.name, PClassInfo::kNameSize));
  EXPECT_EQ(2u, infoW.classFlags);
  EXPECT_EQ(0,
            std::memcmp(expected2.subCategories, infoW.subCategories, sizeof infoW.subCategories));
  // The class record's vendor is expected empty, unlike the factory's.
  EXPECT_EQ("", vst3host::ToUtf8(infoW.vendor, PClassInfo2::kVendorSize));
  EXPECT_EQ("1.2.0", vst3host::ToUtf8(infoW.version, PClassInfo2::kVersionSize));
  EXPECT_EQ("VST 3.5.2", vst3host::ToUtf8(infoW.sdkVersion, PClassInfo2::kVersionSize));
}

TEST_F(FactoryTest, IndicesOutsideTheClassListAreRefused) {
  Module& module = SharedModule();
  // -1 is below the list, 1 is just past the only class, and 1000 is far past it.
  for (int32 index : {-1, 1, 1000}) {
    PClassInfo info{};
    PClassInfo2 info2{};
    PClassInfoW infoW{};
    EXPECT_NE(kResultOk, module.Factory()->getClassInfo(index, &info)) << index;
    EXPECT_NE(kResultOk, module.Factory2()->getClassInfo2(index, &info2)) << index;
    EXPECT_NE(kResultOk, module.Factory3()->getClassInfoUnicode(index, &infoW)) << index;
  }
}

TEST_F(FactoryTest, CreateInstanceAnswersOnlyItsClassAndInterfaces) {
  IPluginFactory* pFactory = SharedModule().Factory();
  const char* cid = reinterpret_cast<const char*>(kClassId);
  char otherCid[16];
  std::memcpy(otherCid, kClassId, 16);
  // Flipping the low bit of the last byte gives an identifier that differs from the class's in one
  // bit only.
  otherCid[15] ^= 1;

  // A non-null sentinel shows whether a refusing createInstance clears the out pointer.
  void* pObject = reinterpret_cast<void*>(1);
  EXPECT_EQ(kNoInterface, pFactory->createInstance(otherCid, Vst::IComponent::iid, &pObject));
  EXPECT_EQ(nullptr, pObject);
  pObject = reinterpret_cast<void*>(1);
  EXPECT_EQ(kNoInterface, pFactory->createInstance(cid, Vst::IConnectionPoint::iid, &pObject))
      << "a single component refuses to connect to itself";
  EXPECT_EQ(nullptr, pObject);

  for (const char* iid :
       {static_cast<const char*>(FUnknown::iid), static_cast<const char*>(Vst::IComponent::iid),
        static_cast<const char*>(Vst::IAudioProcessor::iid),
        static_cast<const char*>(Vst::IEditController::iid)}) {
    pObject = nullptr;
    ASSERT_EQ(kResultOk, pFactory->createInstance(cid, iid, &pObject)) << vst3host::UidHex(iid);
    ASSERT_NE(nullptr, pObject);
    // The caller owns exactly one reference.
    EXPECT_EQ(0u, static_cast<FUnknown*>(pObject)->release()) << vst3host::UidHex(iid);
  }
}

TEST_F(FactoryTest, EveryInterfaceLeadsToTheSameObject) {
  // Every interface is compared by the FUnknown it answers, since the pointers themselves may
  // differ.
  auto unknown = InterfacePtr<FUnknown>::Query(Plug().Component());
  ASSERT_TRUE(unknown);
  const auto sameUnknown = [&](FUnknown* pFrom) {
    return InterfacePtr<FUnknown>::Query(pFrom).get() == unknown.get();
  };
  EXPECT_TRUE(sameUnknown(Plug().Processor()));
  EXPECT_TRUE(sameUnknown(Plug().Controller()));
  EXPECT_TRUE(sameUnknown(Plug().UnitInfo()));
  EXPECT_TRUE(Plug().SingleComponent());
  EXPECT_TRUE(InterfacePtr<Vst::IProcessContextRequirements>::Query(Plug().Processor()))
      << "required of classes built against SDK 3.7 or later, harmless before";
  EXPECT_FALSE(InterfacePtr<Vst::IConnectionPoint>::Query(Plug().Controller()));
}

TEST_F(FactoryTest, GetPluginFactoryTwiceGivesTheSameFactory) {
  // RTLD_NOLOAD gives a handle only if the module is already loaded, and it adds a reference that
  // dlclose below gives back.
  void* pHandle = dlopen(SharedModule().Path().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(nullptr, pHandle) << "the shared module is loaded";
  auto getFactory = reinterpret_cast<IPluginFactory* (*)()>(dlsym(pHandle, "GetPluginFactory"));
  ASSERT_NE(nullptr, getFactory);
  IPluginFactory* pSecond = getFactory();
  EXPECT_EQ(SharedModule().Factory(), pSecond);
  // The second reference is ours; the module's own stays.
  EXPECT_GE(pSecond->release(), 1u);
  EXPECT_EQ(1, SharedModule().Factory()->countClasses());
  dlclose(pHandle);
}

TEST_F(FactoryTest, TwoInstancesKeepTheirOwnParameters) {
  auto second = MakeInstance();
  ASSERT_EQ(kResultOk, Controller()->setParamNormalized(kGainId, 0.9));
  EXPECT_DOUBLE_EQ(0.9, Normalized(kGainId));
  // The second instance still holds the default, so the two do not share parameter storage.
  EXPECT_DOUBLE_EQ(0.5, second->Controller()->getParamNormalized(kGainId));
}

}  // namespace
