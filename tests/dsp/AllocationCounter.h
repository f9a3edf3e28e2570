#pragma once

// Number of heap allocations through operator new so far in this test
// program, for tests that must see none.
long AllocationCount();
