// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "foundation/core/Singleton.h"

// The level number every level-scoped saved key ends with. The boot spine sets it when a
// level starts; the subsystems only read it, so they need not know the spine.
class GameLevel : public Singleton<GameLevel> {
  public:
    const std::string GAMELV = "GAMELV";

    int GameLv() const { return m_GameLv; }
    // Reads the saved level (1 on a new game) and keeps it.
    int Load();
    void SetGameLv(int lv);

  private:
    int m_GameLv = 0;
};
