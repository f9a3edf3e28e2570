/*
 * Records fills, blits and text lines as Ops, each cut to the canvas when it is added, and replays
 * them in order onto a surface. Fill intersects with the canvas, Copy and Blend clip through
 * ClipBlit, and Text takes the line's ink bounds. Add drops empty areas and grows mBounds. Draw
 * intersects each op with the clip and the surface, and moves the source origin by the same
 * amount, so a partial redraw picks up the same source pixels as a whole one.
 */
#include "platform/graphics/DrawList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/graphics/Blit.h"

namespace gfx {

bool DrawList::Op::operator==(const Op& other) const {
  // Only the fields that the op's kind uses are compared; the others keep their defaults and are
  // ignored.
  if (kind != other.kind || area != other.area) return false;
  switch (kind) {
    case Kind::kFill:
      return color == other.color && fillMode == other.fillMode;
    case Kind::kCopy:
      // Sources compare by address, so two lists are equal only when they blit from the same
      // surface objects.
      return source == other.source && sourceX == other.sourceX && sourceY == other.sourceY;
    case Kind::kBlend:
      return source == other.source && sourceX == other.sourceX && sourceY == other.sourceY &&
             weight == other.weight;
    case Kind::kText:
      // One line object per text and font: the same pointer is the same glyphs.
      return line == other.line && origin == other.origin && color == other.color;
  }
  // Reached only for a value outside the enum.
  return false;
}

bool operator==(const DrawList& x, const DrawList& y) { return x.mOps == y.mOps; }

void DrawList::Clear() {
  mOps.clear();
  mBounds = Rect{};
}

void DrawList::Add(Op op) {
  // An op that lands on nothing is never stored, so it takes no space and never widens mBounds.
  if (op.area.IsEmpty()) return;
  mBounds = mBounds.Union(op.area);
  mOps.push_back(std::move(op));
}

void DrawList::Fill(const Rect& rect, Color color, FillMode mode) {
  Op op;
  op.kind = Kind::kFill;
  // Here the fill is cut to the canvas; at Draw time, the clip and the surface cut it further.
  op.area = rect.Intersect(mCanvas);
  op.color = color;
  op.fillMode = mode;
  Add(std::move(op));
}

void DrawList::Copy(int x, int y, const Surface& source, const Rect& sourceRect) {
  Blit(Kind::kCopy, x, y, source, sourceRect, 1.0f);
}

void DrawList::Blend(int x, int y, const Surface& source, const Rect& sourceRect, float weight) {
  weight = std::min(1.0f, std::max(0.0f, weight));
  // A weight that clamps to 0 is not recorded, so it neither widens mBounds nor makes two lists
  // unequal.
  if (weight == 0.0f) return;
  Blit(Kind::kBlend, x, y, source, sourceRect, weight);
}

void DrawList::Blit(Kind kind, int x, int y, const Surface& source, const Rect& sourceRect,
                    float weight) {
  const std::optional<BlitArea> clipped = ClipBlit(mCanvas, x, y, source, sourceRect);
  if (!clipped) return;
  Op op;
  op.kind = kind;
  // The clipped part in canvas coordinates, the same size as the clipped source part.
  op.area = Rect{clipped->toX, clipped->toY, clipped->toX + clipped->from.Width(),
                 clipped->toY + clipped->from.Height()};
  op.source = &source;
  // Only the source's top-left corner is kept; together with area's size it gives the whole source
  // rectangle.
  op.sourceX = clipped->from.left;
  op.sourceY = clipped->from.top;
  op.weight = weight;
  Add(std::move(op));
}

void DrawList::Text(std::shared_ptr<const TextLine> line, const TextLine::Origin& origin,
                    Color color) {
  if (!line) return;
  Op op;
  op.kind = Kind::kText;
  op.area = line->InkBounds(origin, mCanvas);
  op.color = color;
  op.line = std::move(line);
  op.origin = origin;
  Add(std::move(op));
}

void DrawList::Draw(Surface& destination, const Rect& clip) const {
  const Rect limits = clip.Intersect(destination.Bounds());
  for (const Op& op : mOps) {
    const Rect area = op.area.Intersect(limits);
    if (area.IsEmpty()) continue;
    // Moves the source origin by as much as the clip moved area's corner: an op with area.left 10
    // and sourceX 0, clipped to start at 14, reads from source column 4.
    const Rect from{op.sourceX + area.left - op.area.left, op.sourceY + area.top - op.area.top,
                    op.sourceX + area.right - op.area.left,
                    op.sourceY + area.bottom - op.area.top};
    switch (op.kind) {
      case Kind::kFill:
        FillRect(destination, area, op.color, op.fillMode);
        break;
      case Kind::kCopy:
        CopyBlit(destination, area.left, area.top, *op.source, from);
        break;
      case Kind::kBlend:
        BlendBlit(destination, area.left, area.top, *op.source, from, op.weight);
        break;
      case Kind::kText:
        // The clipped area is passed as the text's limit, so only glyph pixels inside it change.
        op.line->Draw(destination, op.origin, op.color, area);
        break;
    }
  }
}

}  // namespace gfx
