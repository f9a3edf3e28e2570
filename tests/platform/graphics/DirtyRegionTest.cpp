/*
 * Checks that DirtyRegion drops empty rectangles, keeps disjoint ones separate and merges
 * overlapping ones into their bounding union, including merges that chain, and that going past
 * kMaxRects collapses everything into one rectangle.
 */
#include "platform/graphics/DirtyRegion.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

TEST(DirtyRegion, MergesWhatTouchesAndKeepsApartWhatDoesNot) {
  struct Row {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> rects;
  };
  const Row rows[] = {
      {"empty ones add nothing", {Rect{}, Rect{5, 5, 5, 9}}, {}},
      {"apart", {Rect{0, 0, 10, 10}, Rect{20, 0, 30, 10}},
       {Rect{0, 0, 10, 10}, Rect{20, 0, 30, 10}}},
      {"overlapping", {Rect{0, 0, 10, 10}, Rect{5, 5, 15, 15}}, {Rect{0, 0, 15, 15}}},
      {"a merge that reaches a third",
       {Rect{0, 0, 10, 10}, Rect{20, 0, 30, 10}, Rect{8, 8, 12, 30}, Rect{11, 5, 22, 12}},
       {Rect{0, 0, 30, 30}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DirtyRegion region;
    for (const Rect& rect : row.added) region.Add(rect);
    EXPECT_EQ(region.Rects(), row.rects);
  }
  DirtyRegion many;
  // Adds kMaxRects + 1 rectangles, each 5 wide at steps of 10, none overlapping; going one past
  // the limit leaves a single rectangle from x 0 to the last one's right edge.
  for (int i = 0; i <= DirtyRegion::kMaxRects; ++i) many.Add(Rect{10 * i, 0, 10 * i + 5, 5});
  EXPECT_EQ(many.Rects(), (std::vector<Rect>{Rect{0, 0, 10 * DirtyRegion::kMaxRects + 5, 5}}));
}

}  // namespace
}  // namespace gfx
