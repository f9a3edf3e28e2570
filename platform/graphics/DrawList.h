#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/FillRect.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextLine.h"

namespace gfx {

// Drawing kept to be done later, and again: fills, blits and lines of text
// in order, each already cut to a canvas (the surface they are meant for).
// Drawn whole, a list gives exactly the pixels that the same calls made at
// once would give; drawn within a clip, exactly those pixels inside it. Two
// equal lists draw the same pixels, so a list compared with the one before
// tells whether a picture changed without drawing it.
//
// A list holds the source surfaces of its blits by pointer: they must
// outlive it. Lines of text it shares.
class DrawList {
 public:
  explicit DrawList(const Rect& canvas = Rect{}) : mCanvas(canvas) {}

  // Empties the list; its storage stays for the next use.
  void Clear();

  void Fill(const Rect& rect, Color color, FillMode mode);
  // As CopyBlit and BlendBlit draw.
  void Copy(int x, int y, const Surface& source, const Rect& sourceRect);
  void Blend(int x, int y, const Surface& source, const Rect& sourceRect, float weight);
  void Text(std::shared_ptr<const TextLine> line, const TextLine::Origin& origin, Color color);

  // The pixels the list draws on, as one rectangle.
  Rect Bounds() const { return mBounds; }
  void Draw(Surface& destination, const Rect& clip) const;

  friend bool operator==(const DrawList& x, const DrawList& y);
  friend bool operator!=(const DrawList& x, const DrawList& y) { return !(x == y); }

 private:
  enum class Kind { kFill, kCopy, kBlend, kText };
  struct Op {
    Kind kind = Kind::kFill;
    Rect area;  // what it draws on, within the canvas
    Color color;
    FillMode fillMode = FillMode::kReplace;
    const Surface* source = nullptr;
    int sourceX = 0;  // the source pixel under area's top-left corner
    int sourceY = 0;
    float weight = 1.0f;
    std::shared_ptr<const TextLine> line;
    TextLine::Origin origin;

    bool operator==(const Op& other) const;
  };
  void Add(Op op);
  void Blit(Kind kind, int x, int y, const Surface& source, const Rect& sourceRect, float weight);

  Rect mCanvas;
  Rect mBounds;
  std::vector<Op> mOps;
};

}  // namespace gfx
