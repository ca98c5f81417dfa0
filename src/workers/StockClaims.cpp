// SPDX-License-Identifier: MIT
#include "workers/StockClaims.h"

#include "economy/CurrencyMgr.h"

namespace {
// Keeps per-material counts of units that left the workers' claims uncounted, each valid only
// under the capacity it was recorded at. Writers go through Current, which restarts outdated
// counts at zero; readers go through CurrentOrNull, which leaves them in place and lets the caller
// report zero. Both compare with the capacity CurrencyMgr holds now, so a capacity change needs no
// call to this class.
bool Stored(PickCdt m) {
    return ToInt(m) >= 0 && ToInt(m) < 4;
}
}  // namespace

int StockClaims::Capacity(PickCdt m) {
    if (!Stored(m)) return -1;
    const auto& stock = CurrencyMgr::Instance().matNums;
    const auto index = static_cast<size_t>(ToInt(m));
    return index < stock.size() ? stock[index].NumMax : -1;
}

bool StockClaims::Stands(int claimCapacity, PickCdt m) {
    return claimCapacity == Capacity(m);
}

StockClaims::Counts* StockClaims::Current(PickCdt m) {
    if (!Stored(m)) return nullptr;
    Counts& c = counts_[static_cast<size_t>(ToInt(m))];
    // An excess of 5 kept under capacity 100 restarts at 0 once the capacity reads 150, before new
    // units are added.
    if (c.capacity != Capacity(m)) c = Counts{0, 0, Capacity(m)};
    return &c;
}

const StockClaims::Counts* StockClaims::CurrentOrNull(PickCdt m) const {
    if (!Stored(m)) return nullptr;
    const Counts& c = counts_[static_cast<size_t>(ToInt(m))];
    return c.capacity == Capacity(m) ? &c : nullptr;
}

void StockClaims::Unclaimed(PickCdt m, int units) {
    if (units <= 0) return;
    if (Counts* c = Current(m)) c->excess += units;
}

void StockClaims::GaveBack(PickCdt m, int units) {
    if (units <= 0) return;
    if (Counts* c = Current(m)) {
        c->excess += units;
        c->givenBack += units;
    }
}

int StockClaims::Excess(PickCdt m) const {
    const Counts* c = CurrentOrNull(m);
    return c != nullptr ? c->excess : 0;
}

int StockClaims::GivenBack(PickCdt m) const {
    const Counts* c = CurrentOrNull(m);
    return c != nullptr ? c->givenBack : 0;
}

void StockClaims::Clear() {
    counts_.fill(Counts{});
}
