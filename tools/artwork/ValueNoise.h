#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

// Smoothly interpolated random values on a square grid that wraps around,
// the raw material of the leather grain and the cloth's uneven dye.
class ValueNoise {
 public:
  ValueNoise(int width, int height, double cellSize, std::uint64_t seed);

  double At(double x, double y) const;  // 0..1

 private:
  double Cell(int column, int row) const;

  int mColumns;
  int mRows;
  double mCellSize;
  std::vector<double> mValues;
};

}  // namespace artwork
