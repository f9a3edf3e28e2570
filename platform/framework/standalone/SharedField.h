#pragma once

#include <cstdint>

// A 16-bit setting that one thread writes while others read it, kept a plain
// field so that the record around it keeps its layout. Every access from
// either side goes through these: each is one whole load or store that no
// other access can tear, and a change shows at the next read. No order with
// other memory is implied.
inline uint16_t LoadSharedField(const uint16_t& field) {
  return __atomic_load_n(&field, __ATOMIC_RELAXED);
}

inline void StoreSharedField(uint16_t& field, uint16_t value) {
  __atomic_store_n(&field, value, __ATOMIC_RELAXED);
}
