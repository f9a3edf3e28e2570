/*
 * Turns a string and a Font into a rendered TextLine with FreeType. Load resolves a request
 * through FontMatcher to a file and opens each file's face once, remembering failures as well;
 * FaceFor then sets the face's pixel size; LayOut places glyphs by advance and kerning and renders
 * each one. LayOutLine caches finished lines by font and text, and Measure and DrawText both go
 * through it. Faces are shared across sizes, and FaceFor resizes them, so Load, FaceFor and the
 * layout that follows all run under mMutex.
 */
#include "platform/graphics/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/graphics/Utf8.h"

namespace gfx {
namespace {

// Outlines only: embedded bitmaps would come in formats the blender does not
// take, and the outlines look the same at the editor's sizes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;

// FreeType measures in 26.6 fixed point: 64 units to the pixel.
long long RoundToPixels(long long units) {
  // Rounds halves up: 96 units (1.5 px) give 2, and -32 gives 0.
  return static_cast<long long>(std::floor((units + 32) / 64.0));
}
// Rounding up keeps a line at least as tall as the face's ascent and descent.
int CeilToPixels(long units) { return static_cast<int>(std::ceil(units / 64.0)); }

// Skips C0 controls and DEL through C1, so a tab or newline adds neither a glyph nor an advance.
bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

long Kerning(FT_Face face, FT_UInt previous, FT_UInt glyph) {
  FT_Vector delta{0, 0};
  // There is no kerning at the start of a line (previous 0) or next to glyph index 0; a failed
  // lookup also gives 0.
  if (FT_HAS_KERNING(face) && previous != 0 && glyph != 0 &&
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) {
    return delta.x;
  }
  return 0;
}

// The glyph in the face's slot, rendered, as the line keeps it; empty for a
// bitmap the blender does not take.
TextLine::Glyph Rendered(FT_GlyphSlot slot, long long pen) {
  TextLine::Glyph glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Only 8-bit grey bitmaps with top-down rows are copied; anything else gives an empty glyph,
  // which LayOut drops.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) {
    return glyph;
  }
  // Positions are relative to the line's start and baseline: top is negated, so rows above the
  // baseline have negative y.
  glyph.left = static_cast<int>(RoundToPixels(pen)) + slot->bitmap_left;
  glyph.top = -slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  for (int row = 0; row < glyph.rows; ++row) {
    // Rows are copied one at a time because pitch may be wider than the bitmap.
    std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

// Pen positions come from the unrendered glyphs' advances and the kerning;
// each glyph is then rendered where its pen stands.
std::shared_ptr<const TextLine> LayOut(FT_Face face, const std::string& text) {
  std::vector<FT_UInt> glyphs;
  std::vector<long long> pens;  // 26.6
  long long advance = 0;        // 26.6
  FT_UInt previous = 0;
  // First pass: glyphs are loaded without rendering, only for their advances.
  for (const char32_t c : DecodeUtf8(text)) {
    if (IsControlCharacter(c)) {
      continue;
    }
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    // A glyph that fails to load is skipped whole: no advance, and it does not become the kerning
    // predecessor.
    if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) {
      continue;
    }
    // The kerning is added before the pen is recorded, so it moves this glyph, not the next one.
    advance += Kerning(face, previous, glyph);
    glyphs.push_back(glyph);
    pens.push_back(advance);
    advance += face->glyph->advance.x;
    previous = glyph;
  }
  std::vector<TextLine::Glyph> rendered;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // Second pass: a glyph that fails to render now is dropped, but its advance is already
    // counted, so later glyphs keep their places.
    if (FT_Load_Glyph(face, glyphs[i], kLoadFlags | FT_LOAD_RENDER) != 0) {
      continue;
    }
    TextLine::Glyph glyph = Rendered(face->glyph, pens[i]);
    // Glyphs without coverage, such as an empty bitmap, are not kept; their advances are already
    // in the pens.
    if (!glyph.coverage.empty()) {
      rendered.push_back(std::move(glyph));
    }
  }
  // FreeType gives the descender as a negative value, so it is negated to get a positive descent.
  return std::make_shared<const TextLine>(static_cast<int>(RoundToPixels(advance)),
                                          CeilToPixels(face->size->metrics.ascender),
                                          CeilToPixels(-face->size->metrics.descender),
                                          std::move(rendered));
}

std::string RequestKey(const Font& font) {
  // Example: Arial, bold, not italic gives "Arial|bold|"; plain Arial gives "Arial||".
  return font.family + (font.bold ? "|bold" : "|") + (font.italic ? "|italic" : "|");
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  // If FreeType fails to start, mLibrary stays null, and every Load fails and is remembered as
  // failed.
  if (FT_Init_FreeType(&library) == 0) {
    mLibrary = library;
  }
}

FontLibrary::~FontLibrary() {
  for (const auto& entry : mFaces) {
    // Each face appears once in mFaces; mRequests entries only point at these faces, so closing
    // them here closes each face exactly once, before the library.
    FT_Done_Face(entry.second);
  }
  if (mLibrary != nullptr) {
    FT_Done_FreeType(mLibrary);
  }
}

std::optional<FontFile> FontLibrary::Resolve(const Font& font) {
  const std::lock_guard<std::mutex> lock(mMutex);
  const LoadedFace* loaded = Load(font);
  // The FontFile is copied out while the lock is held.
  return loaded != nullptr ? std::optional<FontFile>(loaded->file) : std::nullopt;
}

FontLibrary::TextSize FontLibrary::Measure(const std::string& text, const Font& font) {
  // Only LayOutLine takes the lock; the line it returns is shared and never changes, so it is used
  // here after the lock is released.
  const std::shared_ptr<const TextLine> line = LayOutLine(text, font);
  return line ? TextSize{line->Width(), line->Height()} : TextSize{};
}

bool FontLibrary::DrawText(Surface& destination, const std::string& text, const TextStyle& style,
                           const Rect& rect) {
  const std::shared_ptr<const TextLine> line = LayOutLine(text, style.font);
  if (!line) {
    return false;
  }
  line->Draw(destination, line->PlaceIn(rect, style.align), style.color, destination.Bounds());
  return true;
}

std::shared_ptr<const TextLine> FontLibrary::LayOutLine(const std::string& text,
                                                        const Font& font) {
  const std::lock_guard<std::mutex> lock(mMutex);
  // Example: "Gain" in plain Arial at size 12 gives the key "Arial|||12|Gain".
  const std::string key = RequestKey(font) + "|" + std::to_string(font.size) + "|" + text;
  const auto known = mLines.find(key);
  if (known != mLines.end()) {
    return known->second;
  }
  // The font is checked before the cache can be cleared, so an unusable font never empties it.
  FT_Face face = FaceFor(font);
  if (face == nullptr) {
    return nullptr;
  }
  // Texts that change with a value (a knob's reading) would pile up; starting
  // over now and then keeps what is drawn over and over without a bound.
  if (mLines.size() >= kMaxKeptLines) {
    // This drops only the library's references; lines still held elsewhere, such as in a DrawList
    // op, stay alive through their shared_ptr.
    mLines.clear();
  }
  std::shared_ptr<const TextLine> line = LayOut(face, text);
  mLines.emplace(key, line);
  return line;
}

FT_Face FontLibrary::FaceFor(const Font& font) {
  // A size below 1 is turned down before Load, so it creates no request entry.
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
    // A remembered failure answers null without asking the matcher again.
    return known->second ? &*known->second : nullptr;
  }
  // The entry is created before matching, so every failure below leaves it empty, and that failure
  // is remembered.
  std::optional<LoadedFace>& entry = mRequests[key];
  const std::optional<FontFile> file = mMatcher.Match(font.family, font.bold, font.italic);
  if (!file || mLibrary == nullptr) {
    return nullptr;
  }
  // The face index is part of the key, since one collection file holds several faces.
  const std::string fileKey = file->path + "#" + std::to_string(file->index);
  FT_Face& face = mFaces[fileKey];
  // operator[] inserts a null pointer; if opening fails, that pointer is erased, so mFaces only
  // holds faces that are open.
  if (face == nullptr && FT_New_Face(mLibrary, file->path.c_str(), file->index, &face) != 0) {
    face = nullptr;
    mFaces.erase(fileKey);
    return nullptr;
  }
  entry = LoadedFace{*file, face};
  // Nodes in a std::map never move and mRequests never erases anything, so this pointer stays
  // valid for the life of the library.
  return &*entry;
}

}  // namespace gfx
