/*
 * Replaces the global allocation functions so that a test can count the heap allocations one
 * thread makes while armed, and can make operator new fail after a set count. Arm resets the
 * shared counters and raises a thread-local flag. Each counted call goes through Note, which bumps
 * a process-wide count and records the first size. Every operator new form goes through New or
 * NewAligned, which ask Refused before allocating. Outside sanitizer builds, malloc, calloc,
 * realloc and the aligned C forms are replaced too and forward to glibc's __libc_ entry points, so
 * operator new is counted inside malloc; every operator delete releases through free.
 */
#include "tests/conformance/AllocationTripwire.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The sanitizers' runtimes keep their own allocator, and with it what they
// know of each block: malloc stays theirs there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRIPWIRE_MALLOC 0
#else
#define TRIPWIRE_MALLOC 1
#endif

namespace {

// Plain types only: these are touched from inside malloc, before and after
// anything else in the program exists.
thread_local bool tArmed = false;
// Shared by all threads, but only threads whose own tArmed is set add to it, so allocations on
// other threads while a test is armed leave it alone.
std::atomic<long> gCount{0};
std::atomic<std::size_t> gFirstSize{0};
// -1: no allocation fails.
std::atomic<long> gFailFrom{-1};

// Counts one allocation, but only on an armed thread; unarmed threads pass through untouched.
void Note(std::size_t size) {
  if (!tArmed) return;
  // fetch_add returns the value before the increment, so only the call that takes the count from 0
  // to 1 records its size; a later Arm resets both.
  if (gCount.fetch_add(1) == 0) gFirstSize = size;
}

// With FailFrom(2), the first two counted news succeed, and the third sees a count of 2 and is
// refused. A refused call never reaches Allocate and is not counted, so every later one is refused
// as well; FailFrom(0) refuses the very first.
bool Refused() {
  const long failFrom = gFailFrom.load();
  return tArmed && failFrom >= 0 && gCount.load() >= failFrom;
}

}  // namespace

namespace tripwire {

// Clears gFailFrom too, so FailFrom only takes effect when called after Arm.
void Arm() {
  gCount = 0;
  gFirstSize = 0;
  gFailFrom = -1;
  tArmed = true;
}

// The count and first size are kept, so Count and FirstSize can still be read once the scope has
// ended.
void Disarm() {
  tArmed = false;
  gFailFrom = -1;
}

void FailFrom(long n) { gFailFrom = n; }

long Count() { return gCount.load(); }

std::size_t FirstSize() { return gFirstSize.load(); }

}  // namespace tripwire

#if TRIPWIRE_MALLOC
// glibc's own allocator under its exported second names, so that the
// replacements below need no lookup (which could itself allocate).
extern "C" {
// Declared here and resolved at link time, so the replacements reach the real allocator without a
// dlsym lookup that could call back into malloc.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
  Note(size);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Note(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
  Note(size);
  return __libc_realloc(p, size);
}

// Releases are not counted; only allocations are.
void free(void* p) noexcept { __libc_free(p); }

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Note(size);
  return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Note(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** pp, std::size_t alignment, std::size_t size) noexcept {
  // An alignment must be a power of two no smaller than a pointer: 12 fails the bit test (12 & 11
  // is 8) and is rejected before anything is counted.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  Note(size);
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *pp = p;
  return 0;
}
}  // extern "C"

namespace {
// malloc above already counts.
void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
// Goes through posix_memalign above, which does the counting, so an aligned new is counted exactly
// once.
void* AllocateAligned(std::size_t size, std::size_t alignment) {
  void* p = nullptr;
  // A zero-byte request is turned into one byte, so a successful new never yields null.
  return posix_memalign(&p, alignment, size == 0 ? 1 : size) == 0 ? p : nullptr;
}
}  // namespace
#else
namespace {
// Here malloc belongs to the sanitizer runtime, so the count is taken before handing over.
void* Allocate(std::size_t size) {
  Note(size);
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateAligned(std::size_t size, std::size_t alignment) {
  Note(size);
  // Rounds the size up to a multiple of the alignment: 10 bytes at alignment 64 gives (10 + 63) /
  // 64 * 64 = 64.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
}  // namespace
#endif

namespace {
// The refusal check comes first, so a refused request is neither allocated nor counted.
void* New(std::size_t size) { return Refused() ? nullptr : Allocate(size); }
void* NewAligned(std::size_t size, std::align_val_t alignment) {
  return Refused() ? nullptr : AllocateAligned(size, static_cast<std::size_t>(alignment));
}
}  // namespace

void* operator new(std::size_t size) {
  // A null result, whether from a refusal or from the allocator, becomes std::bad_alloc as the
  // throwing forms require.
  if (void* p = New(size)) return p;
  throw std::bad_alloc();
}
// Forwarding to the single form keeps an array new at one count, not two.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return New(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return New(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = NewAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NewAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NewAligned(size, alignment);
}

// Every block here came from the malloc family, aligned ones included, so free releases all of
// them whatever size or alignment the delete form carries.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
