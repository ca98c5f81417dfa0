#include "workers/GoRocketWork.h"

GoRocketWork::GoRocketWork(PlayerControl* worker) : PlayerWork(WorkCdt::GoRocket, worker) {}

bool GoRocketWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    return false;
}

void GoRocketWork::MovePrepare() {
    PlayerWork::MovePrepare();
}

void GoRocketWork::MoveEnd() {
    PlayerWork::MoveEnd();
}
