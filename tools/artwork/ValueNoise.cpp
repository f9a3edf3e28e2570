/*
 * Makes smooth noise from a grid of random values in [0, 1), one per cell plus two spare columns
 * and rows, filled from a seeded Random. At blends the four corner values around (x, y) with
 * smoothstep weights, so results stay in [0, 1) and have no creases at cell edges.
 */
#include "tools/artwork/ValueNoise.h"

#include <cmath>

#include "tools/artwork/Random.h"

namespace artwork {
namespace {

double SmoothStep(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

ValueNoise::ValueNoise(int width, int height, double cellSize, std::uint64_t seed)
    : mColumns(static_cast<int>(std::ceil(width / cellSize)) + 2),
      mRows(static_cast<int>(std::ceil(height / cellSize)) + 2),
      mCellSize(cellSize) {
  Random random(seed);
  mValues.resize(static_cast<std::size_t>(mColumns) * mRows);
  for (double& value : mValues) value = random.Uniform();
}

double ValueNoise::Cell(int column, int row) const {
  // Indices wrap in both directions, so a negative input such as Tolex's x - 0.7 at x 0 reads
  // column mColumns - 1.
  column = ((column % mColumns) + mColumns) % mColumns;
  row = ((row % mRows) + mRows) % mRows;
  return mValues[static_cast<std::size_t>(row) * mColumns + column];
}

double ValueNoise::At(double x, double y) const {
  const double u = x / mCellSize;
  const double v = y / mCellSize;
  const int column = static_cast<int>(std::floor(u));
  const int row = static_cast<int>(std::floor(v));
  const double fx = SmoothStep(u - column);
  const double fy = SmoothStep(v - row);
  const double top = Cell(column, row) + (Cell(column + 1, row) - Cell(column, row)) * fx;
  const double bottom =
      Cell(column, row + 1) + (Cell(column + 1, row + 1) - Cell(column, row + 1)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace artwork
