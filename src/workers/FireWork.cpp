// SPDX-License-Identifier: MIT
#include "workers/FireWork.h"

#include "workers/PlayerControl.h"
#include "world/OccupyControl.h"

FireWork::FireWork(PlayerControl* worker) : PlayerWork(WorkCdt::GoFire, worker) {}

void FireWork::MovePrepare() {
    PlayerWork::MovePrepare();
    if (!Fire) return;
    WalkToRing(Fire->GetComponent<OccupyControl>(), Fire->position());
}

void FireWork::MoveEnd() {
    PlayerWork::MoveEnd();
    // The worker plays "Idle" at once while it still turns toward the fire; then it rests
    // there until the scheduler wakes it.
    TurnThen([] {});
    playerControl->SetTrigger("Idle");
}
