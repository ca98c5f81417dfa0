#include "workers/GoCraftWork.h"

GoCraftWork::GoCraftWork(PlayerControl* worker) : PlayerWork(WorkCdt::GoCraft, worker) {}

bool GoCraftWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    return false;
}

void GoCraftWork::MovePrepare() {
    PlayerWork::MovePrepare();
}

void GoCraftWork::MoveEnd() {
    PlayerWork::MoveEnd();
}
