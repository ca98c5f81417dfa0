#pragma once
// Carries the bag to the rocket and hands its materials over.
#include "workers/PlayerWork.h"

class SubmitRocketWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit SubmitRocketWork(PlayerControl* worker);

    // Filled in with the rocket's works; until then it takes nothing and does nothing.
    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;
};
