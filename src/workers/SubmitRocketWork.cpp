#include "workers/SubmitRocketWork.h"

SubmitRocketWork::SubmitRocketWork(PlayerControl* worker)
    : PlayerWork(WorkCdt::SubimtRocket, worker) {}

bool SubmitRocketWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    return false;
}

void SubmitRocketWork::MovePrepare() {
    PlayerWork::MovePrepare();
}

void SubmitRocketWork::MoveEnd() {
    PlayerWork::MoveEnd();
}
