#include "workers/SubmitCraftWork.h"

SubmitCraftWork::SubmitCraftWork(PlayerControl* worker)
    : PlayerWork(WorkCdt::SubmitCraft, worker) {}

bool SubmitCraftWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    return false;
}

void SubmitCraftWork::MovePrepare() {
    PlayerWork::MovePrepare();
}

void SubmitCraftWork::MoveEnd() {
    PlayerWork::MoveEnd();
}
