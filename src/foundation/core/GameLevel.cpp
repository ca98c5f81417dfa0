#include "foundation/core/GameLevel.h"

#include "foundation/core/LocalSave.h"

int GameLevel::Load() {
    m_GameLv = LocalSave::GetInt(GAMELV, 1);
    return m_GameLv;
}

void GameLevel::SetGameLv(int lv) {
    m_GameLv = lv;
    LocalSave::SetInt(GAMELV, lv);
}
