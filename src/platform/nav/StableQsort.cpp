// SPDX-License-Identifier: MIT
#include "platform/nav/StableQsort.h"

#include <cstdlib>
#include <cstring>

namespace {

using Compare = int (*)(const void*, const void*);

char* At(char* base, size_t i, size_t size) {
    return base + i * size;
}

// Small runs and the no-buffer fallback: shifts each element left past the greater ones only.
void InsertionSort(char* base, size_t count, size_t size, Compare compare, char* scratch) {
    for (size_t i = 1; i < count; ++i) {
        size_t j = i;
        if (compare(At(base, j - 1, size), At(base, i, size)) <= 0) continue;
        std::memcpy(scratch, At(base, i, size), size);
        while (j > 0 && compare(At(base, j - 1, size), scratch) > 0) {
            std::memcpy(At(base, j, size), At(base, j - 1, size), size);
            --j;
        }
        std::memcpy(At(base, j, size), scratch, size);
    }
}

// Merges the sorted halves [0, mid) and [mid, count), taking from the left on ties.
void Merge(char* base, size_t mid, size_t count, size_t size, Compare compare, char* buffer) {
    std::memcpy(buffer, base, mid * size);
    size_t left = 0, right = mid, out = 0;
    while (left < mid && right < count) {
        if (compare(At(buffer, left, size), At(base, right, size)) <= 0)
            std::memcpy(At(base, out++, size), At(buffer, left++, size), size);
        else
            std::memcpy(At(base, out++, size), At(base, right++, size), size);
    }
    std::memcpy(At(base, out, size), At(buffer, left, size), (mid - left) * size);
}

void MergeSort(char* base, size_t count, size_t size, Compare compare, char* buffer) {
    if (count <= 8) {
        InsertionSort(base, count, size, compare, buffer);
        return;
    }
    const size_t mid = count / 2;
    MergeSort(base, mid, size, compare, buffer);
    MergeSort(At(base, mid, size), count - mid, size, compare, buffer);
    Merge(base, mid, count, size, compare, buffer);
}

}  // namespace

extern "C" void liftoff_stable_qsort(void* base, size_t count, size_t size, Compare compare) {
    if (count < 2 || size == 0) return;
    char* bytes = static_cast<char*>(base);
    // Half the elements for the merge's left run, and at least one for the insertion's swap.
    char* buffer = static_cast<char*>(std::malloc((count / 2 + 1) * size));
    if (buffer != nullptr) {
        MergeSort(bytes, count, size, compare, buffer);
    } else if (char* one = static_cast<char*>(std::malloc(size)); one != nullptr) {
        InsertionSort(bytes, count, size, compare, one);
        std::free(one);
    }
    std::free(buffer);
}
