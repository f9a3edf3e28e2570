/*
 * Clips a blit to both surfaces with ClipBlit, then hands the clipped area to a row loop: CopyRows
 * moves whole rows with memcpy, and BlendRows composites pixel by pixel through BlendPixel. When
 * source and destination are the same object, the clipped part is first copied into a fresh
 * surface, and the rows are then read from that copy at its own origin. Both public blits clip
 * before drawing, so the row loops only touch pixels inside both surfaces.
 */
#include "platform/graphics/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/graphics/PixelBlend.h"

namespace gfx {
namespace {

// A blit within one surface reads from a copy, so no pixel is read after the
// same blit has overwritten it.
Surface CopyOfArea(const Surface& source, const Rect& area) {
  // The copy is exactly the area's size, and CopyBlit draws into it at (0, 0); since the copy is a
  // different object, this call never takes the same-surface path again.
  Surface copy(area.Width(), area.Height());
  CopyBlit(copy, 0, 0, source, area);
  return copy;
}

void CopyRows(Surface& destination, const BlitArea& area, const Surface& source) {
  // The area is already clipped, so every row of this length lies inside both surfaces.
  const std::size_t bytes = static_cast<std::size_t>(area.from.Width()) * Surface::kBytesPerPixel;
  for (int row = 0; row < area.from.Height(); ++row) {
    const std::uint8_t* from =
        source.Row(area.from.top + row) + area.from.left * Surface::kBytesPerPixel;
    std::uint8_t* to = destination.Row(area.toY + row) + area.toX * Surface::kBytesPerPixel;
    std::memcpy(to, from, bytes);
  }
}

void BlendRows(Surface& destination, const BlitArea& area, const Surface& source, float weight) {
  // Folds the 1/255 of 8-bit alpha into the weight, so each pixel costs one multiply: weight 0.5
  // and alpha 255 give a coverage of 0.5.
  const float scale = weight * (1.0f / 255.0f);
  for (int row = 0; row < area.from.Height(); ++row) {
    const std::uint8_t* from =
        source.Row(area.from.top + row) + area.from.left * Surface::kBytesPerPixel;
    std::uint8_t* to = destination.Row(area.toY + row) + area.toX * Surface::kBytesPerPixel;
    for (int column = 0; column < area.from.Width(); ++column) {
      // Bytes 0..2 are passed as colour and byte 3 as alpha, the same order in which FillRect
      // writes r, g, b, a.
      BlendPixel(to, from[0], from[1], from[2], from[3] * scale);
      from += Surface::kBytesPerPixel;
      to += Surface::kBytesPerPixel;
    }
  }
}

}  // namespace

// Positions are worked out in 64 bits so that no caller's coordinates, however
// far out, can overflow before the clipping brings them back into range.
std::optional<BlitArea> ClipBlit(const Rect& destination, int x, int y, const Surface& source,
                                 const Rect& sourceRect) {
  const Rect from = sourceRect.Intersect(source.Bounds());
  if (from.IsEmpty()) {
    return std::nullopt;
  }
  // The shift maps source coordinates to destination ones: with sourceRect.left 10 and x 100,
  // source column 12 lands on column 102.
  const long long shiftX = static_cast<long long>(x) - sourceRect.left;
  const long long shiftY = static_cast<long long>(y) - sourceRect.top;
  // Example: source 50 wide, sourceRect left -5, x 0: from.left is 0 and shiftX 5, so left is 5;
  // the columns cut off the source side are skipped and the rest keep their place.
  const long long left = std::max<long long>(from.left + shiftX, destination.left);
  const long long top = std::max<long long>(from.top + shiftY, destination.top);
  const long long right = std::min<long long>(from.right + shiftX, destination.right);
  const long long bottom = std::min<long long>(from.bottom + shiftY, destination.bottom);
  if (right <= left || bottom <= top) {
    return std::nullopt;
  }
  // Undoing the shift gives the source part that lands, the same size as the destination part;
  // both ends lie inside int rectangles, so the casts cannot lose anything.
  const Rect clipped{static_cast<int>(left - shiftX), static_cast<int>(top - shiftY),
                     static_cast<int>(right - shiftX), static_cast<int>(bottom - shiftY)};
  return BlitArea{clipped, static_cast<int>(left), static_cast<int>(top)};
}

void CopyBlit(Surface& destination, int x, int y, const Surface& source, const Rect& sourceRect) {
  const std::optional<BlitArea> area = ClipBlit(destination.Bounds(), x, y, source, sourceRect);
  if (!area) {
    return;
  }
  // Only the very same object takes the copy path; the check compares addresses.
  if (&destination == &source) {
    const Surface copy = CopyOfArea(source, area->from);
    // The copy's bounds start at (0, 0), while toX and toY still come from the clip against the
    // real destination.
    CopyRows(destination, BlitArea{copy.Bounds(), area->toX, area->toY}, copy);
    return;
  }
  CopyRows(destination, *area, source);
}

void BlendBlit(Surface& destination, int x, int y, const Surface& source, const Rect& sourceRect,
               float weight) {
  // Clamping first lets the zero test below also catch negative weights; a NaN weight becomes 0
  // through std::max and draws nothing.
  weight = std::min(1.0f, std::max(0.0f, weight));
  const std::optional<BlitArea> area = ClipBlit(destination.Bounds(), x, y, source, sourceRect);
  // A zero weight returns before any same-surface copy is made.
  if (!area || weight == 0.0f) {
    return;
  }
  if (&destination == &source) {
    const Surface copy = CopyOfArea(source, area->from);
    BlendRows(destination, BlitArea{copy.Bounds(), area->toX, area->toY}, copy, weight);
    return;
  }
  BlendRows(destination, *area, source, weight);
}

}  // namespace gfx
