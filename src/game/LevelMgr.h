// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "foundation/core/GameLevel.h"
#include "foundation/core/Singleton.h"

// Owns the fixed order in which the level's managers start and stop.
class LevelMgr : public Singleton<LevelMgr> {
  public:
    int GameLv() const { return GameLevel::Instance().GameLv(); }
    void SetGameLv(int lv) { GameLevel::Instance().SetGameLv(lv); }

    void Init();
    void InitLv();
    void SetView();
    void Clear();
    void GoToWorld(int Lv);
    void InitMsg() {}
    void ClearMsg() {}
};
