// SPDX-License-Identifier: MIT
#include "foundation/core/Singleton.h"

#include <vector>

namespace {
std::vector<SingletonRegistry::Reset>& Resets() {
    static std::vector<SingletonRegistry::Reset> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::Track(Reset reset) {
    Resets().push_back(reset);
}

void SingletonRegistry::ResetAll() {
    // The list is emptied before any reset runs, so an instance created again by a destructor is
    // tracked afresh for the next call.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}
