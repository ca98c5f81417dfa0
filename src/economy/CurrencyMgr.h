// SPDX-License-Identifier: MIT
#pragma once
// The stock of wood, stone, food and ore. Every change of a stored amount is announced on
// the bus, so counters and storage piles redraw themselves.
#include <vector>

#include "economy/MatNum.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
  public:
    // Index = PickCdt value: Wood, Stone, Food, Ore. Metal is never stored.
    std::vector<MatNum> matNums;

    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // A positive amount claims room for a worker on its way, a negative one gives it back.
    void UseMatToDecrease(PickCdt pickCdt, int Num);
    int GetMat(PickCdt pickCdt) const;
    // Adds (positive) or removes (negative) stored units.
    void DecreaseMatNum(PickCdt pickCdt, int pickNum);
    // The first material, in the order Food, Wood, Stone, Ore, that still has unclaimed room.
    PickCdt JudgeHaveMat() const;
    // The unclaimed room of that same material; 0 when none has room.
    int JudgeMatNum() const;

    // The entry of a storable material; null, with an error line, for Metal, None or before
    // the stock has started.
    MatNum* GetMatNum(PickCdt pickCdt);
    const MatNum* GetMatNum(PickCdt pickCdt) const;

  private:
    const MatNum* FirstWithRoom() const;
};
