#pragma once
// Waits at the rocket for its build to begin.
#include "workers/PlayerWork.h"

class GoRocketWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit GoRocketWork(PlayerControl* worker);

    // Filled in with the rocket's works; until then it takes nothing and does nothing.
    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;
};
