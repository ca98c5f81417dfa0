// SPDX-License-Identifier: MIT
#pragma once
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

// The top-level state; switching it closes the windows of every group.
class GameStateMgr : public Singleton<GameStateMgr> {
  public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void SwitchState(GameState state);
    void Init() {}
    void Clear() {}
};
