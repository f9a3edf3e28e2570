#pragma once

#include <optional>
#include <string>

#include "platform/graphics/FontFile.h"

struct _FcConfig;

namespace gfx {

// Finds the installed font file for a family name, weight and slant through
// the system's font configuration. A family that is not installed resolves to
// the substitute the configuration names for it (Debian maps "Arial" to
// "Liberation Sans", a face with the same metrics) or else to the default
// face, so a request only comes back empty when no font is usable at all.
//
// Each matcher loads the configuration for itself; one instance may be used
// from one thread at a time.
class FontMatcher {
 public:
  FontMatcher();
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  std::optional<FontFile> Match(const std::string& family, bool bold, bool italic) const;

 private:
  _FcConfig* mConfig = nullptr;
};

}  // namespace gfx
