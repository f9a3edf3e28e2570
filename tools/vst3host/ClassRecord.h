#pragma once

#include <string>

#include "platform/vst3/IPluginFactory.h"

namespace vst3host {

// One class of a factory as the factory describes it, through each record it
// offers: PClassInfo always, PClassInfo2 and PClassInfoW when the factory is
// new enough and answers for the index.
struct ClassRecord {
  int index = 0;
  Steinberg::PClassInfo info{};
  bool hasInfo2 = false;
  Steinberg::PClassInfo2 info2{};
  bool hasInfoW = false;
  Steinberg::PClassInfoW infoW{};

  // The best text each field has: the UTF-16 record's, then PClassInfo2's,
  // then PClassInfo's; empty when no record has the field.
  std::string Cid() const;
  std::string Category() const;
  std::string Name() const;
  std::string SubCategories() const;
  std::string Vendor() const;
  std::string Version() const;
  std::string SdkVersion() const;
  Steinberg::uint32 ClassFlags() const;
  bool IsAudioEffect() const;
};

}  // namespace vst3host
