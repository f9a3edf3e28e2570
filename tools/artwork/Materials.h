#pragma once

#include <cstdint>

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Paint.h"

namespace artwork {

// Procedural, opaque surface textures, used as cairo sources for panels.
class Materials {
 public:
  // Pebbled vinyl covering of an amplifier cabinet.
  static Canvas Tolex(int width, int height, std::uint64_t seed);
  // Metal plate brushed along its length.
  static Canvas BrushedMetal(int width, int height, Colour tint, std::uint64_t seed);
  // Plain-woven speaker cloth, black with pale flecked threads.
  static Canvas GrilleCloth(int width, int height, std::uint64_t seed);

  // A repeating source for fills: the texture with its origin at (x, y).
  static void UseAsSource(cairo_t* cr, const Canvas& texture, double x, double y);
};

}  // namespace artwork
