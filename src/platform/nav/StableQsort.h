// SPDX-License-Identifier: MIT
#pragma once
// qsort with equal elements kept in their order. Detour sorts its bounding-volume tree with
// qsort, and which of two equal items comes first changes the baked tile's bytes: glibc keeps
// the order, emcc's C library does not. The browser build compiles Detour with its qsort
// pointed here (tools/web/build-libs.sh), so both bakes of the island give the same bytes.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sorts count elements of size bytes at base by compare, a stable merge sort. Never fails:
// without memory for its buffer it falls back to an insertion sort, also stable.
void liftoff_stable_qsort(void* base, size_t count, size_t size,
                          int (*compare)(const void*, const void*));

#ifdef __cplusplus
}
#endif
