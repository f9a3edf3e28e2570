#include "platform/graphics/DirtyRegion.h"

namespace gfx {

void DirtyRegion::Add(const Rect& rect) {
  if (rect.IsEmpty()) return;
  Rect merged = rect;
  // A merge may grow the rectangle into others that it did not touch before.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = mRects.begin(); it != mRects.end();) {
      if (!it->Intersects(merged)) {
        ++it;
        continue;
      }
      merged = merged.Union(*it);
      it = mRects.erase(it);
      grew = true;
    }
  }
  mRects.push_back(merged);
  if (static_cast<int>(mRects.size()) > kMaxRects) {
    const Rect all = Bounds();
    mRects.assign(1, all);
  }
}

Rect DirtyRegion::Bounds() const {
  Rect all;
  for (const Rect& rect : mRects) all = all.Union(rect);
  return all;
}

}  // namespace gfx
