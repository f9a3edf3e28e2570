/*
 * Builds opaque textures pixel by pixel into a Canvas, with every random choice coming from the
 * seed, so the same seed gives the same picture. Tolex and GrilleCloth combine ValueNoise fields
 * with random shading per pixel or per thread, and BrushedMetal adds box-filtered random streaks
 * row by row. Every generator writes through PutShaded, which scales a base colour by a
 * brightness, and calls FinishPixelWrites before returning. UseAsSource installs a finished
 * texture as a repeating cairo source.
 */
#include "tools/artwork/Materials.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artwork/Random.h"
#include "tools/artwork/ValueNoise.h"

namespace artwork {
namespace {

// Brightness scales all three channels by the same factor, so the base hue is kept and only its
// lightness changes.
void PutShaded(Canvas& canvas, int x, int y, Colour base, double brightness) {
  canvas.SetOpaquePixel(x, y, base.red * brightness, base.green * brightness,
                        base.blue * brightness);
}

// Box-filtered random values: long streaks along a row of brushed metal.
std::vector<double> Streaks(int length, int reach, Random& random) {
  // The extra reach samples on each side let every output, including those at either end, average
  // a full window of 2 * reach + 1 values.
  std::vector<double> raw(static_cast<std::size_t>(length + 2 * reach));
  for (double& value : raw) value = random.Signed();
  std::vector<double> streaks(static_cast<std::size_t>(length));
  double sum = 0.0;
  // Primes the running sum with the first 2 * reach samples. The loop then adds one sample at the
  // front and drops one at the back, which gives a sliding window in time linear in length.
  for (int i = 0; i < 2 * reach; ++i) sum += raw[static_cast<std::size_t>(i)];
  for (int x = 0; x < length; ++x) {
    sum += raw[static_cast<std::size_t>(x + 2 * reach)];
    // Dividing by the square root of the window size, rather than by the size itself, keeps the
    // spread of the sum close to that of a single sample. For reach 30 the window holds 61 values
    // and the divisor is about 7.8.
    streaks[static_cast<std::size_t>(x)] = sum / std::sqrt(2.0 * reach + 1.0);
    sum -= raw[static_cast<std::size_t>(x)];
  }
  return streaks;
}

}  // namespace

Canvas Materials::Tolex(int width, int height, std::uint64_t seed) {
  Canvas canvas(width, height);
  const ValueNoise pebbles(width, height, 2.6, seed);
  const ValueNoise fine(width, height, 1.3, seed + 1);
  const ValueNoise mottle(width, height, 40.0, seed + 2);
  Random grain(seed + 3);
  // Mixes a height field from coarse pebbles and finer bumps, weighted 70 to 30.
  auto relief = [&](double x, double y) { return 0.7 * pebbles.At(x, y) + 0.3 * fine.At(x, y); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Takes the difference in height across the diagonal as the slope. The result is positive
      // where the surface is higher on its upper-left side, so those faces come out brighter.
      const double light = relief(x - 0.7, y - 0.7) - relief(x + 0.7, y + 0.7);
      const double brightness =
          1.0 + 0.9 * light + 0.12 * (mottle.At(x, y) - 0.5) + 0.05 * grain.Signed();
      PutShaded(canvas, x, y, palette::kTolex, brightness);
    }
  }
  canvas.FinishPixelWrites();
  return canvas;
}

Canvas Materials::BrushedMetal(int width, int height, Colour tint, std::uint64_t seed) {
  Canvas canvas(width, height);
  Random random(seed);
  for (int y = 0; y < height; ++y) {
    // Draws fresh streaks for every row from the one generator, so the grain runs along x only.
    // Changing the order of these calls changes the picture produced for a given seed.
    const std::vector<double> coarse = Streaks(width, 30, random);
    const std::vector<double> fine = Streaks(width, 4, random);
    // A small random offset per row adds faint horizontal banding.
    const double rowTone = 0.035 * random.Signed();
    for (int x = 0; x < width; ++x) {
      const double brightness = 1.0 + rowTone + 0.035 * coarse[static_cast<std::size_t>(x)] +
                                0.03 * fine[static_cast<std::size_t>(x)];
      PutShaded(canvas, x, y, tint, brightness);
    }
  }
  canvas.FinishPixelWrites();
  return canvas;
}

Canvas Materials::GrilleCloth(int width, int height, std::uint64_t seed) {
  // Basket weave: pairs of 2-pixel threads cross over and under each other.
  constexpr int kThread = 2;
  constexpr int kBasket = 2 * kThread;
  constexpr Colour kWarp{0.20, 0.19, 0.17};
  constexpr Colour kWeft{0.34, 0.31, 0.25};
  Canvas canvas(width, height);
  Random random(seed);
  const ValueNoise dye(width, height, 50.0, seed + 1);
  // Holds one shade per thread, indexed by x / kThread for the warp and y / kThread for the weft.
  // The +1 covers a final partial thread when the size is not a multiple of kThread.
  std::vector<double> warpShade(static_cast<std::size_t>(width / kThread + 1));
  std::vector<double> weftShade(static_cast<std::size_t>(height / kThread + 1));
  for (double& shade : warpShade) shade = 1.0 + 0.18 * random.Signed();
  for (double& shade : weftShade) shade = 1.0 + 0.18 * random.Signed();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Forms a checkerboard of kBasket-square blocks. For example, x 5 and y 1 fall in block (1,
      // 0), whose sum is odd, so the weft shows there.
      const bool warpOnTop = ((x / kBasket + y / kBasket) % 2) == 0;
      // The thread's middle catches the light, its edges dip into the weave.
      const int across = warpOnTop ? x % kThread : y % kThread;
      const double roundness = across == 0 ? 1.0 : 0.7;
      const double thread = warpOnTop ? warpShade[static_cast<std::size_t>(x / kThread)]
                                      : weftShade[static_cast<std::size_t>(y / kThread)];
      // Dye noise in [0, 1) becomes a factor in [0.75, 1.25).
      const double brightness = roundness * thread * (0.75 + 0.5 * dye.At(x, y));
      PutShaded(canvas, x, y, warpOnTop ? kWarp : kWeft, brightness);
    }
  }
  canvas.FinishPixelWrites();
  return canvas;
}

void Materials::UseAsSource(cairo_t* cr, const Canvas& texture, double x, double y) {
  cairo_set_source_surface(cr, texture.Surface(), x, y);
  // Repeat extend tiles the texture, so a fill larger than the canvas still gets the pattern
  // instead of transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
}

}  // namespace artwork
