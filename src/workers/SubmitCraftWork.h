#pragma once
// Carries the bag to the crafting site and hands its materials over.
#include "workers/PlayerWork.h"

class SubmitCraftWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit SubmitCraftWork(PlayerControl* worker);

    // Filled in with the crafting site's works; until then it takes nothing and does nothing.
    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;
};
