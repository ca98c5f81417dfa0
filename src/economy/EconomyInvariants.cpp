// SPDX-License-Identifier: MIT
#include "economy/EconomyInvariants.h"

#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Invariants.h"

namespace {

// Adds a rule that walks the stock entries and reports those below zero by material and amount.
// The function itself is registered, so the stock is read when the rule runs.
std::string MaterialOf(const MatNum& entry) {
    return EnumName(static_cast<PickCdt>(entry.bh));
}

// Num >= 0 for every stored material.
void StockNotNegative(std::vector<std::string>& violations) {
    // Before the stock has started there are no entries, so nothing is reported.
    for (const MatNum& entry : CurrencyMgr::Instance().matNums)
        if (entry.Num() < 0)
            violations.push_back(MaterialOf(entry) + " holds " + std::to_string(entry.Num()));
}

}  // namespace

void RegisterEconomyInvariants() {
    Invariants::Add("stock", StockNotNegative);
}
