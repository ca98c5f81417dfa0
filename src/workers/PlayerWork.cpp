#include "workers/PlayerWork.h"

#include "crafting/TaskMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"

using platform::Vec3;

PlayerWork::PlayerWork(WorkCdt cdt, PlayerControl* worker)
    : workCdt(cdt), playerControl(worker), trans(worker->gameObject()) {
    agent = worker->gameObject()->GetComponent<platform::NavAgent>();
    if (agent) agent->Stop();
    // The level start places the fire before the first worker.
    Fire = BackgroundMgr::Instance().fire;
}

PlayerWork::~PlayerWork() {
    // A timed step must never call back into a work that is gone.
    KillStep();
}

bool PlayerWork::JudgeToMove(PickCdt m) {
    (void)m;
    return false;
}

void PlayerWork::MovePrepare() {
    playerControl->workCdt = workCdt;
    playerControl->playerWork = this;
}

void PlayerWork::MovePrepare(WorkThings w) {
    workThings = w;
    playerControl->workCdt = workCdt;
    playerControl->workThings = w;
    playerControl->playerWork = this;
}

void PlayerWork::MovePrepare(WorkThings w, PlayerWork* next) {
    workThings = w;
    playerControl->workThings = w;
    playerControl->playerWork = this;
    NextWork = next;
    playerControl->workCdt = workCdt;
}

void PlayerWork::MoveToTarget(Vec3 endPos, Vec3 lookPos) {
    // The worker left the level since the trip was planned (the advert worker's time ran out).
    if (!trans || !trans->activeSelf()) {
        ReBackMat();
        return;
    }
    EndPos = endPos;
    LookPos = {lookPos.x, 0, lookPos.z};
    if (agent) {
        agent->SetDestination(endPos);
        agent->Resume();
    }
    playerControl->SetTrigger("Run");
    processCdt = ProcessCdt::IsMove;
    RestartWalkClock();
}

void PlayerWork::MoveEnd() {
    if (agent) agent->Stop();
}

void PlayerWork::StopMove() {
    processCdt = ProcessCdt::None;
    if (agent) agent->Stop();
    playerControl->SetTrigger("Idle");
}

void PlayerWork::Clear() {
    NextWork = nullptr;
    processCdt = ProcessCdt::None;
    pickCdt = PickCdt::None;
    workThings = WorkThings::None;
    TaskNum = 0;
    CanNext = false;
}

void PlayerWork::ArriveTest() {
    if (processCdt != ProcessCdt::IsMove || !trans) return;
    // Squared, so a place exactly kArriveDistance away along an axis counts as arrived.
    const Vec3 d = trans->position() - EndPos;
    if (platform::Dot(d, d) > kArriveDistance * kArriveDistance) return;
    processCdt = ProcessCdt::None;
    MoveEnd();
}

void PlayerWork::ReturnMat(int num) {
    if (workThings != WorkThings::None)
        TaskMgr::Instance().UseMatToDecrease(pickCdt, num);
    else
        CurrencyMgr::Instance().UseMatToDecrease(pickCdt, num);
}

void PlayerWork::ReBackMat() {
    // Without a count of its own the trip gives back one whole load of its material, which
    // for a one-unit trip can be more than it took.
    const int n = TaskNum != 0 ? TaskNum : CulMgr::Instance().GetOnceNum(pickCdt);
    if (TaskNum == 0 && workThings == WorkThings::None)
        PlayerMgr::Instance().claims.Unclaimed(pickCdt, n - 1);
    ReturnMat(-n);
    WorkEnd();
}

void PlayerWork::WorkEnd() {
    PlayerControl& w = *playerControl;
    w.ChangeWeapon(PickCdt::None);
    if (NextWork != nullptr && CanNext) {
        CanNext = false;
        PlayerWork* next = w.Work(NextWork->workCdt);
        if (next != nullptr && next->JudgeToMove(pickCdt)) {
            next->MovePrepare();
            return;
        }
    }
    w.SetTrigger("Idle");
    w.playerWorkCdt = PlayerWorkCdt::None;
    if (w.MustGoEnd) PlayerMgr::Instance().LeaveLevel(w, workThings);
}

float PlayerWork::WalkSeconds() const {
    return IsWalking() ? platform::Time::time() - walkStart_ : 0;
}

float PlayerWork::WalkBoundSeconds() const {
    const float speed = walkSpeed_ > 0 ? walkSpeed_ : 1e-3f;
    return walkLength_ / speed * kWalkSlackFactor + kWalkSlackSeconds;
}

void PlayerWork::RestartWalkClock() {
    walkStart_ = platform::Time::time();
    walkLength_ = agent ? agent->RemainingDistance() : 0;
    walkSpeed_ = agent ? agent->speed() : 0;
}

void PlayerWork::WalkToRing(OccupyControl* ring, Vec3 target, bool reclaim) {
    PlayerControl& w = *playerControl;
    if (!reclaim && ring != nullptr && w.occupyControl.get() == ring) {
        // No walk to set it, so the arrival faces this target, not the last one walked to.
        LookPos = {target.x, 0, target.z};
        MoveEnd();
        return;
    }
    if (OccupyControl* old = w.occupyControl.get()) old->RemoveOcc(trans.get());
    w.occupyControl = ring;
    const Vec3 place = ring != nullptr ? ring->AddOcc(trans.get()) : target;
    MoveToTarget(place, target);
}

void PlayerWork::TurnThen(std::function<void()> then) {
    KillStep();
    if (!trans) return;
    step_ = platform::Tweens().LookAt(trans.get(), LookPos, LookTime);
    step_->OnComplete(std::move(then));
}

void PlayerWork::WaitThen(float seconds, std::function<void()> then) {
    KillStep();
    step_ = platform::Tweens().Value(0, 10, seconds, nullptr);
    step_->OnComplete(std::move(then));
}

void PlayerWork::ProgressThen(float seconds, std::function<void(float)> progress,
                              std::function<void()> then) {
    KillStep();
    step_ = platform::Tweens().Value(0, 1, seconds, std::move(progress));
    step_->OnComplete(std::move(then));
}

void PlayerWork::KillStep() {
    if (step_) step_->Kill();
    step_.reset();
}
