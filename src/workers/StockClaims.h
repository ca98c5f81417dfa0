#pragma once
// The bookkeeping behind the check that every unit of storage room reserved for a worker on
// its way is still claimed in the stock. Workers carry the capacity their claim was made
// under; a new capacity recounts the room from the stock and so drops every older claim.
#include <array>

#include "foundation/core/Enums.h"

class StockClaims {
  public:
    // `units` of m left the workers' claims without their room being counted: a trip abandoned
    // without a count of its own gives back a whole load, more than it claimed; units carried
    // across a capacity change are delivered with no claim left. Kept per material under the
    // capacity it happened at.
    void Unclaimed(PickCdt m, int units);
    // Such units since the capacity of m last changed.
    int Excess(PickCdt m) const;
    void Clear();

    // The capacity of a stored material now; -1 for one without storage.
    static int Capacity(PickCdt m);

  private:
    static constexpr int kStored = 4;
    std::array<int, kStored> excess_{};
    std::array<int, kStored> excessCapacity_{-1, -1, -1, -1};
};
