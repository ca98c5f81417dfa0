// SPDX-License-Identifier: MIT
#pragma once
// Carries the bag to the storage of its material and empties it there.
#include "workers/PlayerWork.h"

class FunctionView;

class SubmitStorageWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit SubmitStorageWork(PlayerControl* worker);
    // The storage view of a material; none for Metal and None, or when its function is missing.
    static FunctionView* StorageOf(PickCdt m);

    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;

  private:
    void Deliver();
};
