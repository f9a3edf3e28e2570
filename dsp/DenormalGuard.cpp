/*
 * Saves the SSE control register, sets flush-to-zero and denormals-are-zero, and restores the
 * saved value on destruction.
 */
#include "dsp/DenormalGuard.h"

#include <xmmintrin.h>

namespace {

constexpr unsigned int kFlushToZero = 0x8000;
constexpr unsigned int kDenormalsAreZero = 0x0040;

}  // namespace

DenormalGuard::DenormalGuard() : mSavedMode(_mm_getcsr()) {
  _mm_setcsr(mSavedMode | kFlushToZero | kDenormalsAreZero);
}

DenormalGuard::~DenormalGuard() { _mm_setcsr(mSavedMode); }
