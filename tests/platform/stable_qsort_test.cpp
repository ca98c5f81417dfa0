// SPDX-License-Identifier: MIT
// The qsort Detour calls in the browser build: stable, so both bakes of a tile agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/nav/StableQsort.h"

namespace {

struct Item {
    int32_t key;
    int32_t order;  // where it stood before the sort
};

int ByKey(const void* a, const void* b) {
    const int32_t x = static_cast<const Item*>(a)->key, y = static_cast<const Item*>(b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Many ties (few keys), no ties, all equal, sorted, reversed, and the short runs the merge
// hands to its insertion sort.
TEST(StableQsortTest, SortsLikeStableSortWhateverTheInput) {
    struct Case {
        int count, keys;
    };
    const Case cases[] = {{0, 1},   {1, 1},          {2, 1},    {7, 3},    {9, 2},
                          {100, 5}, {1000, 1000000}, {1000, 1}, {4097, 17}};
    uint32_t seed = 12345;
    for (const Case& c : cases) {
        std::vector<Item> items;
        for (int i = 0; i < c.count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            items.push_back({static_cast<int32_t>((seed >> 8) % c.keys), i});
        }
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<Item> input = items;
            if (variant == 1)
                std::sort(input.begin(), input.end(),
                          [](auto& a, auto& b) { return a.key < b.key; });
            if (variant == 2) std::reverse(input.begin(), input.end());
            for (int i = 0; i < c.count; ++i) input[i].order = i;
            std::vector<Item> expected = input;
            std::stable_sort(expected.begin(), expected.end(),
                             [](const Item& a, const Item& b) { return a.key < b.key; });
            liftoff_stable_qsort(input.data(), input.size(), sizeof(Item), ByKey);
            for (int i = 0; i < c.count; ++i) {
                ASSERT_EQ(input[i].key, expected[i].key) << c.count << " items, at " << i;
                ASSERT_EQ(input[i].order, expected[i].order) << c.count << " items, at " << i;
            }
        }
    }
}

}  // namespace
