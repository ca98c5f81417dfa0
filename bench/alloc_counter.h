#pragma once
// Heap allocations made by this process so far.
long long AllocationCount();
