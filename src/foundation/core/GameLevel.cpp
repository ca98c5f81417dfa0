// SPDX-License-Identifier: MIT
#include "foundation/core/GameLevel.h"

#include <limits>

#include "foundation/core/LocalSave.h"

int GameLevel::Load() {
    // Levels count from 1. A level of 0 or below would start a second set of level keys
    // beside the real one and hide every bit of progress, so it reads as 1.
    m_GameLv = LocalSave::GetIntInRange(GAMELV, 1, 1, std::numeric_limits<int32_t>::max(), "level");
    return m_GameLv;
}

void GameLevel::SetGameLv(int lv) {
    m_GameLv = lv;
    LocalSave::SetInt(GAMELV, lv);
}
