#pragma once

#include <cstddef>

// Counts the heap allocations made on this thread while armed: every form
// of operator new, and (outside the sanitizer builds, whose allocators
// must stay their own) malloc, calloc, realloc and the aligned forms. The test
// program exports its replacements, so the dlopened module allocates
// through them too.
namespace tripwire {

void Arm();
void Disarm();
long Count();
// Size of the first allocation counted, for the failure message.
std::size_t FirstSize();
// While armed, operator new fails with std::bad_alloc (or null, for the
// nothrow forms) once n allocations have been counted, as when memory runs
// out; malloc goes on working, since C code may not expect a refusal. Arm
// and Disarm end it.
void FailFrom(long n);

class ArmedScope {
 public:
  ArmedScope() { Arm(); }
  ~ArmedScope() { Disarm(); }
  ArmedScope(const ArmedScope&) = delete;
  ArmedScope& operator=(const ArmedScope&) = delete;
};

}  // namespace tripwire
