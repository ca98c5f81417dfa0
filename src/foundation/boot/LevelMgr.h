#pragma once
#include <string>

#include "foundation/core/Singleton.h"

// Owns the fixed order in which the level's managers start and stop.
class LevelMgr : public Singleton<LevelMgr> {
  public:
    const std::string GAMELV = "GAMELV";

    int GameLv() const { return m_GameLv; }
    void SetGameLv(int lv);

    void Init();
    void InitLv();
    void SetView();
    void Clear();
    void GoToWorld(int Lv);
    void InitMsg() {}
    void ClearMsg() {}

  private:
    int m_GameLv = 0;
};
