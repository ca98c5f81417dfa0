// SPDX-License-Identifier: MIT
#include "game/GameStateMgr.h"

#include "foundation/windows/WindowMgr.h"
#include "platform/core/Log.h"

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) platform::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    // One group per game state, ungrouped windows (group 0) included.
    for (int g = 0; g <= 4; ++g) WindowMgr::Instance().CloseGroupWindow(g);
}
