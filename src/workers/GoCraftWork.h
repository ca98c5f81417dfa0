#pragma once
// Waits at the crafting site for the craft to begin.
#include "workers/PlayerWork.h"

class GoCraftWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit GoCraftWork(PlayerControl* worker);

    // Filled in with the crafting site's works; until then it takes nothing and does nothing.
    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;
};
