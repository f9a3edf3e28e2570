#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/FontFile.h"
#include "platform/graphics/FontMatcher.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextLine.h"
#include "platform/graphics/TextStyle.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace gfx {

// Measures and draws single lines of UTF-8 text, anti-aliased, with FreeType.
// A family name is resolved through FontMatcher, so "Arial" finds a face with
// Arial's metrics even where no font of that name is installed. Each face is
// opened once and kept for the life of the library, and each line of text is
// laid out and rendered once per font and kept while it is in use.
//
// Every call takes the library's own lock, so one library may serve several
// threads; each surface drawn on still belongs to its caller.
class FontLibrary {
 public:
  struct TextSize {
    int width = 0;   // advance of the whole line
    int height = 0;  // ascent + descent of the face at that size
  };

  // The library that the process's surfaces and widgets share: opening the
  // font configuration is slow, and faces loaded once serve everyone.
  static FontLibrary& Shared();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that font draws with; empty when there is none.
  std::optional<FontFile> Resolve(const Font& font);

  // The line laid out and rendered in font; null when the font cannot be
  // used or its size is below 1. The same text in the same font gives the
  // same line for as long as it stays in the library's keeping.
  std::shared_ptr<const TextLine> LayOutLine(const std::string& text, const Font& font);

  // All zero when the font cannot be used or its size is below 1.
  TextSize Measure(const std::string& text, const Font& font);

  // Draws text as one line placed by rect, clipped to the surface only: the
  // rectangle places the text but never cuts it off.
  //   Across: TextAlign::kLeft starts the line at rect.left, kRight ends it at
  //   rect.right, kCenter centres it on (left + right) / 2.
  //   Down: the line (ascent + descent) is centred between top and bottom;
  //   when bottom lies above top there is no height to centre in, and the
  //   line hangs from rect.top instead (its top edge on rect.top).
  // Answers false, drawing nothing, when the font cannot be used or its size
  // is below 1.
  bool DrawText(Surface& destination, const std::string& text, const TextStyle& style,
                const Rect& rect);

 private:
  struct LoadedFace {
    FontFile file;
    FT_FaceRec_* face = nullptr;
  };

  // Both need mMutex held. FaceFor also sets the face to the font's size.
  FT_FaceRec_* FaceFor(const Font& font);
  const LoadedFace* Load(const Font& font);

  std::mutex mMutex;
  FT_LibraryRec_* mLibrary = nullptr;
  FontMatcher mMatcher;
  // Per request (family, weight, slant); an empty entry remembers a failure.
  std::map<std::string, std::optional<LoadedFace>> mRequests;
  // Per file and face index, so aliases of one face share it.
  std::map<std::string, FT_FaceRec_*> mFaces;
  // Per font and text.
  static constexpr std::size_t kMaxKeptLines = 512;
  std::map<std::string, std::shared_ptr<const TextLine>> mLines;
};

}  // namespace gfx
