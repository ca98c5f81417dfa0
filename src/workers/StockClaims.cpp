#include "workers/StockClaims.h"

#include "economy/CurrencyMgr.h"

namespace {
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

void StockClaims::Unclaimed(PickCdt m, int units) {
    if (!Stored(m) || units <= 0) return;
    const auto i = static_cast<size_t>(ToInt(m));
    if (excessCapacity_[i] != Capacity(m)) {
        excess_[i] = 0;
        excessCapacity_[i] = Capacity(m);
    }
    excess_[i] += units;
}

int StockClaims::Excess(PickCdt m) const {
    if (!Stored(m)) return 0;
    const auto i = static_cast<size_t>(ToInt(m));
    return excessCapacity_[i] == Capacity(m) ? excess_[i] : 0;
}

void StockClaims::Clear() {
    excess_.fill(0);
    excessCapacity_.fill(-1);
}
