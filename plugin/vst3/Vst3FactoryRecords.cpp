/*
 * Builds the maker record and the class record that the VST3 factory hands to hosts, each a zeroed
 * record filled from the identity constants and returned by value.
 */
#include "plugin/vst3/Vst3FactoryRecords.h"

#include <cstdio>

#include "platform/vst3/Text.h"

using namespace Steinberg;

PFactoryInfo MakeFactoryInfo() {
  PFactoryInfo info{};
  CopyText(MakerName, info.vendor, PFactoryInfo::kNameSize);
  CopyText(kMakerURL, info.url, PFactoryInfo::kURLSize);
  CopyText(kMakerEmail, info.email, PFactoryInfo::kEmailSize);
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

PClassInfo2 MakeClassInfo() {
  PClassInfo2 info{};
  CopyUid(kPlugClassId, info.cid);
  // Hosts may make any number of instances of the class.
  info.cardinality = PClassInfo::kManyInstances;
  CopyText(kVstAudioEffectClass, info.category, PClassInfo::kCategorySize);
  CopyText(ProductName, info.name, PClassInfo::kNameSize);
  info.classFlags = kSimpleModeSupported;
  CopyText(kPlugSubCategories, info.subCategories, PClassInfo2::kSubCategoriesSize);
  // Left empty: hosts show the factory's vendor.
  CopyText("", info.vendor, PClassInfo2::kVendorSize);
  // The version is spelt from ProductVersion's three fields: 0x10200 gives 1, 2 and 0, so "1.2.0";
  // snprintf keeps the text within the record's version size.
  char version[PClassInfo2::kVersionSize];
  std::snprintf(version, sizeof version, "%d.%d.%d", (ProductVersion >> 16) & 0xFFFF,
                (ProductVersion >> 8) & 0xFF, ProductVersion & 0xFF);
  CopyText(version, info.version, PClassInfo2::kVersionSize);
  CopyText(kPlugSdkVersion, info.sdkVersion, PClassInfo2::kVersionSize);
  return info;
}
