/*
 * Steps the 64-bit generator once per call and maps its top 53 bits onto -1..1.
 */
#include "tools/phrase/NoiseGenerator.h"

double NoiseGenerator::Next() {
  mState = mState * 6364136223846793005ull + 1442695040888963407ull;
  const double unit = static_cast<double>(mState >> 11) * (1.0 / 9007199254740992.0);
  return 2.0 * unit - 1.0;
}
