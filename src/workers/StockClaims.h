// SPDX-License-Identifier: MIT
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
    // `units` of room for m given back beyond what the trip or bag still held claimed (the
    // whole load of an abandoned trip, a claim made under an older capacity): they count as
    // unclaimed units, and they also leave the stock's room above its capacity.
    void GaveBack(PickCdt m, int units);
    // Unclaimed units since the capacity of m last changed, given-back room included.
    int Excess(PickCdt m) const;
    // Room given back beyond the claims since the capacity of m last changed.
    int GivenBack(PickCdt m) const;
    void Clear();

    // The capacity of a stored material now; -1 for one without storage.
    static int Capacity(PickCdt m);
    // A claim on m's room made under `claimCapacity` still stands: the capacity of m has not
    // changed since. A material without storage (-1 both ways) always stands.
    static bool Stands(int claimCapacity, PickCdt m);

  private:
    struct Counts {
        int excess = 0;
        int givenBack = 0;
        int capacity = -1;  // the capacity the counts were kept under
    };
    static constexpr int kStored = 4;
    // The counts of m under its present capacity; null for a material without storage.
    Counts* Current(PickCdt m);
    const Counts* CurrentOrNull(PickCdt m) const;
    std::array<Counts, kStored> counts_{};
};
