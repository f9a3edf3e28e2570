/*
 * Declares the records and interfaces through which a module describes its plug-in classes and
 * makes them. A host reads the maker's record with getFactoryInfo, then calls countClasses and
 * reads one fixed-size record per index with getClassInfo, or with getClassInfo2 or
 * getClassInfoUnicode when the factory also answers the later interfaces, and finally asks
 * createInstance for a class id and an interface id. The records are copied byte for byte across
 * the module boundary, so the static_asserts at the end pin every size and offset, and any edit
 * that moves a field stops the build.
 */
#pragma once

#include <cstddef>

#include "platform/vst3/FUnknown.h"

namespace Steinberg {

// What the module's factory says of its maker. Text fields are 8-bit and
// zero-filled past their text.
struct PFactoryInfo {
  static constexpr int32 kNoFlags = 0;
  // Separate bits, so they can be combined in flags, such as kClassesDiscardable | kUnicode giving
  // 17.
  static constexpr int32 kClassesDiscardable = 1;
  static constexpr int32 kLicenseCheck = 2;  // hosts ignore it
  static constexpr int32 kComponentNonDiscardable = 8;
  static constexpr int32 kUnicode = 16;

  // Array sizes in bytes, each counting the terminating 0 that CopyText always leaves.
  static constexpr int kNameSize = 64;
  static constexpr int kURLSize = 256;
  static constexpr int kEmailSize = 128;

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  // Lies at 64 + 256 + 128 = 448, already a multiple of 4, so no padding comes before it.
  int32 flags;
};

// The category of an audio processor class and of a separate controller.
constexpr const char* kVstAudioEffectClass = "Audio Module Class";
// Both category strings fit the 32-byte category field with their terminating 0.
constexpr const char* kVstComponentControllerClass = "Component Controller Class";

// One class the factory makes.
struct PClassInfo {
  // The largest int32, used as cardinality for a class with no limit on instances.
  static constexpr int32 kManyInstances = 0x7FFFFFFF;
  static constexpr int kCategorySize = 32;
  static constexpr int kNameSize = 64;

  // The 16 raw id bytes at offset 0, which puts cardinality at 16 with no padding.
  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// classFlags of PClassInfo2 and PClassInfoW.
constexpr uint32 kDistributable = 1;
constexpr uint32 kSimpleModeSupported = 2;

// Starts with the same fields at the same offsets as PClassInfo, so the first 116 bytes read the
// same through either type.
struct PClassInfo2 {
  static constexpr int kVendorSize = 64;
  static constexpr int kVersionSize = 64;
  static constexpr int kSubCategoriesSize = 128;

  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  // Entries joined with '|', such as "Fx|Distortion".
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// PClassInfo2 with UTF-16 names; the category and sub-categories stay 8-bit.
struct PClassInfoW {
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  // 64 UTF-16 units take 128 bytes, so classFlags moves from 116 in PClassInfo2 to 52 + 128 = 180.
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  // Each 64-unit char16 field takes 128 bytes: vendor at 184 + 128 = 312, then version at 440 and
  // sdkVersion at 568.
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

// The module's factory, handed out by GetPluginFactory.
class IPluginFactory : public FUnknown {
 public:
  // Fills the caller's record.
  virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 countClasses() = 0;
  virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
  // cid and queryIid point to 16 raw bytes each.
  virtual tresult createInstance(FIDString cid, FIDString queryIid, void** obj) = 0;

  static constexpr Uid iid{0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F};
};

// Derives from IPluginFactory, so its first slots are the older ones and getClassInfo2 comes after
// them; a host holding only the older interface still calls the right slots.
class IPluginFactory2 : public IPluginFactory {
 public:
  virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;

  static constexpr Uid iid{0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB};
};

// Appends to IPluginFactory2 in the same way, so new slots only ever come after the inherited
// ones.
class IPluginFactory3 : public IPluginFactory2 {
 public:
  virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  // On Linux the context answers IRunLoop.
  virtual tresult setHostContext(FUnknown* context) = 0;

  static constexpr Uid iid{0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931};
};

// 448 bytes of text plus the 4-byte flags.
static_assert(sizeof(PFactoryInfo) == 452 && alignof(PFactoryInfo) == 4);
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320 &&
              offsetof(PFactoryInfo, flags) == 448);
// 16 + 4 + 32 + 64 = 116.
static_assert(sizeof(PClassInfo) == 116 && alignof(PClassInfo) == 4);
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20 &&
              offsetof(PClassInfo, name) == 52);
// The last field, sdkVersion, starts at 376 and takes 64 bytes: 376 + 64 = 440.
static_assert(sizeof(PClassInfo2) == 440 && alignof(PClassInfo2) == 4);
static_assert(offsetof(PClassInfo2, cardinality) == 16 && offsetof(PClassInfo2, category) == 20 &&
              offsetof(PClassInfo2, name) == 52 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
              offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376);
// The last field, sdkVersion, starts at 568 and takes 128 bytes: 568 + 128 = 696.
static_assert(sizeof(PClassInfoW) == 696 && alignof(PClassInfoW) == 4);
static_assert(offsetof(PClassInfoW, cardinality) == 16 && offsetof(PClassInfoW, category) == 20 &&
              offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

}  // namespace Steinberg
