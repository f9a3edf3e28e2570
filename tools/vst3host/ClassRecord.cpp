/*
 * Reads a factory class's descriptive fields from whichever class-info records the factory filled,
 * preferring the UTF-16 record, then PClassInfo2, then PClassInfo, and converts each fixed-size
 * field to a std::string.
 */
#include "tools/vst3host/ClassRecord.h"

#include "tools/vst3host/HostText.h"
#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

namespace {

// Deduces the array extent N, so each fixed-size field is converted with its own size.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return FieldText(field, static_cast<int>(N));
}

template <size_t N>
std::string Field(const char16_t (&field)[N]) {
  return ToUtf8(field, static_cast<int>(N));
}

}  // namespace

std::string ClassRecord::Cid() const { return UidHex(info.cid); }

std::string ClassRecord::Category() const { return Field(info.category); }

std::string ClassRecord::Name() const {
  // Name is the only text field PClassInfo also has, so only it falls back that far; the other
  // fields come back empty when neither newer record is present.
  if (hasInfoW) return Field(infoW.name);
  if (hasInfo2) return Field(info2.name);
  return Field(info.name);
}

std::string ClassRecord::SubCategories() const {
  if (hasInfoW) return Field(infoW.subCategories);
  return hasInfo2 ? Field(info2.subCategories) : std::string();
}

std::string ClassRecord::Vendor() const {
  if (hasInfoW) return Field(infoW.vendor);
  return hasInfo2 ? Field(info2.vendor) : std::string();
}

std::string ClassRecord::Version() const {
  if (hasInfoW) return Field(infoW.version);
  return hasInfo2 ? Field(info2.version) : std::string();
}

std::string ClassRecord::SdkVersion() const {
  if (hasInfoW) return Field(infoW.sdkVersion);
  return hasInfo2 ? Field(info2.sdkVersion) : std::string();
}

uint32 ClassRecord::ClassFlags() const {
  if (hasInfoW) return infoW.classFlags;
  return hasInfo2 ? info2.classFlags : 0;
}

bool ClassRecord::IsAudioEffect() const { return Category() == kVstAudioEffectClass; }

}  // namespace vst3host
