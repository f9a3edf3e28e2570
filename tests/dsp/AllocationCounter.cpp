/*
 * Replaces the global scalar operator new so that each call bumps an atomic counter before it
 * allocates with malloc. The matching deletes release memory with free.
 */
#include "tests/dsp/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

long AllocationCount() { return gAllocations.load(); }

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
