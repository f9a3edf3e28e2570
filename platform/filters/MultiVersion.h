#pragma once

// Kernels built once per instruction set are picked when the program or
// module is loaded, by an ifunc resolver that the loader runs before any
// constructor. Under the thread sanitizer that is before its runtime is set
// up, and the instrumented resolver crashes the load; there only the
// baseline build exists and is called directly.
//
// MULTIVERSION is 1 where the per-instruction-set builds exist, 0 where
// they do not. MULTIVERSION_CLONES(...) marks a function to be cloned for
// the named targets; MULTIVERSION_DEFAULT marks the baseline member of a
// set of target("...") overloads, whose other members sit inside
// `#if MULTIVERSION`.
#if defined(__SANITIZE_THREAD__)
#define MULTIVERSION 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MULTIVERSION 0
#endif
#endif

#ifndef MULTIVERSION
#define MULTIVERSION 1
#endif

#if MULTIVERSION
#define MULTIVERSION_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#define MULTIVERSION_DEFAULT __attribute__((target("default")))
#else
#define MULTIVERSION_CLONES(...)
#define MULTIVERSION_DEFAULT
#endif
