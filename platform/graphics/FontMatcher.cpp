/*
 * Asks fontconfig for the best installed face for a family, weight and slant, and reports the
 * matched face's file, face index, family and style. Match builds a request pattern, applies the
 * configuration's substitutions and then the defaults, matches it, and destroys both patterns
 * before returning. A configuration that fails to load makes every match come back empty.
 */
#include "platform/graphics/FontMatcher.h"

#include <fontconfig/fontconfig.h>

namespace gfx {
namespace {

std::string StringOf(FcPattern* pattern, const char* property) {
  FcChar8* value = nullptr;
  // A missing property or a null value gives an empty string; for FC_FILE, FileOf takes that to
  // mean no match.
  if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch || value == nullptr) {
    return std::string();
  }
  return reinterpret_cast<const char*>(value);
}

FcPattern* RequestPattern(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) {
    return nullptr;
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Asks for scalable faces, which FreeType can render at any pixel size.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return pattern;
}

std::optional<FontFile> FileOf(FcPattern* match) {
  FontFile file;
  file.path = StringOf(match, FC_FILE);
  if (file.path.empty()) {
    return std::nullopt;
  }
  if (FcPatternGetInteger(match, FC_INDEX, 0, &file.index) != FcResultMatch) {
    // A pattern without an index gets face 0, the first in the file.
    file.index = 0;
  }
  file.family = StringOf(match, FC_FAMILY);
  file.style = StringOf(match, FC_STYLE);
  return file;
}

}  // namespace

FontMatcher::FontMatcher() : mConfig(FcInitLoadConfigAndFonts()) {}

FontMatcher::~FontMatcher() {
  if (mConfig != nullptr) {
    FcConfigDestroy(mConfig);
  }
}

std::optional<FontFile> FontMatcher::Match(const std::string& family, bool bold,
                                           bool italic) const {
  if (mConfig == nullptr) {
    return std::nullopt;
  }
  FcPattern* request = RequestPattern(family, bold, italic);
  if (request == nullptr) {
    return std::nullopt;
  }
  // The configuration's substitution (aliases such as a metric-compatible family) must come before
  // the defaults, and both must come before FcFontMatch.
  FcConfigSubstitute(mConfig, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(mConfig, request, &result);
  FcPatternDestroy(request);
  if (match == nullptr) {
    return std::nullopt;
  }
  std::optional<FontFile> file = FileOf(match);
  // Destroyed only after FileOf has copied its strings, because StringOf's pointers belong to the
  // pattern.
  FcPatternDestroy(match);
  return file;
}

}  // namespace gfx
