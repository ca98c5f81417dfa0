// SPDX-License-Identifier: MIT
#include "workers/PickSmallWork.h"

#include "foundation/core/SoundCue.h"
#include "workers/NearestNode.h"
#include "workers/PlayerControl.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/SmallItemControl.h"

// Carries one worker through a single pick. JudgeToMove chooses the node, MovePrepare starts the
// walk, and MoveEnd, PickDown and Take follow in that order, the last two as callbacks of a turn
// and a timed wait. The node can vanish in between, so each of these three tests it again before
// acting.
PickSmallWork::PickSmallWork(PlayerControl* worker) : PlayerWork(WorkCdt::PickSmall, worker) {}

bool PickSmallWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    const CollectFControl* field = CollectMgr::Instance().FieldOf(m);
    if (field == nullptr) return false;
    SmallItemControl* chosen =
        NearestNode(field->SmallItemControls, trans->position(),
                    [](const SmallItemControl& node) { return !node.HaveTask && !node.IsUse(); });
    if (chosen == nullptr) return false;
    // Promised at once, so no other worker planned after this one can choose it.
    chosen->HaveTask = true;
    NowSmallItem = chosen;
    return true;
}

void PickSmallWork::MovePrepare(WorkThings w, PlayerWork* next) {
    PlayerWork::MovePrepare(w, next);
    SmallItemControl* node = NowSmallItem.get();
    // The handle is empty if the node went away after it was chosen; there is nowhere to walk, so
    // the reservation goes back.
    if (node == nullptr) {
        ReBackMat();
        return;
    }
    OccupyControl* ring = CollectMgr::Instance().SmallItemToOccupy(pickCdt, node);
    // A worker that already holds a place in this node's ring has no walk to make, so the arrival
    // step is called directly.
    if (ring != nullptr && ring == playerControl->occupyControl.get()) {
        playerControl->ChangeWeapon(pickCdt);
        MoveEnd();
        return;
    }
    WalkToRing(ring, node->gameObject()->position());
    // Set out for: the next delivery marks it used, even if this pick is abandoned.
    playerControl->smallItemControls.emplace_back(node);
    playerControl->ChangeWeapon(pickCdt);
}

bool PickSmallWork::NodeStillThere() {
    // The handle is tested first because IsUse can only be asked of a node that still exists.
    if (NowSmallItem && !NowSmallItem->IsUse()) return true;
    ReBackMat();
    return false;
}

void PickSmallWork::MoveEnd() {
    PlayerWork::MoveEnd();
    if (!NodeStillThere()) return;
    TurnThen([this] { PickDown(); });
}

void PickSmallWork::PickDown() {
    if (!NodeStillThere()) return;
    playerControl->SetTrigger("PickDown");
    WaitThen(kPickSeconds, [this] { Take(); });
}

void PickSmallWork::Take() {
    if (!NodeStillThere()) return;
    playerControl->AddToBag(pickCdt, 1);
    SoundCues::EmitAt(SoundCue::NodePicked, trans->position());
    NowSmallItem->SetView();  // taken, so it leaves the field
    // Let go before WorkEnd, so the finished trip no longer points at the taken node.
    NowSmallItem.reset();
    WorkEnd();
}
