// SPDX-License-Identifier: MIT
#include "workers/PickTreasureWork.h"

#include "workers/PlayerControl.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"
#include "world/TreasureControl.h"

// Fetches one unit of a material from the chest held by BackgroundMgr. JudgeToMove takes a handle
// to the chest, and MovePrepare walks to the ring on the chest's own object. MoveEnd, PickDown and
// Take then turn, play the pick and move the unit, each giving up if the chest or the material is
// gone.
PickTreasureWork::PickTreasureWork(PlayerControl* worker)
    : PlayerWork(WorkCdt::PickTreasure, worker) {}

bool PickTreasureWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    treasureControl = BackgroundMgr::Instance().treasureControl;
    // The handle is tested before the count is read, so a level with no chest simply refuses the
    // work.
    return treasureControl && treasureControl->HaveNum(m) != 0;
}

void PickTreasureWork::MovePrepare(WorkThings w, PlayerWork* next) {
    PlayerWork::MovePrepare(w, next);
    TreasureControl* chest = treasureControl.get();
    if (chest == nullptr) {
        ReBackMat();
        return;
    }
    platform::GameObject* obj = chest->gameObject();
    WalkToRing(obj->GetComponent<OccupyControl>(), obj->position());
}

// Other workers may empty the chest between the steps, so each step looks again.
bool PickTreasureWork::ChestLeft() {
    if (treasureControl && treasureControl->HaveNum(pickCdt) > 0) return true;
    ReBackMat();
    return false;
}

void PickTreasureWork::MoveEnd() {
    PlayerWork::MoveEnd();
    if (!ChestLeft()) return;
    TurnThen([this] { PickDown(); });
}

void PickTreasureWork::PickDown() {
    if (!ChestLeft()) return;
    playerControl->SetTrigger("PickDown");
    WaitThen(kPickSeconds, [this] { Take(); });
}

void PickTreasureWork::Take() {
    // Last look after the wait; it also guarantees that the handle used below is not empty.
    if (!ChestLeft()) return;
    playerControl->AddToBag(pickCdt, 1);
    treasureControl->DecreaseNum(pickCdt, 1);  // hides itself once empty
    WorkEnd();
}
