#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/LaneTraits.h"

// How the amplifier's block loop forms a * b + c. The loop writes every
// product and sum it wants fused as MulAdd, and the library lets the compiler
// fuse nothing on its own (-ffp-contract=off): fusing by itself, the compiler
// decides afresh wherever the loop is inlined, and the steps that fill and
// drain the pipeline would round apart from the others, so that where a host
// cuts its blocks would change the output.

// In one rounding, for builds for processors with fused multiply-adds (the
// others are not to use it). A double goes through fma, which the compiler
// makes one instruction there. A pair is written out as the instruction: the
// compiler has no builtin for it that it would inline into code not built
// for those processors, and splitting it into two fma calls leaves it to the
// vectoriser to join them again, which it often does not.
struct FusedMultiplyAdd {
  ALWAYS_INLINE static double MulAdd(double a, double b, double c) {
    return __builtin_fma(a, b, c);
  }
  ALWAYS_INLINE static DoublePair MulAdd(DoublePair a, DoublePair b, DoublePair c) {
    asm("vfmadd231pd %2, %1, %0" : "+v"(c) : "v"(a), "vm"(b));
    return c;
  }
};

// In two roundings, for processors without fused multiply-adds.
struct SeparateMultiplyAdd {
  ALWAYS_INLINE static double MulAdd(double a, double b, double c) { return a * b + c; }
  ALWAYS_INLINE static DoublePair MulAdd(DoublePair a, DoublePair b, DoublePair c) {
    return a * b + c;
  }
};
