#include "platform/graphics/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/PixelBlend.h"
#include "platform/graphics/Utf8.h"

namespace gfx {
namespace {

// Outlines only: embedded bitmaps would come in formats the blender does not
// take, and the outlines look the same at the editor's sizes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;

// FreeType measures in 26.6 fixed point: 64 units to the pixel.
long long RoundToPixels(long long units) {
  return static_cast<long long>(std::floor((units + 32) / 64.0));
}
int CeilToPixels(long units) { return static_cast<int>(std::ceil(units / 64.0)); }

long long FloorHalf(long long value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

struct LineLayout {
  std::vector<FT_UInt> glyphs;
  std::vector<long long> pens;  // 26.6 pen position of each glyph
  long long advance = 0;        // 26.6
  int ascent = 0;
  int descent = 0;

  int Width() const { return static_cast<int>(RoundToPixels(advance)); }
  int Height() const { return ascent + descent; }
};

long Kerning(FT_Face face, FT_UInt previous, FT_UInt glyph) {
  FT_Vector delta{0, 0};
  if (FT_HAS_KERNING(face) && previous != 0 && glyph != 0 &&
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) {
    return delta.x;
  }
  return 0;
}

LineLayout LayOut(FT_Face face, const std::string& text) {
  LineLayout line;
  line.ascent = CeilToPixels(face->size->metrics.ascender);
  line.descent = CeilToPixels(-face->size->metrics.descender);
  FT_UInt previous = 0;
  for (const char32_t c : DecodeUtf8(text)) {
    if (IsControlCharacter(c)) {
      continue;
    }
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) {
      continue;
    }
    line.advance += Kerning(face, previous, glyph);
    line.glyphs.push_back(glyph);
    line.pens.push_back(line.advance);
    line.advance += face->glyph->advance.x;
    previous = glyph;
  }
  return line;
}

long long LineLeft(const Rect& rect, int width, TextAlign align) {
  switch (align) {
    case TextAlign::kLeft:
      return rect.left;
    case TextAlign::kRight:
      return static_cast<long long>(rect.right) - width;
    case TextAlign::kCenter:
      break;
  }
  return FloorHalf(static_cast<long long>(rect.left) + rect.right - width);
}

long long LineTop(const Rect& rect, int height) {
  if (rect.bottom < rect.top) {
    return rect.top;
  }
  return FloorHalf(static_cast<long long>(rect.top) + rect.bottom - height);
}

// Blends one rendered glyph, its top-left pixel at (left, top), clipped to
// the surface.
void BlendGlyph(Surface& destination, const FT_Bitmap& bitmap, long long left, long long top,
                Color color) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) {
    return;
  }
  const long long firstRow = std::max(0LL, -top);
  const long long endRow = std::min<long long>(bitmap.rows, destination.Height() - top);
  const long long firstColumn = std::max(0LL, -left);
  const long long endColumn = std::min<long long>(bitmap.width, destination.Width() - left);
  const float scale = color.a * (1.0f / (255.0f * 255.0f));
  for (long long row = firstRow; row < endRow; ++row) {
    const unsigned char* coverage = bitmap.buffer + row * bitmap.pitch + firstColumn;
    std::uint8_t* pixel = destination.Row(static_cast<int>(top + row)) +
                          (left + firstColumn) * Surface::kBytesPerPixel;
    for (long long column = firstColumn; column < endColumn; ++column) {
      BlendPixel(pixel, color.r, color.g, color.b, *coverage++ * scale);
      pixel += Surface::kBytesPerPixel;
    }
  }
}

void DrawLine(Surface& destination, FT_Face face, const LineLayout& line, long long left,
              long long baseline, Color color) {
  for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
    if (FT_Load_Glyph(face, line.glyphs[i], kLoadFlags | FT_LOAD_RENDER) != 0) {
      continue;
    }
    const FT_GlyphSlot slot = face->glyph;
    const long long glyphLeft = left + RoundToPixels(line.pens[i]) + slot->bitmap_left;
    BlendGlyph(destination, slot->bitmap, glyphLeft, baseline - slot->bitmap_top, color);
  }
}

std::string RequestKey(const Font& font) {
  return font.family + (font.bold ? "|bold" : "|") + (font.italic ? "|italic" : "|");
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) {
    mLibrary = library;
  }
}

FontLibrary::~FontLibrary() {
  for (const auto& entry : mFaces) {
    FT_Done_Face(entry.second);
  }
  if (mLibrary != nullptr) {
    FT_Done_FreeType(mLibrary);
  }
}

std::optional<FontFile> FontLibrary::Resolve(const Font& font) {
  const std::lock_guard<std::mutex> lock(mMutex);
  const LoadedFace* loaded = Load(font);
  return loaded != nullptr ? std::optional<FontFile>(loaded->file) : std::nullopt;
}

FontLibrary::TextSize FontLibrary::Measure(const std::string& text, const Font& font) {
  const std::lock_guard<std::mutex> lock(mMutex);
  FT_Face face = FaceFor(font);
  if (face == nullptr) {
    return TextSize{};
  }
  const LineLayout line = LayOut(face, text);
  return TextSize{line.Width(), line.Height()};
}

bool FontLibrary::DrawText(Surface& destination, const std::string& text, const TextStyle& style,
                           const Rect& rect) {
  const std::lock_guard<std::mutex> lock(mMutex);
  FT_Face face = FaceFor(style.font);
  if (face == nullptr) {
    return false;
  }
  const LineLayout line = LayOut(face, text);
  const long long left = LineLeft(rect, line.Width(), style.align);
  const long long baseline = LineTop(rect, line.Height()) + line.ascent;
  DrawLine(destination, face, line, left, baseline, style.color);
  return true;
}

FT_Face FontLibrary::FaceFor(const Font& font) {
  const LoadedFace* loaded = font.size >= 1 ? Load(font) : nullptr;
  if (loaded == nullptr ||
      FT_Set_Pixel_Sizes(loaded->face, 0, static_cast<FT_UInt>(font.size)) != 0) {
    return nullptr;
  }
  return loaded->face;
}

const FontLibrary::LoadedFace* FontLibrary::Load(const Font& font) {
  const std::string key = RequestKey(font);
  const auto known = mRequests.find(key);
  if (known != mRequests.end()) {
    return known->second ? &*known->second : nullptr;
  }
  std::optional<LoadedFace>& entry = mRequests[key];
  const std::optional<FontFile> file = mMatcher.Match(font.family, font.bold, font.italic);
  if (!file || mLibrary == nullptr) {
    return nullptr;
  }
  const std::string fileKey = file->path + "#" + std::to_string(file->index);
  FT_Face& face = mFaces[fileKey];
  if (face == nullptr && FT_New_Face(mLibrary, file->path.c_str(), file->index, &face) != 0) {
    face = nullptr;
    mFaces.erase(fileKey);
    return nullptr;
  }
  entry = LoadedFace{*file, face};
  return &*entry;
}

}  // namespace gfx
