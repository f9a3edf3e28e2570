#pragma once

// For the parts of the amplifier's block loop. The loop keeps all its state in
// registers only if every part of it is inlined: one call left out of line
// takes the address of the loop's state and sends all of it to memory, and
// the out-of-line part misses the instruction set the loop was built for.
#define ALWAYS_INLINE __attribute__((always_inline)) inline
