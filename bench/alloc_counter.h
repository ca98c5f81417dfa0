// SPDX-License-Identifier: MIT
#pragma once
// Heap allocations made by this process so far.
long long AllocationCount();

// While on, and with LIFTOFF_ALLOC_TRACE set in the environment, every allocation prints its
// call stack to standard error: the way to find what a timed frame still allocates.
void TraceAllocations(bool on);
