// SPDX-License-Identifier: MIT
#pragma once
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

// Takes part in the level's start and teardown only; nothing reads its state.
class BattleMgr : public Singleton<BattleMgr> {
  public:
    BattleState state = BattleState::Wait;
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
